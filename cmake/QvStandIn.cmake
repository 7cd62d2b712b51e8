# Stand-in libraries: shared libraries loaded at run time through platform/module.h.
#
# qv_add_standin(<target> OUTPUT_NAME <name> SOURCES <files...> [EXPORT_NAMES <patterns...>])
# builds <name>.so (no "lib" prefix; a path text "bin\<name>.dll" maps to it) with hidden
# visibility, so that only the entry points marked with platform/ordinal.h are exported, and
# with -Bsymbolic, so that the library's own calls never bind to the same names in the program
# or in other libraries. What it takes from static libraries (the project's own code) stays
# hidden too. Libraries it needs are looked up beside it ($ORIGIN). It links the platform
# library, the one copy of the system in the process, which it shares with the library that
# loads it.
#
# With EXPORT_NAMES (which may be empty) a linker version script keeps the dynamic symbol table
# to the entry points by ordinal (qv_ordinal_*) and the names matching the patterns: no
# template instance of the standard library leaks out either.
function(qv_add_standin target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;EXPORT_NAMES" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    SUFFIX ".so"
    OUTPUT_NAME "${ARG_OUTPUT_NAME}")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${target} PRIVATE qv_platform)
  qv_shared_library_options(${target})
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
  if("EXPORT_NAMES" IN_LIST ARGN)
    set(globals "qv_ordinal_*;")
    foreach(pattern IN LISTS ARG_EXPORT_NAMES)
      string(APPEND globals " ${pattern};")
    endforeach()
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}.exports.map")
    file(WRITE "${script}" "{\n  global: ${globals}\n  local: *;\n};\n")
    target_link_options(${target} PRIVATE "-Wl,--version-script=${script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
  endif()
endfunction()
