# The C libraries that only some features need are opened when one of them is
# first used (core/util/OnDemandLibrary.h), so neither the program nor a test
# program may list one of them among the libraries the dynamic linker loads at
# its start. Reads the needed entries of PROGRAM and of every test program in
# TEST_DIR (those built) with READELF, or OBJDUMP where there is none.
#   cmake -DPROGRAM=… -DTEST_DIR=… -DREADELF=… -DOBJDUMP=… -P CheckNeededLibraries.cmake
set(on_demand
  libcurl libpq libmosquitto libqpdf libxmlsec1 libxmlsec1-openssl libxlsxwriter libqrencode libminizip libssl)
# OpenSSL's libcrypto is opened on first use by the program, which starts it
# then, before any other library that brings OpenSSL is opened; the tests and
# stand-ins link it to check what the program makes.
set(on_demand_of_the_program libcrypto)

function(needed_of file result)
  if(READELF)
    execute_process(COMMAND ${READELF} -d ${file} OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_VARIABLE err)
  else()
    execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE out RESULT_VARIABLE rc ERROR_VARIABLE err)
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Could not read the needed libraries of ${file}: ${err}")
  endif()
  # readelf: "(NEEDED)  Shared library: [libcurl.so.4]"; objdump: "NEEDED  libcurl.so.4".
  string(REGEX MATCHALL "NEEDED[^\n]*" lines "${out}")
  set(names "")
  foreach(l IN LISTS lines)
    string(REGEX REPLACE ".*[[ ]([^] ]+)]?$" "\\1" n "${l}")
    list(APPEND names ${n})
  endforeach()
  set(${result} ${names} PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "The program ${PROGRAM} is not built; build the target vendrix first.")
endif()
file(GLOB tests LIST_DIRECTORIES false "${TEST_DIR}/test_*")
set(checked 0)
set(faults "")
foreach(file IN LISTS PROGRAM tests)
  if(IS_DIRECTORY ${file} OR file MATCHES "\\.cmake$")
    continue()
  endif()
  needed_of(${file} names)
  if(file STREQUAL PROGRAM AND NOT names)
    message(FATAL_ERROR "No needed library read from ${PROGRAM}: the check would prove nothing.")
  endif()
  math(EXPR checked "${checked} + 1")
  set(refused ${on_demand})
  if(file STREQUAL PROGRAM)
    list(APPEND refused ${on_demand_of_the_program})
  endif()
  foreach(n IN LISTS names)
    foreach(lib IN LISTS refused)
      # libxmlsec1.so.1 and libxmlsec1-openssl.so.1 are told apart by the dot.
      if(n MATCHES "^${lib}[.]so([.]|$)" OR n MATCHES "^${lib}(-[0-9x]+)*[.]dll$")
        get_filename_component(short ${file} NAME)
        list(APPEND faults "${short} needs ${n}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Libraries opened on first use are linked at start:\n  ${text}")
endif()
message(STATUS "${checked} programs checked; none needs a library opened on first use.")
