hallpass_test(engine_input_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/input/InputTests.cpp
  LIBS engine_input)
