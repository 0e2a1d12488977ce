# Run after a test executable is linked: lists its GoogleTest suites into OUT as the variable SUITES, read by
# the CTest file that ostrel_discover_tests writes (one CTest test per suite).
#   -D EXE=<test executable> -D OUT=<file>
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${EXE} --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${status}):\n${listing}")
endif()
set(suites "")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # A suite line starts in the first column and ends its name with a dot ("Suite." or "Param/Suite.  # ...").
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
file(WRITE "${OUT}.new" "set(SUITES [==[${suites}]==])\n")
file(RENAME "${OUT}.new" "${OUT}")
