// The web build's code generation: an argument passed by value must arrive as it was sent when
// the call is the caller's last act. Built with the game's web compile options and run with node
// by scripts/test-web.sh. A toolchain that turns such calls into tail calls releases the caller's
// stack frame (where the argument's copy lives) before the callee lays its own frame over it: the
// game then read a Ref handed on by value as another object's address and crashed.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

// The shape of an object handle: a pointer and a slot id, trivially copyable, passed by value.
struct Handle {
    const void* ptr;
    std::uint32_t index;
    std::uint32_t generation;
};

// Outside an anonymous namespace and not inlined: the optimiser must keep the calls and their
// by-value signatures as they are written, as it does across the game's translation units.
extern Handle g_sent;
Handle g_sent{};
const int g_object = 0;

inline bool Same(const Handle& a, const Handle& b) {
    return a.ptr == b.ptr && a.index == b.index && a.generation == b.generation;
}

// Uses stack of its own before it looks at the argument, as a function that builds a tween does.
__attribute__((noinline)) void Scribble(char* bytes, std::size_t size) {
    std::memset(bytes, 0x5A, size);
    asm volatile("" : : "r"(bytes) : "memory");
}
__attribute__((noinline)) bool Arrived(Handle handle) {
    char scratch[256];
    Scribble(scratch, sizeof scratch);
    return Same(handle, g_sent);
}

// A plain function that hands its argument on as its last act.
__attribute__((noinline)) bool HandOn(const Handle* handle) {
    return Arrived(*handle);
}

// A stored callback whose capture is handed on by value, as a tween's completion callback does.
__attribute__((noinline)) bool CallStored(const std::function<bool()>& callback) {
    return callback();
}

int main(int argc, char**) {
    // Known only at run time, so that nothing is folded into constants.
    g_sent = Handle{&g_object, 7u + static_cast<std::uint32_t>(argc), 9u};
    struct Case {
        const char* name;
        bool (*run)();
    };
    static const Case cases[] = {
        {"a function's last call", [] { return HandOn(&g_sent); }},
        {"a callback's last call",
         [] {
             const Handle captured = g_sent;
             return CallStored([captured] { return Arrived(captured); });
         }},
    };
    int failed = 0;
    for (const Case& c : cases) {
        const bool ok = c.run();
        std::printf("%s: by-value argument in %s\n", ok ? "intact" : "OVERWRITTEN", c.name);
        failed += ok ? 0 : 1;
    }
    return failed == 0 ? 0 : 1;
}
