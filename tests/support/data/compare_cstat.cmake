# Rebuilds the stand-in's table of status codes from the published list and
# compares it with the one in the tree.
execute_process(COMMAND ${PYTHON} ${GERADOR} --dados ${DADOS} --saida ${SAIDA} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gerar-cstat failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SAIDA} ${TABELA} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "tests/support/data/cstat.tsv differs from what gerar-cstat makes of ${DADOS}")
endif()
