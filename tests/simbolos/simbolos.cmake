# No symbol of the application, the kit or a backend may carry a framework's name unmangled: on a
# Mac such a symbol is the very one Core Foundation, AppKit or another framework exports, and the
# loader would take one for the other. The contract's names live in namespace mac, so their
# symbols are mangled under it; a contract constant or function left at global scope, or an
# extern "C" definition under a framework's name, shows here.
#   NM        the nm program
#   ARQUIVOS  object files and archives, separated by "|"
#   PASTAS    folders whose object files (*.o, recursively) are read too, separated by "|"
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/LinhasDaFerramenta.cmake)
string(REPLACE "|" ";" arquivos "${ARQUIVOS}")
string(REPLACE "|" ";" pastas "${PASTAS}")
foreach(pasta ${pastas})
  if(NOT IS_DIRECTORY ${pasta})
    message(FATAL_ERROR "${pasta} não existe: construa o Tondix antes")
  endif()
  file(GLOB_RECURSE objetos ${pasta}/*.o)
  if(NOT objetos)
    message(FATAL_ERROR "nenhum objeto em ${pasta}: construa o Tondix antes")
  endif()
  list(APPEND arquivos ${objetos})
endforeach()

# The frameworks' prefixes (Foundation and AppKit, Core Foundation, Core Graphics and Quartz
# events, Core Text, Accessibility, Text Input Sources and Unicode utilities, Service Management,
# Launch Services, their constants' k-prefixed kin, the log, dispatch and the Objective-C
# runtime) and the Carbon functions the contract names.
set(dos_frameworks
  "(NS|CF|CG|CT|AX|TIS|UC|SM|LS|kCF|kCG|kCT|kAX|kTIS|kUC|kSM|kLS|kEvent)[A-Z_a-z0-9]*"
  "(os_log|os_signpost|dispatch|objc|sel|object|class)_[A-Za-z_0-9]*"
  "LMGetKbdType|IsSecureEventInputEnabled|EnableSecureEventInput|DisableSecureEventInput"
  "(Get|Install|Remove|Register|Unregister)(ApplicationEventTarget|EventHandler|EventHotKey|EventParameter)"
  "NSApp|sysctlbyname")
list(JOIN dos_frameworks "|" padrao)

set(achados)
foreach(arquivo ${arquivos})
  linhas_da_ferramenta(${arquivo} tabela ${NM} -P)
  foreach(linha ${tabela})
    # nm -P: the name, its type (U for a symbol used, not defined), value and size.
    if(linha MATCHES "^([^ ]+) ([A-Za-z]) ")
      set(nome "${CMAKE_MATCH_1}")
      set(tipo "${CMAKE_MATCH_2}")
      # An entity at global scope that C++ mangles all the same, by its type's ABI tag (a
      # std::string constant with libstdc++: _Z21kCFRunLoopCommonModesB5cxx11) or as a
      # function (_Z11CGEventPosti), is as much at global scope: with libc++ on a Mac the
      # constant's symbol is the bare name. Its name is read after its length.
      set(global "${nome}")
      if(nome MATCHES "^_Z(GV)?([0-9]+)(.*)$")
        set(resto "${CMAKE_MATCH_3}")
        string(SUBSTRING "${resto}" 0 ${CMAKE_MATCH_2} global)
      endif()
      if(global MATCHES "^(${padrao})$")
        get_filename_component(de ${arquivo} NAME)
        if(tipo STREQUAL "U")
          list(APPEND achados "${nome} (usado, em ${de})")
        else()
          list(APPEND achados "${nome} (definido, em ${de})")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

list(REMOVE_DUPLICATES achados)
list(LENGTH arquivos quantos)
if(achados)
  list(JOIN achados "\n  " lista)
  message(FATAL_ERROR
    "símbolos sem o espaço de nomes, com o nome de um framework:\n  ${lista}\n\n"
    "  No Mac cada um seria o do próprio framework. Declare-o em namespace mac (uma constante\n"
    "  como constexpr ou função), ou dê-lhe um nome do projeto.")
endif()
message(STATUS "${quantos} arquivos lidos: nenhum símbolo com o nome de um framework")
