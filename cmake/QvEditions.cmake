# Source selection for the two editions.
#
# Every folder of the library is globbed. A file's suffix says which edition compiles it:
#   name.cpp       both editions
#   name.v1.cpp    QVBaseV1 only (the earlier edition)
#   name.base.cpp  QVBase only (the current edition)
# The same rule holds for tests (tests/<folder>/...), benchmarks and fuzz targets.

# Splits the .cpp files of FOLDERS into the lists <prefix>_V1 and <prefix>_BASE.
function(qv_collect_sources prefix)
  set(v1)
  set(base)
  foreach(folder IN LISTS ARGN)
    file(GLOB files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
    foreach(f IN LISTS files)
      if(f MATCHES "\\.v1\\.cpp$")
        list(APPEND v1 "${f}")
      elseif(f MATCHES "\\.base\\.cpp$")
        list(APPEND base "${f}")
      else()
        list(APPEND v1 "${f}")
        list(APPEND base "${f}")
      endif()
    endforeach()
  endforeach()
  set(${prefix}_V1 "${v1}" PARENT_SCOPE)
  set(${prefix}_BASE "${base}" PARENT_SCOPE)
endfunction()

# One program per source of folder and edition, by the file-suffix rule: <prefix>_<name>_v1 and
# <prefix>_<name>_base (name.cpp gives both), each linked to its edition's static library. The
# programs made are listed in <prefix>_PROGRAMS.
function(qv_add_edition_programs prefix folder)
  qv_collect_sources(SRC ${folder})
  set(programs)
  foreach(ed IN ITEMS V1 BASE)
    string(TOLOWER "${ed}" suffix)
    set(lib qvbase_static)
    if(ed STREQUAL "V1")
      set(lib qvbasev1_static)
    endif()
    foreach(src IN LISTS SRC_${ed})
      get_filename_component(name "${src}" NAME)
      string(REGEX REPLACE "(\\.v1|\\.base)?\\.cpp$" "" name "${name}")
      add_executable(${prefix}_${name}_${suffix} "${src}")
      target_link_libraries(${prefix}_${name}_${suffix} PRIVATE ${lib})
      list(APPEND programs ${prefix}_${name}_${suffix})
    endforeach()
  endforeach()
  set(${prefix}_PROGRAMS "${programs}" PARENT_SCOPE)
endfunction()

# One program per source of <folder>/platform/, linked to the platform library alone:
# <prefix>_<name>, appended to <prefix>_PROGRAMS.
function(qv_add_platform_programs prefix folder)
  file(GLOB sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/platform/*.cpp")
  set(programs ${${prefix}_PROGRAMS})
  foreach(src IN LISTS sources)
    get_filename_component(name "${src}" NAME_WE)
    add_executable(${prefix}_${name} "${src}")
    target_link_libraries(${prefix}_${name} PRIVATE qv_platform)
    list(APPEND programs ${prefix}_${name})
  endforeach()
  set(${prefix}_PROGRAMS "${programs}" PARENT_SCOPE)
endfunction()

# Link options of every shared library of the project: -Bsymbolic, so that a library's own calls
# never bind to the same names in the program or in another library, and --no-undefined (not
# under the sanitizers, whose run-time the program brings). Libraries it needs are looked up
# beside it ($ORIGIN), as in an installation's bin folder.
function(qv_shared_library_options target)
  set_target_properties(${target} PROPERTIES BUILD_RPATH "$ORIGIN" INSTALL_RPATH "$ORIGIN")
  target_link_options(${target} PRIVATE -Wl,-Bsymbolic)
  if(NOT QV_SANITIZE)
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()

# qv_text: the edition-free byte-text helpers (character walk, ASCII, decimal numbers,
# splitters), the floor below the platform. Static; every library that uses it holds a copy of
# these stateless helpers.
function(qv_add_text)
  file(GLOB files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/text/*.cpp")
  add_library(qv_text STATIC ${files})
  target_include_directories(qv_text PUBLIC "${PROJECT_SOURCE_DIR}")
endfunction()

# qv_platform: the Windows functions written for Linux, edition-independent, one shared library
# libqvplatform.so (one copy per process). It exports what platform/api.h marks.
function(qv_add_platform)
  file(GLOB files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/platform/*.cpp")
  add_library(qv_platform SHARED ${files})
  set_target_properties(qv_platform PROPERTIES OUTPUT_NAME qvplatform)
  target_include_directories(qv_platform PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(qv_platform PUBLIC Threads::Threads PRIVATE qv_text ${CMAKE_DL_LIBS})
  qv_shared_library_options(qv_platform)
endfunction()

# Static libraries qvbase_static / qvbasev1_static (for tests) and the shared
# libraries QVBase / QVBaseV1 built from them.
# The units of the current edition's code that the stand-ins (outside/) link: a library of their
# own (qvbase_standin_units), which QVBase's static library holds too, so that a stand-in holds
# these and nothing else of the library (a host loads a stand-in at every session: they register
# no exit handler, outside.no_exit_handlers).
set(QV_STANDIN_UNITS util/linebreak.cpp util/stlutil.cpp util/strutil.cpp util/stringbuffer.cpp
    core/ini.cpp core/iniplus.cpp core/iniplus.base.cpp core/qviniplus.base.cpp
    core/qvproperty.base.cpp core/qvstring.base.cpp)

function(qv_add_editions)
  cmake_parse_arguments(ARG "" "" "FOLDERS" ${ARGN})
  qv_collect_sources(SRC ${ARG_FOLDERS})
  list(TRANSFORM QV_STANDIN_UNITS PREPEND "${PROJECT_SOURCE_DIR}/" OUTPUT_VARIABLE standin_units)
  list(REMOVE_ITEM SRC_BASE ${standin_units})
  # Compiled alone in both editions: in a batch their text forms run slower (the store client's
  # map and record texts by about a sixth, bench_storeclient_base).
  set_source_files_properties(${standin_units} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  add_library(qvbase_standin_units OBJECT ${standin_units})
  target_include_directories(qvbase_standin_units PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_definitions(qvbase_standin_units PUBLIC QV_EDITION_V1=0)
  target_link_libraries(qvbase_standin_units PUBLIC qv_text qv_platform)
  foreach(ed IN ITEMS BASE V1)
    if(ed STREQUAL "V1")
      set(lib QVBaseV1)
      set(edflag 1)
    else()
      set(lib QVBase)
      set(edflag 0)
    endif()
    string(TOLOWER "${lib}_static" stat)
    add_library(${stat} STATIC ${SRC_${ed}})
    target_include_directories(${stat} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_compile_definitions(${stat} PUBLIC QV_EDITION_V1=${edflag})
    target_link_libraries(${stat} PUBLIC qv_text qv_platform qvvcl)
    if(ed STREQUAL "BASE")
      target_link_libraries(${stat} PUBLIC qvbase_standin_units)
    endif()
    add_library(${lib} SHARED "${PROJECT_SOURCE_DIR}/cmake/shared_library.cpp")
    target_link_libraries(${lib} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${stat}>")
    qv_shared_library_options(${lib})
  endforeach()
endfunction()
