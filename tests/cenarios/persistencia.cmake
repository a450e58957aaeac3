# Runs two scenarios one after the other on the same simulated disk: the first writes
# preferences, the second reads them back. Every "pref: <domínio>: <chave> = <valor>" line of the
# first transcript must come back as "pref: le <domínio>: <chave> = <valor>" in the second, in
# the same order.
#   PROGRAMA  the program that runs scenarios
#   ALVO      its build target, named when the program is missing
#   PRIMEIRO  the scenario that writes
#   SEGUNDO   the scenario that reads
#   BUNDLE    the Tondix.app bundle to use as the main bundle
#   TRABALHO  a folder of this test's own (disk, transcripts)
include(${CMAKE_CURRENT_LIST_DIR}/programa-feito.cmake)

file(REMOVE_RECURSE ${TRABALHO})
file(MAKE_DIRECTORY ${TRABALHO})

foreach(etapa PRIMEIRO SEGUNDO)
  get_filename_component(pasta ${${etapa}} DIRECTORY)
  get_filename_component(arquivo ${${etapa}} NAME)
  execute_process(
    COMMAND ${PROGRAMA} --disco ${TRABALHO}/disco --transcricao ${TRABALHO}/${etapa}.txt
      --bundle ${BUNDLE} ${arquivo}
    WORKING_DIRECTORY ${pasta}
    RESULT_VARIABLE codigo
    ERROR_VARIABLE erros
    TIMEOUT 120)
  if(NOT codigo EQUAL 0)
    message(FATAL_ERROR "${arquivo} saiu com ${codigo}:\n${erros}")
  endif()
  file(READ ${TRABALHO}/${etapa}.txt ${etapa}_texto)
endforeach()

string(REGEX MATCHALL "pref: [^\n]*" escritas "${PRIMEIRO_texto}")
list(LENGTH escritas n)
if(n EQUAL 0)
  message(FATAL_ERROR "a primeira execução não gravou nada:\n${PRIMEIRO_texto}")
endif()
string(REGEX REPLACE "pref: ([^\n:]+): " "pref: le \\1: " esperado "${PRIMEIRO_texto}")
if(NOT esperado STREQUAL SEGUNDO_texto)
  file(WRITE ${TRABALHO}/esperado.txt "${esperado}")
  execute_process(COMMAND diff -u ${TRABALHO}/esperado.txt ${TRABALHO}/SEGUNDO.txt
    OUTPUT_VARIABLE diferenca)
  message(FATAL_ERROR "a segunda execução não leu o que a primeira gravou:\n${diferenca}")
endif()
