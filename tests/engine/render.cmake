# Drawing: mesh building without GL, and frames drawn in an offscreen GL
# context (SDL's offscreen driver on Mesa's software renderer; no display).
# The drawn frames are kept as PNG files under this build folder. The GL
# tests keep the driver libraries loaded to the end (KeepLibrariesLoaded.h)
# so that the leak checker of the sanitizer build sees their memory as theirs.
set(RENDER_TEST_OUT ${CMAKE_CURRENT_BINARY_DIR}/render_output)
file(MAKE_DIRECTORY ${RENDER_TEST_OUT})
hallpass_test(engine_render_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/render/PrimitivesTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/SoftwareSnapshotTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/DrawTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/SdlBackendTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/FontTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/ProgramCacheTests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/render/StaticBatchingTests.cpp
  LIBS engine_render engine_platform engine_ui Dep::stb Dep::imgui Dep::SDL2
  ENV "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
  TIMEOUT 180)
target_compile_definitions(engine_render_tests PRIVATE HALLPASS_RENDER_TEST_OUT="${RENDER_TEST_OUT}")
# The font is private to the drawing module; its layout is tested directly.
target_include_directories(engine_render_tests PRIVATE ${PROJECT_SOURCE_DIR}/engine/src)
target_link_libraries(engine_render_tests PRIVATE ${CMAKE_DL_LIBS}) # dlopen, to pin the driver libraries
