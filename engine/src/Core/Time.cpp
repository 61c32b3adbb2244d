/*
 * Holds the shared clock state and measures real seconds from the first real-time query, or
 * returns unscaled frame time in deterministic mode.
 */
#include <Engine/Core/Time.h>
#include <chrono>

namespace Engine {

Time::State Time::s{};

float Time::RealtimeSinceStartup() {
    if (s.deterministicRealtime)
        return static_cast<float>(s.unscaledTime);
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}

} // namespace Engine
