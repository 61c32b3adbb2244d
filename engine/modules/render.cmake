# Drawing: the only module that talks to OpenGL. Meshes, materials, mesh
# renderers, the UI pass, text (stb_truetype), the post pass and screenshots
# (stb_image_write). Only the window and offscreen back ends create the renderer.
set(RENDER_SRC ${CMAKE_CURRENT_LIST_DIR}/../src/Render)
hallpass_module(engine_render
  SOURCES
    ${RENDER_SRC}/Mesh.cpp
    ${RENDER_SRC}/Primitives.cpp
    ${RENDER_SRC}/Material.cpp
    ${RENDER_SRC}/MeshRenderer.cpp
    ${RENDER_SRC}/Sprites.cpp
    ${RENDER_SRC}/SoftwareSnapshot.cpp
    ${RENDER_SRC}/Font.cpp
    ${RENDER_SRC}/DistanceField.cpp
    ${RENDER_SRC}/GlUtil.cpp
    ${RENDER_SRC}/ProgramCache.cpp
    ${RENDER_SRC}/Renderer.cpp
    ${RENDER_SRC}/StaticBatching.cpp
  PUBLIC_DEPS engine_core engine_ui
  PRIVATE_DEPS Dep::GL Dep::stb Threads::Threads)
