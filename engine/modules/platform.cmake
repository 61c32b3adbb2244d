# Platform back end over SDL2: window or offscreen GL context, events into the
# input module, screen measurements, URL opener, frame pacing, screenshots.
# The only module that includes SDL.
hallpass_module(engine_platform
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../src/Platform/SdlBackend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../src/Platform/Window/DisplaySettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../src/Platform/SdlHaptics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../src/Platform/Window/WindowFit.cpp
  PUBLIC_DEPS engine_core engine_input engine_render engine_haptics
  PRIVATE_DEPS Dep::SDL2)
