hallpass_test(engine_cameras_tests
  SOURCES
    cameras/CameraTests.cpp
  LIBS engine_cameras)
