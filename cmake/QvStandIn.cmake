# Stand-in libraries: shared libraries loaded at run time through platform/module.h.
#
# qv_add_standin(<target> OUTPUT_NAME <name> SOURCES <files...>) builds <name>.so (no "lib"
# prefix; a path text "bin\<name>.dll" maps to it) with hidden visibility, so that only the
# entry points marked with platform/ordinal.h are exported, and with -Bsymbolic, so that the
# library's own calls never bind to the same names in the program or in other libraries.
# Libraries it needs are looked up beside it ($ORIGIN).
function(qv_add_standin target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES" ${ARGN})
  add_library(${target} SHARED ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    SUFFIX ".so"
    OUTPUT_NAME "${ARG_OUTPUT_NAME}"
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic)
  if(NOT QV_SANITIZE)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
