hallpass_test(engine_audio_tests
  SOURCES
    audio/MixerTests.cpp
    audio/ClipTests.cpp
  LIBS engine_audio)
