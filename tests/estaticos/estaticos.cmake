# The application and the kit keep no state in static data: each process of the program starts
# from fresh state. Lists the writable static data (objects in .data, .bss and their thread-local
# kin, guard variables included) of the given object files and archives, and fails on any that
# PERMITIDOS, a commented list of regular expressions, does not allow.
#   OBJDUMP     the objdump program
#   ARQUIVOS    the object files and archives, separated by "|"
#   PERMITIDOS  the allow-list
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/LinhasDaFerramenta.cmake)
string(REPLACE "|" ";" arquivos "${ARQUIVOS}")
file(STRINGS ${PERMITIDOS} linhas)
set(permitidos)
foreach(linha ${linhas})
  if(NOT linha MATCHES "^#" AND NOT linha STREQUAL "")
    list(APPEND permitidos "${linha}")
  endif()
endforeach()

set(achados)
foreach(arquivo ${arquivos})
  linhas_da_ferramenta(${arquivo} tabela ${OBJDUMP} -t -C -w)
  foreach(linha ${tabela})
    # address, flags, "O" (an object), section, size, and the name.
    if(linha MATCHES "^[0-9a-f]+ [^\t]* O (\\.[^ \t]+)[ \t]+[0-9a-f]+[ \t]+(\\.hidden[ \t]+)?(.+)$")
      set(secao "${CMAKE_MATCH_1}")
      set(nome "${CMAKE_MATCH_3}")
      if(secao MATCHES "^\\.(bss|data|tbss|tdata)([.].*)?$" AND NOT secao MATCHES "^\\.data\\.rel\\.ro")
        string(REGEX REPLACE "^guard variable for " "" nome "${nome}")
        # AddressSanitizer's one-definition-rule indicators: a byte per global that the
        # sanitizer build adds, not state of the program.
        if(nome MATCHES "^__odr_asan[._]")
          continue()
        endif()
        set(permitido FALSE)
        foreach(padrao ${permitidos})
          if(nome MATCHES "^(${padrao})$")
            set(permitido TRUE)
            break()
          endif()
        endforeach()
        if(NOT permitido)
          get_filename_component(de ${arquivo} NAME)
          list(APPEND achados "${nome} (${secao}, em ${de})")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES achados)
if(achados)
  list(JOIN achados "\n  " lista)
  message(FATAL_ERROR
    "dados estáticos graváveis no aplicativo ou no kit, que sobreviveriam ao processo:\n"
    "  ${lista}\n"
    "Guarde esse estado num objeto que o processo cria (o delegado, um objeto associado ao "
    "NSApp); uma constante entra em ${PERMITIDOS}, com um comentário.")
endif()
