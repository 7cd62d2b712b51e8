# GoogleTest programs in CTest: one CTest test per test suite, not per case.
#
# qv_add_test_suites(<target> PREFIX <name> [ENVIRONMENT <var=value>...] [LABELS <label>...]
#                    [PER_CASE])
# After each build of <target> the program lists its cases (--gtest_list_tests) and CTest gets
# one test "<name>.<suite>" per suite, which runs the suite's cases in one process
# (--gtest_filter=<suite>.*). A process per case costs more than most cases: the cases of one
# suite share it. A suite of more than QV_TEST_SHARD_CASES cases is split into shards
# "<name>.<suite>.<i>of<n>" (GoogleTest's own sharding), so that a long suite does not hold up a
# parallel run. A failing entry names the suite; its output names the case. With PER_CASE every
# case keeps a process of its own ("<name>.<suite>.<case>"), as for programs whose cases are
# run under ThreadSanitizer one by one. Disabled cases are not registered, as CTest's own
# GoogleTest discovery leaves them out of a run.
set(QV_TEST_SHARD_CASES 12 CACHE STRING "Cases above which a test suite is split into CTest shards")
set(QV_TEST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/QvTestSuitesList.cmake")

function(qv_add_test_suites target)
  cmake_parse_arguments(ARG "PER_CASE" "PREFIX" "ENVIRONMENT;LABELS" ${ARGN})
  if(NOT ARG_PREFIX)
    message(FATAL_ERROR "qv_add_test_suites(${target}): PREFIX is required")
  endif()
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  # Lists are passed joined with '|' (a ';' would split the command's arguments).
  string(REPLACE ";" "|" environment "${ARG_ENVIRONMENT}")
  string(REPLACE ";" "|" labels "${ARG_LABELS}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=$<TARGET_FILE:${target}>" "-DOUT=${list_file}"
            "-DPREFIX=${ARG_PREFIX}" "-DENVIRONMENT=${environment}" "-DLABELS=${labels}"
            "-DPER_CASE=${ARG_PER_CASE}" "-DSHARD_CASES=${QV_TEST_SHARD_CASES}"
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
