# Rebuilds the endpoint table from the published lists and compares it with
# the one compiled into the program.
execute_process(COMMAND ${PYTHON} ${GERADOR} --dados ${DADOS} --saida ${SAIDA} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gerar-servicos failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SAIDA} ${TABELA} RESULT_VARIABLE diff)
if(NOT diff EQUAL 0)
  message(FATAL_ERROR "fiscal/dfe/ws/data/VIVoNFeServicos.ini differs from what gerar-servicos makes of ${DADOS}")
endif()
