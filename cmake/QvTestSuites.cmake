# GoogleTest programs in CTest: a CTest test per test suite (or a few small ones), not per case.
#
# qv_add_test_suites(<target> PREFIX <name> [ENVIRONMENT <var=value>...] [LABELS <label>...]
#                    [FIRST <suite>...] [SYSTEM_TMPDIR])
# After each build of <target> the program lists its cases (--gtest_list_tests) and CTest gets
# one test "<name>.<suite>" per suite, which runs the suite's cases in one process
# (--gtest_filter=<suite>.*). A process per case costs more than most cases: the cases of one
# suite share it. Small suites side by side in the listing share one test
# "<name>.<suite>+<suite>..." of at most QV_TEST_SHARD_CASES cases, for the same reason. A suite
# of more than QV_TEST_SHARD_CASES cases is split into shards "<name>.<suite>.<i>of<n>"
# (GoogleTest's own sharding), so that a long suite does not hold up a parallel run. A failing
# entry names its suites; its output names the case. Disabled cases are
# not registered, as CTest's own GoogleTest discovery leaves them out of a run. The FIRST suites,
# those that take seconds, carry a cost, so that a parallel run without timings of its own (a
# fresh build) starts them first rather than ending on them; each has a test of its own, or n
# shards of its own when named "<suite>:<n>" (cases that each take seconds). The program's
# temporary folders are made in QV_TEST_TMPDIR (below), or where the system has them with
# SYSTEM_TMPDIR.
# 24: a test program's start (its libraries loaded and relocated) costs more on a loaded machine
# than most cases, and a CTest test of up to 24 cases still ends within a second or two.
set(QV_TEST_SHARD_CASES 24 CACHE STRING
    "Cases above which a test suite is split into CTest shards, and the most that small suites share")
# The tests' temporary folders (TMPDIR, where testsupport::TempDir makes each test's folder and
# installation): a file system in memory where the system has one, so that the thousands of files
# the tests write, flush and remove cost no disk journal's work. The library flushes as it does
# everywhere; a flush there returns at once. Only where it has room for what the tests write side
# by side (logs and files of tens of MiB each): a container's is often 64 MiB.
set(qv_test_tmpdir_default "")
if(IS_DIRECTORY /dev/shm)
  execute_process(COMMAND df -Pk /dev/shm OUTPUT_VARIABLE qv_shm_df RESULT_VARIABLE qv_shm_status ERROR_QUIET)
  if(qv_shm_status EQUAL 0 AND qv_shm_df MATCHES "\n[^ ]+ +[0-9]+ +[0-9]+ +([0-9]+)")
    if(CMAKE_MATCH_1 GREATER_EQUAL 4194304)
      set(qv_test_tmpdir_default /dev/shm)
    endif()
  endif()
endif()
set(QV_TEST_TMPDIR "${qv_test_tmpdir_default}" CACHE PATH
    "Folder of the test programs' temporary folders (TMPDIR); empty for the system's")
# For test programs that fill and free large blocks (files of many MiB read and written whole,
# readers held to budgets of hundreds of MiB), an ENVIRONMENT item of qv_add_test_suites: the C
# library's heap and its large blocks on huge pages where the system gives them on request, a
# page fault for 2 MiB rather than for 4 KiB; blocks below 32 MiB come from the heap. The
# sanitizers' allocators do not read it.
set(QV_TEST_HUGE_PAGES "GLIBC_TUNABLES=glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432")
set(QV_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/QvTestSuitesList.cmake")

function(qv_add_test_suites target)
  cmake_parse_arguments(ARG "SYSTEM_TMPDIR" "PREFIX" "ENVIRONMENT;LABELS;FIRST" ${ARGN})
  if(NOT ARG_PREFIX)
    message(FATAL_ERROR "qv_add_test_suites(${target}): PREFIX is required")
  endif()
  if(QV_TEST_TMPDIR AND NOT ARG_SYSTEM_TMPDIR)
    list(APPEND ARG_ENVIRONMENT "TMPDIR=${QV_TEST_TMPDIR}")
  endif()
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  # Lists are passed joined with '|' (a ';' would split the command's arguments).
  string(REPLACE ";" "|" environment "${ARG_ENVIRONMENT}")
  string(REPLACE ";" "|" labels "${ARG_LABELS}")
  string(REPLACE ";" "|" first "${ARG_FIRST}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=$<TARGET_FILE:${target}>" "-DOUT=${list_file}"
            "-DPREFIX=${ARG_PREFIX}" "-DENVIRONMENT=${environment}" "-DLABELS=${labels}" "-DFIRST=${first}"
            "-DSHARD_CASES=${QV_TEST_SHARD_CASES}"
            "-DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}" -P "${QV_TEST_SUITES_SCRIPT}"
    BYPRODUCTS "${list_file}"
    VERBATIM)
  file(WRITE "${include_file}"
       "if(EXISTS \"${list_file}\")\n"
       "  include(\"${list_file}\")\n"
       "else()\n"
       "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# Under ThreadSanitizer (QV_SANITIZE holds "thread", the "tsan" preset) a test program keeps only
# its files that test code starting threads, and its tests carry the label "tsan", which that
# preset builds and runs; in the other builds both stay as they are.
#
# qv_thread_test_sources(<variable> <file>...)
# Under ThreadSanitizer <variable> becomes the list <file>... (paths as the caller names them).
# QV_THREAD_LABEL is "tsan" under ThreadSanitizer and empty otherwise, for LABELS of
# qv_add_test_suites.
if(QV_SANITIZE MATCHES "thread")
  set(QV_THREAD_LABEL tsan)
else()
  set(QV_THREAD_LABEL "")
endif()

function(qv_thread_test_sources variable)
  if(QV_SANITIZE MATCHES "thread")
    set(${variable} ${ARGN} PARENT_SCOPE)
  endif()
endfunction()

# qv_add_test_headers(<target>...)
# Under Clang (the sanitizer build), GoogleTest's header and the standard headers most tests
# include, compiled once per program (with that program's own definitions, so each edition has
# its own) and taken by each of its C++ sources: parsing them is most of a short test source's
# compile time. GCC 12 gains little from them here and takes a precompiled header's standard
# headers for user headers, raising its false warnings about std::string's own copies: it
# compiles the sources as they are.
function(qv_add_test_headers)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:<gtest/gtest.h$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<filesystem$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<fstream$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<functional$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<map$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<memory$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<optional$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<string$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<string_view$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<thread$<ANGLE-R>>"
      "$<$<COMPILE_LANGUAGE:CXX>:<vector$<ANGLE-R>>")
  endforeach()
endfunction()
