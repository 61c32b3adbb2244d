# One physics step of a room-sized world, engine beside a bare Bullet loop.
# The bare loop talks to Bullet directly, so this program links it too.
add_executable(bench_physics_step physics_step.cpp)
target_link_libraries(bench_physics_step PRIVATE engine_physics Dep::Bullet bench_common benchmark::benchmark
                                                 hallpass_warnings)
