# One drawn frame at 1080 × 1920 on this machine's software GL (offscreen).
# Rerun: cmake --build build/release --target bench_render_frame && build/release/bench/bench_render_frame
add_executable(bench_render_frame ${CMAKE_CURRENT_LIST_DIR}/render_frame.cpp)
target_link_libraries(bench_render_frame PRIVATE engine_platform engine_render engine_ui benchmark::benchmark bench_common
                      hallpass_warnings)

# The game's largest room drawn at 1080 × 1920, beside the 50-lit-cubes floor.
# Rerun: cmake --build build/release --target bench_room_frame && HALLPASS_CONTENT_DIR=content build/release/bench/bench_room_frame
add_executable(bench_room_frame ${CMAKE_CURRENT_LIST_DIR}/room_frame.cpp)
target_link_libraries(bench_room_frame PRIVATE bench_play_level engine_platform engine_render bench_common
                      benchmark::benchmark hallpass_warnings Dep::GL)

# The same frames of every room kind as PNG files, to compare the drawing before and after a change.
# Rerun: cmake --build build/release --target bench_room_shots && HALLPASS_CONTENT_DIR=content build/release/bench/bench_room_shots OUT_DIR
add_executable(bench_room_shots ${CMAKE_CURRENT_LIST_DIR}/room_shots.cpp)
target_link_libraries(bench_room_shots PRIVATE bench_play_level engine_platform engine_render hallpass_warnings)

# The classroom and the gym drawn with their static geometry merged and unmerged.
# Rerun: cmake --build build/release --target bench_room_batching && HALLPASS_CONTENT_DIR=content build/release/bench/bench_room_batching
add_executable(bench_room_batching ${CMAKE_CURRENT_LIST_DIR}/room_batching.cpp)
target_link_libraries(bench_room_batching PRIVATE bench_play_level engine_platform engine_render bench_common
                      benchmark::benchmark hallpass_warnings)
