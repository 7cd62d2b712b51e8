# Run after a GoogleTest program is built (QvTestSuites.cmake): lists its cases and writes the
# CTest file with one test per suite or per shard of a long suite.
# Variables: PROGRAM, OUT, PREFIX, ENVIRONMENT, LABELS (lists joined with '|'), SHARD_CASES,
# WORKING_DIRECTORY.
cmake_minimum_required(VERSION 3.25)

foreach(var ENVIRONMENT LABELS)
  string(REPLACE "|" ";" ${var} "${${var}}")
endforeach()

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIRECTORY}"
                OUTPUT_VARIABLE listing
                RESULT_VARIABLE result
                TIMEOUT 60)
if(NOT result EQUAL 0)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}")
endif()

# The listing: a suite per line ("Suite." or "Prefix/Suite.  # TypeParam = ..."), then its cases
# indented by two blanks ("  Case" or "  Case/0  # GetParam() = ...").
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "  #.*$" "" line "${line}")
  if(line MATCHES "^  ([^ ]+)$")
    set(case "${CMAKE_MATCH_1}")
    if(suite STREQUAL "" OR case MATCHES "^DISABLED_" OR suite MATCHES "^DISABLED_|/DISABLED_")
      continue()
    endif()
    list(APPEND cases_${suite} "${case}")
  elseif(line MATCHES "^([^ ]+)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    string(MAKE_C_IDENTIFIER "${suite}" key)
    set(suite "${key}")
    set(name_${key} "${CMAKE_MATCH_1}")
    list(APPEND suites "${key}")
  endif()
endforeach()

set(env_base "${ENVIRONMENT}")
function(write_test name filter env single)
  string(APPEND text "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${filter}]==])\n")
  string(APPEND text "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]")
  # The property is a list, one variable per item, as the labels' below.
  if(NOT env STREQUAL "")
    string(APPEND text " ENVIRONMENT [==[${env}]==]")
  endif()
  if(NOT LABELS STREQUAL "")
    string(APPEND text " LABELS [==[${LABELS}]==]")
  endif()
  if(single)
    # One case: a skipped case shows as skipped, as with a test per case.
    string(APPEND text " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  endif()
  string(APPEND text ")\n")
  set(text "${text}" PARENT_SCOPE)
endfunction()

set(text "")
foreach(key IN LISTS suites)
  set(suite "${name_${key}}")
  set(cases "${cases_${key}}")
  list(LENGTH cases count)
  if(count EQUAL 0)
    continue()
  endif()
  if(count EQUAL 1)
    write_test("${PREFIX}.${suite}" "${suite}.*" "${env_base}" TRUE)
    continue()
  endif()
  math(EXPR shards "(${count} + ${SHARD_CASES} - 1) / ${SHARD_CASES}")
  if(shards LESS_EQUAL 1)
    write_test("${PREFIX}.${suite}" "${suite}.*" "${env_base}" FALSE)
    continue()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(env "${env_base}")
    list(APPEND env "GTEST_TOTAL_SHARDS=${shards}" "GTEST_SHARD_INDEX=${index}")
    write_test("${PREFIX}.${suite}.${number}of${shards}" "${suite}.*" "${env}" FALSE)
  endforeach()
endforeach()
file(WRITE "${OUT}" "${text}")
