# Storage: crash-safe files, the preferences store, resources by path, and the
# remote-configuration seam. The engine's one user of nlohmann-json.
hallpass_module(engine_storage
  SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/src/Storage/SafeFile.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/Storage/JsonLimits.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/Storage/Preferences.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/Storage/Resources.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/src/Sdk/RemoteConfig.cpp
  PUBLIC_DEPS engine_core
  PRIVATE_DEPS Dep::json)
