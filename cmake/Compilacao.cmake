# What makes a build quick without changing what it builds: a fast linker, ccache set up for
# precompiled headers, and precompiled headers for the standard library and GoogleTest.
#
# Included by the top CMakeLists before the modules (the linker and the launcher must be set
# before the targets exist); tondix_cabecalhos_precompilados() runs after them all.

# ---- The linker --------------------------------------------------------------------------------
# The debug executables carry tens of megabytes of debug information each; lld links one in a
# fifth of GNU ld's processor time (mold, its own threads competing with the build's, in a
# third). Used when installed (scripts/dependencias installs lld); -DTONDIX_LIGADOR_RAPIDO=OFF
# keeps the compiler's default.
option(TONDIX_LIGADOR_RAPIDO "Link with lld (or mold) when it is installed" ON)
if(TONDIX_LIGADOR_RAPIDO)
  find_program(TONDIX_LLD ld.lld)
  find_program(TONDIX_MOLD mold)
  if(TONDIX_LLD)
    add_link_options(-fuse-ld=lld)
  elseif(TONDIX_MOLD)
    add_link_options(-fuse-ld=mold)
  endif()
endif()

# ---- ccache ------------------------------------------------------------------------------------
# ccache caches a compilation that uses a precompiled header only when told that the header's
# macros and dates may be ignored (it hashes the .gch itself); otherwise it runs the compiler
# every time. The build tells it so, whatever the developer's own configuration.
foreach(linguagem C CXX)
  set(lancador "${CMAKE_${linguagem}_COMPILER_LAUNCHER}")
  if(lancador MATCHES "ccache" AND NOT lancador MATCHES "CCACHE_SLOPPINESS")
    set(CMAKE_${linguagem}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${lancador})
  endif()
endforeach()

# ---- Precompiled headers -----------------------------------------------------------------------
# Nearly every translation unit spends most of its time reading the same standard headers, and
# every test also GoogleTest's. They are compiled once per target (once for all the tests built
# on the simulated Mac, whose flags are the same). A precompiled header that no longer fits a
# target's flags is a warning (-Winvalid-pch), so an error under -Werror, never a silent miss.
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON builds without them (to check a file's own includes).
set(TONDIX_CABECALHOS_PADRAO
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstring> <filesystem> <fstream> <functional>
  <map> <memory> <optional> <set> <sstream> <stdexcept> <string> <string_view> <utility>
  <variant> <vector>)
set(TONDIX_CABECALHOS_DOS_TESTES ${TONDIX_CABECALHOS_PADRAO} <gtest/gtest.h>)

function(_tondix_so_cxx saida)
  set(lista)
  foreach(cabecalho ${ARGN})
    list(APPEND lista "$<$<COMPILE_LANGUAGE:CXX>:${cabecalho}>")
  endforeach()
  set(${saida} ${lista} PARENT_SCOPE)
endfunction()

function(_tondix_alvos_de pasta saida)
  get_property(alvos DIRECTORY ${pasta} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subpastas DIRECTORY ${pasta} PROPERTY SUBDIRECTORIES)
  foreach(subpasta ${subpastas})
    _tondix_alvos_de(${subpasta} dela)
    list(APPEND alvos ${dela})
  endforeach()
  set(${saida} ${alvos} PARENT_SCOPE)
endfunction()

# Gives each library of the project, and each test program, its precompiled headers:
# - a GoogleTest program built on the whole simulated Mac shares those of the first such program;
#   another GoogleTest program (other flags) has its own, with GoogleTest's;
# - the simulated Mac's pieces and the update stand-in have their own each (their libraries'
#   flags differ: -pthread, _LARGEFILE64_SOURCE, position-independent code);
# - the kit and the application share those of ZarvoCore, whose flags are theirs.
# The small programs of one or two files have none: making the header would cost what it saves.
function(tondix_cabecalhos_precompilados)
  _tondix_so_cxx(padrao ${TONDIX_CABECALHOS_PADRAO})
  _tondix_so_cxx(dos_testes ${TONDIX_CABECALHOS_DOS_TESTES})
  _tondix_alvos_de(${PROJECT_SOURCE_DIR} alvos)

  target_precompile_headers(ZarvoCore PRIVATE ${padrao})
  set(doador_dos_testes "")
  foreach(alvo ${alvos})
    get_target_property(tipo ${alvo} TYPE)
    get_target_property(importado ${alvo} IMPORTED)
    if(importado OR NOT tipo MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(bibliotecas ${alvo} LINK_LIBRARIES)
    if(NOT bibliotecas)
      set(bibliotecas "")
    endif()
    if("GTest::gtest_main" IN_LIST bibliotecas OR "GTest::gtest" IN_LIST bibliotecas)
      if("MacSimulado" IN_LIST bibliotecas)
        if(doador_dos_testes)
          target_precompile_headers(${alvo} REUSE_FROM ${doador_dos_testes})
        else()
          target_precompile_headers(${alvo} PRIVATE ${dos_testes})
          set(doador_dos_testes ${alvo})
        endif()
      else()
        target_precompile_headers(${alvo} PRIVATE ${dos_testes})
      endif()
    elseif(alvo MATCHES "^Plataforma" OR alvo STREQUAL "Atualizador")
      target_precompile_headers(${alvo} PRIVATE ${padrao})
    elseif(alvo STREQUAL "QuenKit" OR alvo STREQUAL "ZarvoApp")
      target_precompile_headers(${alvo} REUSE_FROM ZarvoCore)
    endif()
  endforeach()
endfunction()

# ---- Code for size, code for speed -------------------------------------------------------------
# In the optimised builds, code that a launch or a click runs once (the kit, the menus, windows
# and drawing, bundles, preferences and files) is compiled for size: what a launch costs in
# memory is mostly the pages of the program it touches, scattered through all of its code. The
# key path (the keyboard gate, the runner, the layout's answers, the rules, and the platform
# calls they make) stays optimised for speed. Unused functions are left out of the link.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
endif()

# The target's code for size, but the files listed (of the calling folder), for speed.
function(tondix_para_tamanho alvo)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "EXCETO")
  target_compile_options(${alvo} PRIVATE $<$<CONFIG:Release>:-Os>)
  if(ARG_EXCETO)
    set_source_files_properties(${ARG_EXCETO} PROPERTIES COMPILE_OPTIONS $<$<CONFIG:Release>:-O3>)
  endif()
endfunction()
