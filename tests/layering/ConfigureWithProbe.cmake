# What the tests of the configure's checks share: the arguments they are
# given, and a configure of the tree in a folder of its own with a probe's
# definition, which must stop without writing build files.
foreach(v SOURCE WORK GENERATOR MAKE_PROGRAM C_COMPILER CXX_COMPILER)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "${v} not given")
  endif()
endforeach()

# Sets `errors` to what the configure said and `failures` to what went
# wrong already: a configure that went through, build files written.
function(vx_configure_with_probe definition errors failures)
  file(REMOVE_RECURSE ${WORK})
  # A second probe's definition may follow; each keeps its own ";" list.
  set(common -S ${SOURCE} -B ${WORK} -G ${GENERATOR}
      -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
      -DCMAKE_BUILD_TYPE=Debug -DVENDRIX_DEBUG_INFO=OFF -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON)
  if(ARGC GREATER 3)
    execute_process(COMMAND ${CMAKE_COMMAND} ${common} "${definition}" "${ARGV3}"
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE said)
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} ${common} "${definition}"
      RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE said)
  endif()
  set(found "")
  if(result EQUAL 0)
    string(APPEND found "\n  the configure went through")
  endif()
  if(EXISTS ${WORK}/build.ninja OR EXISTS ${WORK}/Makefile)
    string(APPEND found "\n  build files were written")
  endif()
  file(REMOVE_RECURSE ${WORK})
  set(${errors} "${said}" PARENT_SCOPE)
  set(${failures} "${found}" PARENT_SCOPE)
endfunction()
