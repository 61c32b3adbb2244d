#pragma once
// Counts heap allocations made through operator new in this process, so a
// benchmark can report allocations per iteration. Linking AllocationCounter.cpp
// replaces the global operator new and delete.

#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

// Allocations made while it lived.
class AllocationScope {
public:
    AllocationScope() : _start(AllocationCount()) {}
    std::uint64_t Count() const { return AllocationCount() - _start; }

private:
    std::uint64_t _start;
};

} // namespace Bench
