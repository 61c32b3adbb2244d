#pragma once
// The one place that includes the coroutine header: toolchains that only ship
// <experimental/coroutine> (an older libc++, e.g. a browser toolchain) build too.

#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace Engine::co
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace Engine::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace Engine::co
#else
#error "No coroutine support in this toolchain"
#endif
