# Every third-party library, found once. Each is wrapped in a target named
# Dep::<Name> so that modules link one name whatever the package provides.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)

find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
# Debian's BulletConfig.cmake points at a library it does not ship; CMake's
# own module finds the real ones.
find_package(Bullet MODULE REQUIRED)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_package(Threads REQUIRED)

add_library(Dep::glm INTERFACE IMPORTED)
target_link_libraries(Dep::glm INTERFACE glm::glm)
target_compile_definitions(Dep::glm INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

add_library(Dep::json INTERFACE IMPORTED)
target_link_libraries(Dep::json INTERFACE nlohmann_json::nlohmann_json)

add_library(Dep::SDL2 INTERFACE IMPORTED)
target_link_libraries(Dep::SDL2 INTERFACE SDL2::SDL2)

add_library(Dep::GL INTERFACE IMPORTED)
target_link_libraries(Dep::GL INTERFACE OpenGL::OpenGL OpenGL::EGL)
target_compile_definitions(Dep::GL INTERFACE GL_GLEXT_PROTOTYPES)

add_library(Dep::Bullet INTERFACE IMPORTED)
target_include_directories(Dep::Bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(Dep::Bullet INTERFACE ${BULLET_LIBRARIES})

add_library(Dep::imgui INTERFACE IMPORTED)
target_link_libraries(Dep::imgui INTERFACE PkgConfig::IMGUI)

add_library(Dep::stb INTERFACE IMPORTED)
target_link_libraries(Dep::stb INTERFACE PkgConfig::STB)

if(HALLPASS_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(HALLPASS_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
