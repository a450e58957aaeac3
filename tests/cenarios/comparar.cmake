# Runs one scenario and compares what it printed with the expected file.
#   PROGRAMA  the program that runs scenarios
#   ALVO      its build target, named when the program is missing
#   CENARIO   the .cenario file; its .esperado sits beside it
#   BUNDLE    the Tondix.app bundle to use as the main bundle
#   TRABALHO  a folder of this test's own (disk, transcript)
# With the environment variable TONDIX_REGRAVAR set, the expected file is written instead (and a
# shared start-up's, when the scenario names one that is not recorded yet).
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

# A scenario whose subject begins after a start-up other scenarios share marks the place with
# `assunto <começo>`: what came before is compared with the shared start-up's transcript,
# comum/<começo>.esperado beside the scenario, and only the rest with the scenario's own.
string(REGEX MATCH "\\[[ 0-9.]+\\] assunto: depois do começo ([a-z0-9-]+)\n" marca "${obtido}")
if(marca)
  set(nomeDoComeco ${CMAKE_MATCH_1})
  string(FIND "${obtido}" "${marca}" inicioDaMarca)
  string(SUBSTRING "${obtido}" 0 ${inicioDaMarca} comeco)
  string(SUBSTRING "${obtido}" ${inicioDaMarca} -1 obtido)
  string(REGEX MATCHALL "\\] assunto: depois do começo " marcas "${obtido}")
  list(LENGTH marcas quantasMarcas)
  if(quantasMarcas GREATER 1)
    message(FATAL_ERROR "${arquivo}: mais de um \"assunto\"; um cenário tem um começo só")
  endif()
  set(esperadoDoComeco ${pasta}/comum/${nomeDoComeco}.esperado)
  file(WRITE ${TRABALHO}/comeco-obtido.txt "${comeco}")
  if(DEFINED ENV{TONDIX_REGRAVAR} AND NOT EXISTS ${esperadoDoComeco})
    file(WRITE ${esperadoDoComeco} "${comeco}")
    message(STATUS "regravado: ${esperadoDoComeco}")
  elseif(NOT EXISTS ${esperadoDoComeco})
    message(FATAL_ERROR "falta ${esperadoDoComeco}; obtido em ${TRABALHO}/comeco-obtido.txt")
  else()
    file(READ ${esperadoDoComeco} textoDoComeco)
    if(NOT textoDoComeco STREQUAL comeco)
      execute_process(COMMAND diff -u ${esperadoDoComeco} ${TRABALHO}/comeco-obtido.txt
        OUTPUT_VARIABLE diferenca)
      # Re-recording a shared start-up: the first scenario that shows the change writes it, and
      # every other one must then agree with it.
      if(DEFINED ENV{TONDIX_REGRAVAR})
        message(STATUS "o começo ${nomeDoComeco} de ${arquivo} difere de ${esperadoDoComeco}; "
          "apague-o e regrave todos os cenários que o usam:\n${diferenca}")
      endif()
      message(FATAL_ERROR
        "o começo de ${arquivo} não é o de comum/${nomeDoComeco}.esperado:\n${diferenca}")
    endif()
  endif()
endif()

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
