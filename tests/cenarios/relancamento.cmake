# The differential relaunch test: a scenario run in a new process of the program, after an
# earlier process of it has run and ended in the same run of the simulated Mac, must give the
# same transcript as the same scenario run on a fresh start. Nothing of an ended process may
# survive into the next one.
#   PROGRAMA  the program that runs scenarios
#   ALVO      its build target, named when the program is missing
#   ANTES     what the earlier process does; it ends with the program ended (programa termina)
#             and spends no time, so that both runs of the scenario start at the same moment
#   CENARIO   the scenario compared; it starts with "programa abre"
#   BUNDLE    the Tondix.app bundle to use as the main bundle
#   TRABALHO  a folder of this test's own (disks, transcripts)
#
# Three runs, on two disks:
#   relancado  ANTES then CENARIO, in one run: the scenario runs in the program's second process
#   antes      ANTES alone, on a disk of its own, which it leaves as the first run left it
#   fresco     CENARIO on that disk, in a new run: the program's first process
# From the line where launching finishes ("app: aberto: ..."), the two transcripts of CENARIO
# must be the same once times, process identifiers and the Mac's own running numbers (event
# taps, status items, windows and panels, the pasteboard's change count), which go on counting
# across processes, are masked.
include(${CMAKE_CURRENT_LIST_DIR}/programa-feito.cmake)

file(REMOVE_RECURSE ${TRABALHO})
file(MAKE_DIRECTORY ${TRABALHO})
get_filename_component(pasta ${CENARIO} DIRECTORY)
get_filename_component(nome ${CENARIO} NAME_WE)

file(READ ${ANTES} textoAntes)
file(READ ${CENARIO} textoCenario)
set(marca "nota -- o programa abre de novo, num processo novo --")
file(WRITE ${TRABALHO}/relancado.cenario "${textoAntes}\n${marca}\n${textoCenario}")

function(rodar etapa arquivo disco)
  execute_process(
    COMMAND ${PROGRAMA} --disco ${disco} --transcricao ${TRABALHO}/${etapa}.txt
      --bundle ${BUNDLE} ${arquivo}
    WORKING_DIRECTORY ${pasta}
    RESULT_VARIABLE codigo
    ERROR_VARIABLE erros
    TIMEOUT 120)
  if(NOT codigo EQUAL 0)
    message(FATAL_ERROR "${nome} (${etapa}) saiu com ${codigo}:\n${erros}")
  endif()
endfunction()

rodar(relancado ${TRABALHO}/relancado.cenario ${TRABALHO}/disco-relancado)
rodar(antes ${ANTES} ${TRABALHO}/disco-fresco)
rodar(fresco ${CENARIO} ${TRABALHO}/disco-fresco)

# The scenario's part of a transcript, masked: from the first "app: aberto:" line after `depois`.
function(parte etapa depois saida)
  file(READ ${TRABALHO}/${etapa}.txt texto)
  if(NOT depois STREQUAL "")
    string(FIND "${texto}" "${depois}" inicio)
    if(inicio EQUAL -1)
      message(FATAL_ERROR "${nome} (${etapa}): falta a linha \"${depois}\"")
    endif()
    string(SUBSTRING "${texto}" ${inicio} -1 texto)
  endif()
  string(FIND "${texto}" "] app: aberto: " inicio)
  if(inicio EQUAL -1)
    message(FATAL_ERROR "${nome} (${etapa}): o programa não terminou de abrir")
  endif()
  string(SUBSTRING "${texto}" ${inicio} -1 texto)
  string(PREPEND texto "[t")
  string(REGEX REPLACE "\\[ *[0-9]+\\.[0-9]+\\]" "[t]" texto "${texto}")
  foreach(palavra pid processo processos escuta item janela janelas painel contagem)
    string(REGEX REPLACE "([ (]${palavra}) [0-9]+" "\\1 N" texto "${texto}")
  endforeach()
  file(WRITE ${TRABALHO}/${etapa}-comparado.txt "${texto}")
  set(${saida} "${texto}" PARENT_SCOPE)
endfunction()

string(REPLACE "nota " "nota: " notaDaMarca "${marca}")
parte(relancado "${notaDaMarca}" relancado)
parte(fresco "" fresco)
if(NOT relancado STREQUAL fresco)
  execute_process(
    COMMAND diff -u ${TRABALHO}/fresco-comparado.txt ${TRABALHO}/relancado-comparado.txt
    OUTPUT_VARIABLE diferenca)
  message(FATAL_ERROR
    "${nome}: depois de um relançamento, a transcrição difere da de um início fresco:\n"
    "${diferenca}")
endif()
