# The heap-allocation counter: replaces the global operator new and delete of
# the program that links it (the game, for its debug console's frame panel; the
# benchmarks, for allocations per iteration). An object library, so the
# replacement is always linked in, never left out of a static archive.
add_library(engine_allocation_counter OBJECT ${CMAKE_CURRENT_SOURCE_DIR}/src/Diagnostics/AllocationCounter.cpp)
target_include_directories(engine_allocation_counter PUBLIC ${ENGINE_INCLUDE})
target_link_libraries(engine_allocation_counter PRIVATE hallpass_warnings)
