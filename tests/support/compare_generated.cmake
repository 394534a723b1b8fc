# Rebuilds a table the tree keeps from the published lists (GERADOR over
# DADOS into SAIDA) and compares it with the one in the tree (TABELA).
execute_process(COMMAND ${PYTHON} ${GERADOR} --dados ${DADOS} --saida ${SAIDA} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${GERADOR} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SAIDA} ${TABELA} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "${TABELA} differs from what ${GERADOR} makes of ${DADOS}")
endif()
