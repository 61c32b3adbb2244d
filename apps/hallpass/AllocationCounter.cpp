// Counts the heap allocations of the game's main thread for the debug
// console's frame panel: a thread-local increment inside operator new, which
// costs the game nothing it would notice, console open or not. Sanitizer
// builds keep their own operator new and count nothing.

#include "debug/FramePanel.h"

#include <cstdint>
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

#if HALLPASS_COUNT_ALLOCATIONS
namespace {

thread_local std::uint64_t t_allocations = 0;

std::uint64_t Allocations() {
    return t_allocations;
}

const bool s_registered = [] {
    Game::Debug::FramePanel::SetAllocationCounter(&Allocations);
    return true;
}();

void* Allocate(std::size_t size) {
    ++t_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++t_allocations;
    const std::size_t a = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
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
#endif
