# Plays a level up to steady steering, for the benchmarks of gameplay frames.
add_library(bench_play_level STATIC ${CMAKE_CURRENT_LIST_DIR}/common/PlayLevel.cpp)
target_include_directories(bench_play_level PUBLIC ${CMAKE_CURRENT_LIST_DIR}/common)
target_link_libraries(bench_play_level PUBLIC hallpass_tools PRIVATE hallpass_warnings)

add_executable(bench_gameplay_frame ${CMAKE_CURRENT_LIST_DIR}/gameplay_frame.cpp)
target_link_libraries(bench_gameplay_frame PRIVATE bench_play_level bench_common benchmark::benchmark hallpass_warnings)
set_target_properties(bench_gameplay_frame PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# The benchmarks' level player must keep up with the game's start: a run whose cases report an
# error fails here (the figures themselves are not checked).
if(HALLPASS_BUILD_TESTS)
  add_test(NAME bench.GameplayFramesPlayTheirLevels
           COMMAND bash -c "out=$($<TARGET_FILE:bench_gameplay_frame> 2>&1) || exit 1; echo \"$out\" | grep -E '^BM_'; ! echo \"$out\" | grep -q 'ERROR OCCURRED'")
  set_tests_properties(bench.GameplayFramesPlayTheirLevels PROPERTIES ENVIRONMENT HALLPASS_CONTENT_DIR=${PROJECT_SOURCE_DIR}/content
                                                                    TIMEOUT 300)
endif()
