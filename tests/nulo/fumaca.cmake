# The smoke test of the application on the null backend. A first launch on an empty home folder
# finds no Accessibility permission, creates its status item, asks for the permission (an alert
# nobody answers) and shows its welcome window, writes both first-run markers, and quits with
# status 0 once nothing is due. A second launch on the same folder reads those markers back:
# only the status item, no alert, no window. A third finds its preferences corrupt: it says so,
# keeps them aside and starts as a first launch. No launch logs an error.
# Usage: cmake -DTONDIX=<executable> -DPLISTUTIL=<plistutil> -DPASTA=<a folder of its own>
#   -P fumaca.cmake

function(lancar nome saida)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TONDIX_NULO_PASTA=${PASTA} ${TONDIX}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 20)
  message(STATUS "${nome}: status ${status}\n${err}${out}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${nome}: the application ended with '${status}', not 0")
  endif()
  if(err MATCHES "log: [^\n]* error: ")
    message(FATAL_ERROR "${nome}: an error was logged")
  endif()
  set(${saida} "${err}" PARENT_SCOPE)
endfunction()

function(exigir nome texto padrao)
  if(NOT texto MATCHES "${padrao}")
    message(FATAL_ERROR "${nome}: missing '${padrao}'")
  endif()
endfunction()

function(recusar nome texto padrao)
  if(texto MATCHES "${padrao}")
    message(FATAL_ERROR "${nome}: should not show '${padrao}'")
  endif()
endfunction()

# The preferences at `arquivo` as XML, into `saida`; fails when they are no property list.
function(ler_preferencias nome arquivo saida)
  execute_process(COMMAND ${PLISTUTIL} -i ${arquivo} -f xml OUTPUT_VARIABLE plist
    RESULT_VARIABLE lido)
  if(NOT lido EQUAL 0)
    message(FATAL_ERROR "${nome}: the preferences at ${arquivo} are no property list")
  endif()
  set(${saida} "${plist}" PARENT_SCOPE)
endfunction()

set(alerta "nulo: alerta sem ninguém para responder: \"Para recortar arquivos, o Tondix precisa da permissão de Acessibilidade.\"")
set(item "nulo: item de estado 1 na barra")
set(boasVindas "nulo: janela 1 não desenhada: \"Bem-vindo ao Tondix\"")

file(REMOVE_RECURSE ${PASTA})
file(MAKE_DIRECTORY ${PASTA})

lancar("first launch" primeiro)
exigir("first launch" "${primeiro}" "${item}")
exigir("first launch" "${primeiro}" "${alerta}")
exigir("first launch" "${primeiro}" "${boasVindas}")
set(preferencias ${PASTA}/Library/Preferences/com.quenvo.tondix.plist)
if(NOT EXISTS ${preferencias})
  message(FATAL_ERROR "first launch: no preferences at ${preferencias}")
endif()
ler_preferencias("first launch" ${preferencias} plist)
foreach(chave tondix.permissaoAvisada boasVindasVista)
  exigir("first launch" "${plist}" "<key>${chave}</key>[ \t\r\n]*<true/>")
endforeach()

lancar("second launch" segundo)
exigir("second launch" "${segundo}" "${item}")
recusar("second launch" "${segundo}" "alerta")
recusar("second launch" "${segundo}" "janela")

# Preferences that are no property list: said, kept aside as they were, and read as empty (the
# launch is a first one again), so that the new file written does not lose them.
file(WRITE ${preferencias} "isto não é uma lista")
lancar("launch on corrupt preferences" terceiro)
exigir("launch on corrupt preferences" "${terceiro}"
  "nulo: preferências ilegíveis em [^\n]*com.quenvo.tondix.plist \\(não é uma lista de propriedades\\); lidas como vazias; o arquivo foi guardado em [^\n]*com.quenvo.tondix.plist.corrompido")
exigir("launch on corrupt preferences" "${terceiro}" "${boasVindas}")
file(READ ${preferencias}.corrompido guardado)
if(NOT guardado STREQUAL "isto não é uma lista")
  message(FATAL_ERROR "launch on corrupt preferences: the file kept aside is not the one it was")
endif()
ler_preferencias("launch on corrupt preferences" ${preferencias} plist)

file(REMOVE_RECURSE ${PASTA})
