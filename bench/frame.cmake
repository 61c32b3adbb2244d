add_executable(bench_frame ${CMAKE_CURRENT_LIST_DIR}/frame_step.cpp)
target_link_libraries(bench_frame PRIVATE engine_core bench_common benchmark::benchmark hallpass_warnings)
set_target_properties(bench_frame PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
