# Warnings for our own code; third-party headers are included as SYSTEM.
add_library(hallpass_warnings INTERFACE)
target_compile_options(hallpass_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers
  # A local that hides another local: GCC and clang name the same check differently.
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local>)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 misreads `"text" + std::string(...)` in optimised builds as an overlapping copy (a
  # compiler fault); the check is left to the debug and clang builds.
  target_compile_options(hallpass_warnings INTERFACE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()
if(HALLPASS_WERROR)
  target_compile_options(hallpass_warnings INTERFACE -Werror)
endif()

if(HALLPASS_SANITIZE)
  # -O1: the sanitizers' usual setting, quick to build and run with readable stacks.
  add_compile_options(-O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# hallpass_module(<name> [PUBLIC_DEPS ...] [PRIVATE_DEPS ...] SOURCES ...)
# A static library of our own with the project's warnings.
function(hallpass_module name)
  cmake_parse_arguments(M "" "" "SOURCES;PUBLIC_DEPS;PRIVATE_DEPS;INCLUDE_DIRS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_link_libraries(${name} PUBLIC ${M_PUBLIC_DEPS} PRIVATE ${M_PRIVATE_DEPS} hallpass_warnings)
  if(M_INCLUDE_DIRS)
    target_include_directories(${name} PUBLIC ${M_INCLUDE_DIRS})
  endif()
endfunction()
