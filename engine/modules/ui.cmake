# UI canvases: rectangles, images, texts, groups, masks, layout, hit testing,
# pointer events, and Dear ImGui panels. No GL here: the drawing module draws
# the canvases from UISystem's draw list and ImGui's plain vertex lists.
set(UI_SRC ${CMAKE_CURRENT_LIST_DIR}/../src/UI)
hallpass_module(engine_ui
  SOURCES
    ${UI_SRC}/UITweens.cpp
    ${UI_SRC}/ParticleBurst.cpp
    ${UI_SRC}/RectTransform.cpp
    ${UI_SRC}/RectTransformUtility.cpp
    ${UI_SRC}/Canvas.cpp
    ${UI_SRC}/Graphic.cpp
    ${UI_SRC}/CanvasGroup.cpp
    ${UI_SRC}/Mask.cpp
    ${UI_SRC}/LayoutGroup.cpp
    ${UI_SRC}/VerticalLayoutGroup.cpp
    ${UI_SRC}/GridLayoutGroup.cpp
    ${UI_SRC}/GraphicRaycaster.cpp
    ${UI_SRC}/EventSystem.cpp
    ${UI_SRC}/UISystem.cpp
    ${UI_SRC}/ImGuiLayer.cpp
  PUBLIC_DEPS engine_core engine_input
  PRIVATE_DEPS Dep::imgui)
