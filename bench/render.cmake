# One drawn frame at 1080 × 1920 on this machine's software GL (offscreen).
# Rerun: cmake --build build/release --target bench_render_frame && build/release/bench/bench_render_frame
add_executable(bench_render_frame ${CMAKE_CURRENT_LIST_DIR}/render_frame.cpp)
target_link_libraries(bench_render_frame PRIVATE engine_platform engine_render engine_ui benchmark::benchmark bench_common
                      hallpass_warnings)
