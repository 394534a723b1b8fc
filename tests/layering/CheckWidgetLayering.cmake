# Configures the tree with a throwaway library linking a rules library plus
# Qt Widgets, and checks what the configure answers: it stops, it names that
# library with the chain that reaches Widgets, and it names no other one.
include(${CMAKE_CURRENT_LIST_DIR}/ConfigureWithProbe.cmake)

set(rules_library vx_sales_counter)
vx_configure_with_probe("-DVENDRIX_LAYERING_PROBE=${rules_library};Qt6::Widgets" errors failures)
# Every refused library is a line "<library>: <chain>" under the refusal.
string(REGEX MATCHALL "\n +(vx_[A-Za-z0-9_]+): ([^\n]*)" lines "${errors}")
set(refused "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\n +([^:]+): (.*)$" "\\1" library "${line}")
  string(REGEX REPLACE "^\n +([^:]+): (.*)$" "\\2" chain "${line}")
  list(APPEND refused ${library})
  if(library STREQUAL "vx_layering_probe" AND NOT chain MATCHES "^vx_layering_probe -> .*Qt6::Widgets$")
    string(APPEND failures "\n  the probe's chain does not end in Qt Widgets: ${chain}")
  endif()
endforeach()
if(NOT refused STREQUAL "vx_layering_probe")
  string(APPEND failures "\n  refused [${refused}] instead of only the throwaway library")
endif()
if(failures)
  message(FATAL_ERROR "Widget check:${failures}\nConfigure said:\n${errors}")
endif()
message(STATUS "Widget check refused the throwaway library linking ${rules_library} and Qt Widgets, and nothing else")
