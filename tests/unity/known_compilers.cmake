# Included first by the project() of the unity tests' small projects (CMAKE_PROJECT_INCLUDE_BEFORE).
# QV_KNOWN_COMPILERS is the main build tree's CMakeFiles/<version>: the compilers and the system
# that CMake determined there go into the small tree where a second configure finds them, so that
# CMake does not identify each compiler again (programs compiled, linked and run per language).
# Files of another CMake version are left alone, and without them CMake determines its own.
if(QV_KNOWN_COMPILERS)
  get_filename_component(known_version "${QV_KNOWN_COMPILERS}" NAME)
  file(GLOB known_files "${QV_KNOWN_COMPILERS}/CMake*.cmake")
  if(known_version STREQUAL CMAKE_VERSION AND EXISTS "${QV_KNOWN_COMPILERS}/CMakeSystem.cmake")
    file(COPY ${known_files} DESTINATION "${CMAKE_BINARY_DIR}/CMakeFiles/${CMAKE_VERSION}")
    set(CMAKE_PLATFORM_INFO_INITIALIZED 1 CACHE INTERNAL "")
    # What the platform's files learnt from the linker's --help in the main build (its cache
    # beside CMakeFiles/): the same linker, not asked again.
    get_filename_component(known_build "${QV_KNOWN_COMPILERS}/../.." ABSOLUTE)
    if(EXISTS "${known_build}/CMakeCache.txt")
      load_cache("${known_build}" READ_WITH_PREFIX known_ _CMAKE_LINKER_PUSHPOP_STATE_SUPPORTED)
      if(DEFINED known__CMAKE_LINKER_PUSHPOP_STATE_SUPPORTED)
        set(_CMAKE_LINKER_PUSHPOP_STATE_SUPPORTED "${known__CMAKE_LINKER_PUSHPOP_STATE_SUPPORTED}" CACHE INTERNAL "")
      endif()
    endif()
  endif()
endif()
