#pragma once
// The input-script format (see InputScript.h for the player), parsed with no
// engine at all so that tools and the fuzzer can take it alone.
//
// One event per line: FRAME FINGER PHASE X Y. Coordinates are finite and near
// the screen (ScriptLimits): a touch far off it would steer nowhere.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace HallPass {

struct ScriptLimits {
    static constexpr float LowestPixel = -16384.f; // one largest window off either side
    static constexpr float HighestPixel = 32768.f;
    static constexpr float LowestPercent = -100.f; // one screen off either side
    static constexpr float HighestPercent = 200.f;
};

struct ScriptEvent {
    enum class Phase { Down, Move, Up, Cancel };
    std::uint64_t frame = 1;
    int finger = 0;
    Phase phase = Phase::Down;
    float x = 0.f, y = 0.f;
    bool xPercent = false, yPercent = false;
};

// Parses a script; on failure returns nothing and sets `error` to "LINE: what".
std::optional<std::vector<ScriptEvent>> ParseInputScript(const std::string& text, std::string& error);

} // namespace HallPass
