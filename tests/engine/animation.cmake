hallpass_test(engine_animation_tests
  SOURCES
    animation/AnimatorTests.cpp
  LIBS engine_animation)
