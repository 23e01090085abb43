# Run by CTest before it runs the tests of a kx_test program
# (cmake/KxTargets.cmake), whenever the program is newer than the list made
# last: lists the program's tests and writes KX_TESTS_FILE, which adds one
# CTest test per test suite, named after it, running every test of the
# suite in one process. Its COST is KX_COST when set, else the number of its
# tests, so that CTest starts the big suites first.
#
# KX_PROGRAM: the test program. KX_PROPERTIES: the properties each test
# gets, as set_tests_properties takes them, each value in brackets.
execute_process(COMMAND "${KX_PROGRAM}" --gtest_list_tests
  OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${KX_PROGRAM} --gtest_list_tests failed (${result}):\n${errors}")
endif()

# A suite's line names it ("Suite." or "Prefix/Suite."); its tests follow,
# indented. Parameter values printed after them may hold anything, a list
# separator too, which the count does not need.
string(REPLACE ";" "," listed "${listed}")
string(REPLACE "\n" ";" lines "${listed}")
# Suites and the number of tests of each, in step.
set(suites)
set(counts)
set(count -1)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.")
    if(count GREATER -1)
      list(APPEND counts ${count})
    endif()
    list(APPEND suites "${CMAKE_MATCH_1}")
    set(count 0)
  elseif(line MATCHES "^  [^ ]" AND count GREATER -1)
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count GREATER -1)
  list(APPEND counts ${count})
endif()

set(script "")
foreach(suite count IN ZIP_LISTS suites counts)
  if(KX_COST)
    set(count ${KX_COST})
  endif()
  string(APPEND script
    "add_test([==[${suite}]==] [==[${KX_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES ${KX_PROPERTIES} COST ${count})\n")
endforeach()
file(WRITE "${KX_TESTS_FILE}" "${script}")
