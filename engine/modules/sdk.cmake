# The SDK seams (advertisements, analytics, attribution, social) with their
# desktop back ends, which send nothing and record every call.
hallpass_module(engine_sdk
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../src/Sdk/SdkLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../src/Sdk/AdMediation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../src/Sdk/DesktopSdks.cpp
  PUBLIC_DEPS engine_core
  PRIVATE_DEPS Dep::json)
