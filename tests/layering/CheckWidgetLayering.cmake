# Configures the tree with a throwaway library linking a rules library plus
# Qt Widgets, and a throwaway test library linking Qt Widgets under a rules
# test program, and checks what the configure answers: it stops, it names
# that library and that program, each with the chain that reaches Widgets,
# and it names no other library or program.
include(${CMAKE_CURRENT_LIST_DIR}/ConfigureWithProbe.cmake)

set(rules_library vx_sales_counter)
set(test_library_links vx_util)
vx_configure_with_probe("-DVENDRIX_LAYERING_PROBE=${rules_library};Qt6::Widgets" errors failures
                        "-DVENDRIX_LAYERING_TEST_PROBE=${test_library_links};Qt6::Widgets")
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
if(failures)
  message(FATAL_ERROR "Widget check:${failures}\nConfigure said:\n${errors}")
endif()
message(STATUS "Widget check refused the throwaway library linking ${rules_library} and Qt Widgets and the rules "
               "program over a test library linking Qt Widgets, and nothing else")
