# Configures the tree with a throwaway library that links a library of the
# tree and is linked by it, and checks what the configure answers: it stops,
# it names that cycle, and it names no other one.
foreach(v SOURCE WORK GENERATOR MAKE_PROGRAM C_COMPILER CXX_COMPILER)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} not given")
  endif()
endforeach()

set(library vx_util)
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G ${GENERATOR}
    -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
    -DCMAKE_BUILD_TYPE=Debug -DVENDRIX_DEBUG_INFO=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON
    -DVENDRIX_CYCLE_PROBE=${library}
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
file(REMOVE_RECURSE ${WORK})

if(failures)
  message(FATAL_ERROR "Cycle check:${failures}\nConfigure said:\n${errors}")
endif()
message(STATUS "Cycle check refused the throwaway library linked both ways with ${library}, and nothing else")
