# Input: the frame's touches and mouse, fed by the platform back end, tests,
# scripts and bots through one injection API. Knows no platform library.
hallpass_module(engine_input
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../src/Input/Input.cpp
  PUBLIC_DEPS engine_core)
