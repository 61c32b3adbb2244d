#pragma once
// Heap allocations made through operator new on the benchmark's thread, so a
// benchmark can report allocations per iteration: the engine's shared counter
// (bench_common links engine_allocation_counter, which replaces the global
// operator new and delete).

#include <Engine/Diagnostics/AllocationCounter.h>
#include <cstdint>

namespace Bench {

inline std::uint64_t AllocationCount() {
    return Engine::AllocationCounter::ThreadAllocations();
}

// Allocations made while it lived.
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - _start; }

private:
    std::uint64_t _start;
};

} // namespace Bench
