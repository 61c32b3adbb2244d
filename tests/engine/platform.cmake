hallpass_test(engine_platform_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/WindowFitTests.cpp
  LIBS engine_platform)
