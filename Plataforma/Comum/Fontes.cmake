# What every backend that keeps the platform's state itself shares — the simulated Mac and the null
# backend: value types and state with no simulation in them. Each backend compiles these files
# into its own library (FONTES_COMUNS), so they see the contract and nothing of either backend.
file(GLOB FONTES_COMUNS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
