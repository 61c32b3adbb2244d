#pragma once
// Shared set-up of the fuzz targets: no log lines on standard error (the
// readers log what they refuse), and a failed property aborts with its text.

#include <Engine/Core/Log.h>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Fuzz {

inline void Quiet() {
    Engine::Log::SetStderrEnabled(false);
}

inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz property failed: %s\n", what);
        std::abort();
    }
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace Fuzz
