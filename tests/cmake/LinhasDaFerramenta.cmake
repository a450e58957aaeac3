# What the symbol checks share (tests/simbolos, tests/estaticos): a tool's table of an object
# file or archive, one list item a line. Fails when the file is not there (the program was not
# built) or the tool fails on it.
#   linhas_da_ferramenta(<arquivo> <saída> <comando> [argumentos...])
# runs <comando> [argumentos...] <arquivo>.
function(linhas_da_ferramenta arquivo saida comando)
  if(NOT EXISTS ${arquivo})
    message(FATAL_ERROR "${arquivo} não existe: construa o Tondix antes")
  endif()
  execute_process(COMMAND ${comando} ${ARGN} ${arquivo} OUTPUT_VARIABLE tabela
    RESULT_VARIABLE codigo ERROR_QUIET)
  if(NOT codigo EQUAL 0)
    message(FATAL_ERROR "${comando} falhou em ${arquivo}")
  endif()
  string(REPLACE ";" "\\;" tabela "${tabela}")
  string(REPLACE "\n" ";" tabela "${tabela}")
  set(${saida} "${tabela}" PARENT_SCOPE)
endfunction()
