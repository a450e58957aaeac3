# Compiles one translation unit of the coexistence test: Objective-C++, with clang++, against
# GNUstep's Foundation and AppKit headers and the contract's. Compile only: the object goes to
# /dev/null, and nothing of GNUstep is linked or run.
#
#   cmake -DUNIDADE=<file.mm> -DCABECALHO=Plataforma/<header>.h -DAPOIO=<tests/convivencia>
#         -DCONTRATO=<Plataforma/include> -P compilar.cmake
#
# The compiler and the headers are looked for now, not when the build was configured, so that
# installing them (scripts/dependencias) is enough; a missing one fails with what to install.

foreach(v UNIDADE CABECALHO APOIO CONTRATO)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "compilar.cmake: falta -D${v}")
  endif()
endforeach()

set(instalar "scripts/dependencias os instala")

# Every contract header has its unit, which imports Foundation and AppKit, undoes GNUstep's
# macros and then includes the header before any other of the contract's: a header that needs
# another one it does not include fails here.
if(NOT EXISTS "${UNIDADE}")
  message(FATAL_ERROR "${CABECALHO} não tem unidade ao lado dos frameworks: escreva ${UNIDADE}")
endif()
file(STRINGS "${UNIDADE}" linhas REGEX "^#(import|include) ")
set(esperadas
  "#import <AppKit/AppKit.h>"
  "#import <Foundation/Foundation.h>"
  "#include \"MacrosDoGNUstep.h\""
  "#include \"${CABECALHO}\"")
list(LENGTH esperadas n)
list(SUBLIST linhas 0 ${n} primeiras)
if(NOT primeiras STREQUAL esperadas)
  string(REPLACE ";" "\n  " esperadas "${esperadas}")
  message(FATAL_ERROR "${UNIDADE} deve começar por\n  ${esperadas}")
endif()

find_program(CLANGXX NAMES clang++ clang++-14)
if(NOT CLANGXX)
  message(FATAL_ERROR "clang++ não encontrado (pacote clang): ${instalar}")
endif()

# GNUstep's headers: where gnustep-config says, or Debian's folder.
set(candidatas)
find_program(GNUSTEP_CONFIG gnustep-config)
if(GNUSTEP_CONFIG)
  execute_process(COMMAND ${GNUSTEP_CONFIG} --variable=GNUSTEP_SYSTEM_HEADERS
    OUTPUT_VARIABLE pasta OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  list(APPEND candidatas ${pasta})
endif()
list(APPEND candidatas /usr/include/GNUstep)
set(GNUSTEP)
foreach(pasta IN LISTS candidatas)
  if(EXISTS "${pasta}/Foundation/Foundation.h" AND EXISTS "${pasta}/AppKit/AppKit.h")
    set(GNUSTEP "${pasta}")
    break()
  endif()
endforeach()
if(NOT GNUSTEP)
  message(FATAL_ERROR "os cabeçalhos Foundation e AppKit do GNUstep não foram encontrados "
    "(pacotes libgnustep-base-dev e libgnustep-gui-dev): ${instalar}")
endif()

# Debian's GNUstep is built on GCC's Objective-C runtime: its headers (objc/objc.h…) are in GCC's
# own include folder, searched after every other so that clang keeps its own standard headers.
execute_process(COMMAND gcc -print-file-name=include
  OUTPUT_VARIABLE gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT EXISTS "${gcc_include}/objc/runtime.h")
  message(FATAL_ERROR "os cabeçalhos do runtime de Objective-C do GCC não foram encontrados "
    "(pacote libobjc-12-dev): ${instalar}")
endif()
# The blocks runtime, which objc/blocks_runtime.h of this folder includes.
find_file(BLOCK_H Block.h PATHS /usr/include /usr/local/include NO_DEFAULT_PATH)
if(NOT BLOCK_H)
  message(FATAL_ERROR "Block.h não encontrado (pacote libblocksruntime-dev): ${instalar}")
endif()

execute_process(
  COMMAND ${CLANGXX} -x objective-c++ -std=c++20 -c -o /dev/null
    # The runtime and the language GNUstep's headers are written for, with the definitions its
    # gnustep-config gives on Debian.
    -fobjc-runtime=gcc -fblocks -fobjc-exceptions -fexceptions
    -fconstant-string-class=NSConstantString
    -DGNUSTEP -DGNUSTEP_BASE_LIBRARY=1 -DGNU_GUI_LIBRARY=1 -DGNU_RUNTIME=1
    -D_NATIVE_OBJC_EXCEPTIONS
    # The frameworks' headers are the system's here: their own warnings are theirs. The
    # contract's and this test's are not.
    -Wall -Wextra -Werror
    -I${APOIO} -isystem ${GNUSTEP} -idirafter ${gcc_include} -I${CONTRATO}
    ${UNIDADE}
  RESULT_VARIABLE resultado)
if(NOT resultado EQUAL 0)
  message(FATAL_ERROR "${CABECALHO} não compila ao lado do Foundation e do AppKit do GNUstep "
    "(${UNIDADE})")
endif()
