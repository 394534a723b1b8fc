# Configures the tree with a throwaway library that links a library of the
# tree and is linked by it, and checks what the configure answers: it stops,
# it names that cycle, and it names no other one.
include(${CMAKE_CURRENT_LIST_DIR}/ConfigureWithProbe.cmake)

set(library vx_util)
vx_configure_with_probe(-DVENDRIX_CYCLE_PROBE=${library} errors failures)
if(NOT errors MATCHES "reach[ \n]+themselves")
  string(APPEND failures "\n  the configure did not stop at the cycle check")
endif()
# Every cycle is a line "<library>: <cycle>" under the refusal.
string(REGEX MATCHALL "\n +(vx_[A-Za-z0-9_]+): (vx_[^\n]*)" lines "${errors}")
set(cycles "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\n +([^:]+): (.*)$" "\\2" cycle "${line}")
  list(APPEND cycles "${cycle}")
endforeach()
if(NOT cycles STREQUAL "${library} -> vx_cycle_probe -> ${library}")
  string(APPEND failures "\n  refused [${cycles}] instead of only ${library} -> vx_cycle_probe -> ${library}")
endif()
if(failures)
  message(FATAL_ERROR "Cycle check:${failures}\nConfigure said:\n${errors}")
endif()
message(STATUS "Cycle check refused the throwaway library linked both ways with ${library}, and nothing else")
