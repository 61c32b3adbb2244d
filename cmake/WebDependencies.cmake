# The web build's libraries, as the same Dep::<Name> targets the desktop build links. They come
# from build/web-deps/prefix, built by scripts/build-web-deps.sh from Debian's source packages
# (SDL2, Bullet, Dear ImGui) and the system's header-only packages (glm, nlohmann-json, stb).
set(HALLPASS_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "prefix of the web build's libraries")
if(NOT EXISTS "${HALLPASS_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${HALLPASS_WEB_DEPS}: run scripts/build-web-deps.sh first")
endif()
set(web_include "${HALLPASS_WEB_DEPS}/include")
set(web_lib "${HALLPASS_WEB_DEPS}/lib")

add_library(Dep::glm INTERFACE IMPORTED)
target_include_directories(Dep::glm SYSTEM INTERFACE ${web_include})
target_compile_definitions(Dep::glm INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

add_library(Dep::json INTERFACE IMPORTED)
target_include_directories(Dep::json SYSTEM INTERFACE ${web_include})

add_library(Dep::SDL2 INTERFACE IMPORTED)
target_include_directories(Dep::SDL2 SYSTEM INTERFACE ${web_include}/SDL2)
target_link_libraries(Dep::SDL2 INTERFACE ${web_lib}/libSDL2.a)
# SDL's web audio calls these page functions, which emscripten only includes when asked.
# (The list is in a file: its names begin with "$", which the build tools would expand.)
target_link_options(Dep::SDL2 INTERFACE
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/page-functions.json")

# WebGL 2 through emscripten's GLES 3 headers and library.
add_library(Dep::GL INTERFACE IMPORTED)
target_link_options(Dep::GL INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

add_library(Dep::Bullet INTERFACE IMPORTED)
target_include_directories(Dep::Bullet SYSTEM INTERFACE ${web_include}/bullet)
target_link_libraries(Dep::Bullet INTERFACE ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a
  ${web_lib}/libLinearMath.a)

add_library(Dep::imgui INTERFACE IMPORTED)
target_include_directories(Dep::imgui SYSTEM INTERFACE ${web_include}/imgui)
target_compile_definitions(Dep::imgui INTERFACE IMGUI_IMPL_OPENGL_ES3)
target_link_libraries(Dep::imgui INTERFACE ${web_lib}/libimgui.a)

# Debian's stb is headers plus a native library; the web build compiles the implementations itself.
add_library(hallpass_stb_impl STATIC ${PROJECT_SOURCE_DIR}/cmake/web/StbImplementation.c)
target_include_directories(hallpass_stb_impl SYSTEM PUBLIC ${web_include}/stb)
add_library(Dep::stb ALIAS hallpass_stb_impl)

add_library(Threads::Threads INTERFACE IMPORTED)

# Coroutine resumption needs WebAssembly tail calls (symmetric transfer); browsers of today have them.
# Only those: this toolchain's optional tail calls are unsound. A by-value argument is copied into
# the caller's stack frame, the frame is released, and the callee's frame is laid over the copy,
# which the callee then overwrites before reading it (a Ref handed on by value arrived as another
# object's address, and the page crashed with "memory access out of bounds"). tests/web checks it.
add_compile_options(-mtail-call -fno-optimize-sibling-calls)
add_link_options(-mtail-call)
