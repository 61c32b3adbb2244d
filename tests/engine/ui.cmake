hallpass_test(engine_ui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ui/RectTransformTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/EventSystemTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/GridLayoutTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/UISystemTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/ParticleBurstTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/ImGuiLayerTests.cpp
  LIBS engine_ui Dep::imgui)
