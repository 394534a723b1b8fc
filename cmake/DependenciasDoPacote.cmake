# Run by cpack after it has staged the files, before it builds the package:
# the libraries the two programs link are found by dpkg-shlibdeps over the
# programs alone. CPack's own pass spawns `file` on every staged file (two
# hundred schemas among them) to find the programs, which made the package
# step the slowest of a loaded build.
file(GLOB vx_programas LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
if(NOT vx_programas)
  message(FATAL_ERROR "nenhum programa em ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin")
endif()
find_program(VX_DPKG_SHLIBDEPS dpkg-shlibdeps REQUIRED)

# dpkg-shlibdeps reads the package's architecture from a control file in its
# working folder; it stays outside the staged tree.
set(vx_trabalho "${CPACK_TOPLEVEL_DIRECTORY}/dependencias")
file(REMOVE_RECURSE "${vx_trabalho}")
file(WRITE "${vx_trabalho}/debian/control" "Source: vendrix\n\nPackage: vendrix\nArchitecture: any\n")
set(vx_argumentos)
foreach(p IN LISTS vx_programas)
  list(APPEND vx_argumentos "-e${p}")
endforeach()
execute_process(COMMAND "${VX_DPKG_SHLIBDEPS}" -O ${vx_argumentos}
  WORKING_DIRECTORY "${vx_trabalho}"
  RESULT_VARIABLE vx_resultado OUTPUT_VARIABLE vx_saida ERROR_VARIABLE vx_erros)
file(REMOVE_RECURSE "${vx_trabalho}")
if(NOT vx_resultado EQUAL 0 OR NOT vx_saida MATCHES "shlibs:Depends=([^\n]+)")
  message(FATAL_ERROR "dpkg-shlibdeps: ${vx_resultado}\n${vx_saida}${vx_erros}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}, ${CPACK_DEBIAN_PACKAGE_DEPENDS}")
