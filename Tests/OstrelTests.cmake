# How every GoogleTest executable of the suite is built and registered with CTest.
include(GoogleTest)

# Test code is compiled without optimisation when OSTREL_TESTS_UNOPTIMIZED is on (CI's fresh builds): the code
# under test keeps its build type's level; test bodies, which only call it, need none.
option(OSTREL_TESTS_UNOPTIMIZED "Compile the tests' own sources at -O0" OFF)
# With OSTREL_TESTS_BY_SUITE (CI's builds) each suite is one CTest test whose cases run in one process, instead
# of one process per case: starting a test process costs more than most cases, three times more under the
# sanitizers.
option(OSTREL_TESTS_BY_SUITE "Register one CTest test per GoogleTest suite" OFF)
# In that mode the suites of the application's test executables (App*Tests) carry the label "application",
# except those that start the built application executable itself (OSTREL_EXECUTABLE_SUITES): CI runs the
# labelled ones in one lane only (see .ci/run).
set(OSTREL_EXECUTABLE_SUITES "^Smoke$")
# Suites that take ten seconds or more under the sanitizers: CTest starts them first, so the run does not end
# waiting on one that started last.
set(OSTREL_LONG_SUITES "^(Smoke|ReachabilityGates|EncounterAreas|SaveDocumentGen1To5BadIndices|AppFolderLayout|\
ProvenanceResolverGeneratedData|Panes/KeptPaneTest|BagEditorTest|Gen1Browser|PartyFieldRules|SaveDocumentGen4|\
RootOverlayTest|SaveDocumentGen1To5Refusals)$")

function(ostrel_test_code target)
  if(OSTREL_TESTS_UNOPTIMIZED)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# ostrel_discover_tests(<target> [ENVIRONMENT <env>] [ENVIRONMENT_MODIFICATION <modification>])
function(ostrel_discover_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ENVIRONMENT;ENVIRONMENT_MODIFICATION" "")
  set(properties ENVIRONMENT "${arg_ENVIRONMENT}")
  set(property_text "ENVIRONMENT [==[${arg_ENVIRONMENT}]==]")
  if(arg_ENVIRONMENT_MODIFICATION)
    list(APPEND properties ENVIRONMENT_MODIFICATION "${arg_ENVIRONMENT_MODIFICATION}")
    string(APPEND property_text " ENVIRONMENT_MODIFICATION [==[${arg_ENVIRONMENT_MODIFICATION}]==]")
  endif()
  if(NOT OSTREL_TESTS_BY_SUITE)
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
    return()
  endif()
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${target}> -D OUT=${suites_file}
            -P ${CMAKE_SOURCE_DIR}/Tests/Support/TestSuites.cmake
    BYPRODUCTS ${suites_file} VERBATIM)
  set(label_text "")
  if(target MATCHES "^App")
    set(label_text "
    if(NOT suite MATCHES [==[${OSTREL_EXECUTABLE_SUITES}]==])
      set_tests_properties(\"\${suite}\" PROPERTIES LABELS application)
    endif()")
  endif()
  file(GENERATE OUTPUT ${ctest_file} CONTENT
"if(EXISTS [==[${suites_file}]==])
  include([==[${suites_file}]==])
  foreach(suite IN LISTS SUITES)
    add_test(\"\${suite}\" [==[$<TARGET_FILE:${target}>]==] \"--gtest_filter=\${suite}.*\")
    set_tests_properties(\"\${suite}\" PROPERTIES WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==] ${property_text})${label_text}
    if(suite MATCHES [==[${OSTREL_LONG_SUITES}]==])
      set_tests_properties(\"\${suite}\" PROPERTIES COST 500)
    endif()
  endforeach()
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${ctest_file})
endfunction()
