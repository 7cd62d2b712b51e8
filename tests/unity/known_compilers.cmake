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
  endif()
endif()
