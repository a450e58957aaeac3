# What every backend that keeps the platform's state itself shares — the simulated Mac and the null
# backend: the state of the contract's objects and what only keeps and gives it back, with no
# simulation in it. Each backend compiles these files into its own library, so they see the
# contract and nothing of either backend.
#
# The files at the top go with the simulated Mac's core; those in a folder named after one of its
# parts (Desenho/, Janelas/, Menus/…) go with that part, which implements the rest of the same
# classes. The null backend, one library, takes them all (FONTES_COMUNS).
file(GLOB FONTES_COMUNS_DO_NUCLEO CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
file(GLOB_RECURSE FONTES_COMUNS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
set(PASTA_COMUM ${CMAKE_CURRENT_LIST_DIR})
# The state of the contract's objects (Comum/<contract header>), for each backend's own files.
set(INCLUDE_COMUM ${CMAKE_CURRENT_LIST_DIR}/include)
