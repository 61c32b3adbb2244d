# The haptics seam: the device interface and the null device. SDL's rumble
# device lives in the platform module.
hallpass_module(engine_haptics
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/src/Sdk/Haptics.cpp
  PUBLIC_DEPS engine_core)
