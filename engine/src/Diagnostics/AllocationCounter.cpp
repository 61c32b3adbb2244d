/*
 * Replaces the global operator new and delete so that heap requests made through them can be
 * counted per thread. Each new form goes through one of two helpers that bump a thread-local
 * counter and then take memory from the C heap, and each delete form hands the pointer to free. In
 * builds with the sanitizers tested below, the replacements are left out and the counter stays at
 * zero, so check Counting() before trusting a count.
 */
#include <Engine/Diagnostics/AllocationCounter.h>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define HALLPASS_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define HALLPASS_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef HALLPASS_COUNT_ALLOCATIONS
#define HALLPASS_COUNT_ALLOCATIONS 1
#endif

namespace {
// Per thread, so counting needs no lock. The constant initializer matters because operator new may
// run before other initialization has happened.
thread_local std::uint64_t t_allocations = 0;
}

namespace Engine::AllocationCounter {

bool Counting() {
    return HALLPASS_COUNT_ALLOCATIONS != 0;
}

std::uint64_t ThreadAllocations() {
    return t_allocations;
}

} // namespace Engine::AllocationCounter

#if HALLPASS_COUNT_ALLOCATIONS
namespace {

// Counts the request before trying it, so a failed allocation counts too, and a free never
// subtracts. Size 0 becomes 1 because malloc(0) may return null, which OrThrow would take for
// failure.
void* Allocate(std::size_t size) noexcept {
    ++t_allocations;
    return std::malloc(size ? size : 1);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
    ++t_allocations;
    const std::size_t a = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: size 20 with alignment
    // 16 gives 35 / 16 * 16 = 32. Size 0 rounds to 0 and is replaced by one full alignment unit.
    const std::size_t rounded = (size + a - 1) / a * a;
    return std::aligned_alloc(a, rounded ? rounded : a);
}

void* OrThrow(void* p) {
    if (!p)
        throw std::bad_alloc();
    return p;
}

} // namespace

void* operator new(std::size_t size) {
    return OrThrow(Allocate(size));
}
void* operator new[](std::size_t size) {
    return OrThrow(Allocate(size));
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return OrThrow(AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return OrThrow(AllocateAligned(size, alignment));
}
// The nothrow forms skip OrThrow, so the caller gets null on failure.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released with plain free, so the aligned forms need no separate
// path.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
#endif
