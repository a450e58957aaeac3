# The brand font, Barlow Condensed ExtraBold (latin, WOFF2; SIL Open Font License), comes from
# npm's @fontsource/barlow-condensed. It is fetched once into .dependencias/npm of the source tree
# (ignored by git). The kit makes its wordmark with it; the application's bundle carries it.
# Sets FONTE_DA_MARCA (the .woff2 file) and PACOTE_DA_FONTE (the package, with its LICENSE).
set(PASTA_NPM ${CMAKE_SOURCE_DIR}/.dependencias/npm)
set(PACOTE_DA_FONTE ${PASTA_NPM}/node_modules/@fontsource/barlow-condensed)
set(FONTE_DA_MARCA ${PACOTE_DA_FONTE}/files/barlow-condensed-latin-800-normal.woff2)
if(NOT EXISTS ${FONTE_DA_MARCA})
  find_program(NPM npm)
  if(NOT NPM)
    message(FATAL_ERROR "npm is needed to fetch the brand font: run scripts/dependencias")
  endif()
  message(STATUS "Fetching the brand font with npm (@fontsource/barlow-condensed)")
  execute_process(
    COMMAND ${NPM} install --prefix ${PASTA_NPM} --no-audit --no-fund --no-save
      --no-package-lock --loglevel=error @fontsource/barlow-condensed@5.3.0
    RESULT_VARIABLE resultado_npm)
  if(NOT resultado_npm EQUAL 0 OR NOT EXISTS ${FONTE_DA_MARCA})
    message(FATAL_ERROR "npm could not fetch @fontsource/barlow-condensed (${resultado_npm})")
  endif()
endif()
