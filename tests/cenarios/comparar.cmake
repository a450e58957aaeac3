# Runs one scenario and compares what it printed with the expected file.
#   PROGRAMA  the program that runs scenarios
#   ALVO      its build target, named when the program is missing
#   CENARIO   the .cenario file; its .esperado sits beside it
#   BUNDLE    the Tondix.app bundle to use as the main bundle
#   TRABALHO  a folder of this test's own (disk, transcript)
# With the environment variable TONDIX_REGRAVAR set, the expected file is written instead.
get_filename_component(pasta ${CENARIO} DIRECTORY)
get_filename_component(nome ${CENARIO} NAME_WE)
get_filename_component(arquivo ${CENARIO} NAME)
set(esperado ${pasta}/${nome}.esperado)

include(${CMAKE_CURRENT_LIST_DIR}/programa-feito.cmake)

file(REMOVE_RECURSE ${TRABALHO})
file(MAKE_DIRECTORY ${TRABALHO})
set(transcricao ${TRABALHO}/transcricao.txt)

execute_process(
  COMMAND ${PROGRAMA} --disco ${TRABALHO}/disco --transcricao ${transcricao} --bundle ${BUNDLE} ${arquivo}
  WORKING_DIRECTORY ${pasta}
  RESULT_VARIABLE codigo
  ERROR_VARIABLE erros
  TIMEOUT 120)

file(READ ${transcricao} obtido)
# A scenario error is part of what the scenario shows: "arquivo:linha: motivo".
string(REGEX MATCHALL "${arquivo}:[0-9]+:[^\n]*" erroDoCenario "${erros}")
string(APPEND obtido "-- saída ${codigo}\n")
foreach(linha ${erroDoCenario})
  string(APPEND obtido "${linha}\n")
endforeach()
file(WRITE ${TRABALHO}/obtido.txt "${obtido}")

if(DEFINED ENV{TONDIX_REGRAVAR})
  file(WRITE ${esperado} "${obtido}")
  message(STATUS "regravado: ${esperado}")
  return()
endif()

if(NOT EXISTS ${esperado})
  message(FATAL_ERROR "falta ${esperado}; obtido em ${TRABALHO}/obtido.txt")
endif()
file(READ ${esperado} texto)
if(NOT texto STREQUAL obtido)
  execute_process(COMMAND diff -u ${esperado} ${TRABALHO}/obtido.txt OUTPUT_VARIABLE diferenca)
  message(FATAL_ERROR "a transcrição de ${arquivo} mudou:\n${diferenca}\nstderr:\n${erros}")
endif()
