# Included by the scenario scripts: a program (PROGRAMA, its target ALVO) or bundle (BUNDLE) that
# the build has not made yet is named, with the command that makes it (a partial build, such as
# the demo's, leaves some out).
if(NOT EXISTS ${PROGRAMA})
  message(FATAL_ERROR "program ${ALVO} not built: cmake --build --preset default --target ${ALVO}")
endif()
if(NOT EXISTS ${BUNDLE}/Contents/Info.plist)
  message(FATAL_ERROR
    "bundle ${BUNDLE} not built: cmake --build --preset default --target TondixBundle")
endif()
