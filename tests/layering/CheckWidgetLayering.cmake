# Configures the tree with a throwaway library linking a rules library plus
# Qt Widgets, and a throwaway test library linking Qt Widgets under a rules
# test program, and checks what the configure answers: it stops, it names
# that library and that program, each with the chain that reaches Widgets,
# and it names no other library or program.
foreach(v SOURCE WORK GENERATOR MAKE_PROGRAM C_COMPILER CXX_COMPILER)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} not given")
  endif()
endforeach()

set(rules_library vx_sales_counter)
set(test_library_links vx_util)
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G ${GENERATOR}
    -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=Debug -DVENDRIX_DEBUG_INFO=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
    "-DVENDRIX_LAYERING_PROBE=${rules_library};Qt6::Widgets"
    "-DVENDRIX_LAYERING_TEST_PROBE=${test_library_links};Qt6::Widgets"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE errors)

set(failures "")
if(result EQUAL 0)
  string(APPEND failures "\n  the configure went through")
endif()
if(EXISTS ${WORK}/build.ninja OR EXISTS ${WORK}/Makefile)
  string(APPEND failures "\n  build files were written")
endif()
# Every refused library or program is a line "<name>: <chain>" under its refusal.
string(REGEX MATCHALL "\n +([a-z][A-Za-z0-9_]*): ([^\n]*)" lines "${errors}")
set(refused "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\n +([^:]+): (.*)$" "\\1" library "${line}")
  string(REGEX REPLACE "^\n +([^:]+): (.*)$" "\\2" chain "${line}")
  list(APPEND refused ${library})
  if(library STREQUAL "vx_layering_probe" AND NOT chain MATCHES "^vx_layering_probe -> .*Qt6::Widgets$")
    string(APPEND failures "\n  the probe's chain does not end in Qt Widgets: ${chain}")
  endif()
  if(library STREQUAL "vx_layering_test_probe"
     AND NOT chain STREQUAL "vx_layering_test_probe -> vx_layering_test_probe_library -> Qt6::Widgets")
    string(APPEND failures "\n  the test probe's chain does not pass its test library to Qt Widgets: ${chain}")
  endif()
endforeach()
if(NOT refused STREQUAL "vx_layering_probe;vx_layering_test_probe")
  string(APPEND failures "\n  refused [${refused}] instead of only the throwaway library and test program")
endif()
file(REMOVE_RECURSE ${WORK})

if(failures)
  message(FATAL_ERROR "Widget check:${failures}\nConfigure said:\n${errors}")
endif()
message(STATUS "Widget check refused the throwaway library linking ${rules_library} and Qt Widgets and the rules "
               "program over a test library linking Qt Widgets, and nothing else")
