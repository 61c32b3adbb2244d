hallpass_test(engine_storage_tests
  SOURCES
    storage/SafeFileTests.cpp
    storage/PreferencesTests.cpp
    storage/ResourcesTests.cpp
    storage/RemoteConfigTests.cpp
    storage/JsonLimitsTests.cpp
  LIBS engine_storage)
