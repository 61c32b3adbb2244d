# The bare SDL + GL start-up that bench/startup.sh measures the game against.
add_executable(bench_startup_floor ${CMAKE_CURRENT_LIST_DIR}/startup_floor.cpp)
target_link_libraries(bench_startup_floor PRIVATE Dep::SDL2 Dep::GL)
