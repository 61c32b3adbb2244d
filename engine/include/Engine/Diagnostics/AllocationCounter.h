#pragma once
// Counts the heap allocations made through operator new, per thread: a
// thread-local increment inside the replaced operator new, which costs a
// program nothing it would notice. Only a program that links
// engine_allocation_counter has it. Sanitizer builds keep their own operator
// new and count nothing.

#include <cstdint>

namespace Engine::AllocationCounter {

// Whether this build counts (false under the address and memory sanitizers).
bool Counting();
// Allocations made by the calling thread since it started; 0 when not counting.
std::uint64_t ThreadAllocations();

} // namespace Engine::AllocationCounter
