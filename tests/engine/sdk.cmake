hallpass_test(engine_sdk_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sdk/SdkTests.cpp
  LIBS engine_sdk)
