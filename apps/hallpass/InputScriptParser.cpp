#include "InputScriptParser.h"

#include <Engine/Core/NumberText.h>

#include <charconv>
#include <cmath>
#include <sstream>

namespace HallPass {
namespace {

// A finite number, in pixels or (ending in '%') a share of the screen, not far
// off the screen: "nan", "inf" and 1e30 would leave the touch nowhere.
bool ParseCoordinate(const std::string& token, float& value, bool& percent) {
    std::string t = token;
    percent = !t.empty() && t.back() == '%';
    if (percent)
        t.pop_back();
    if (!Engine::ParseNumber(t, value) || !std::isfinite(value))
        return false;
    return percent ? value >= ScriptLimits::LowestPercent && value <= ScriptLimits::HighestPercent
                   : value >= ScriptLimits::LowestPixel && value <= ScriptLimits::HighestPixel;
}

} // namespace

std::optional<std::vector<ScriptEvent>> ParseInputScript(const std::string& text, std::string& error) {
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::uint64_t lastFrame = 1;
    while (std::getline(in, line)) {
        ++number;
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::istringstream fields(line);
        std::string frame, finger, phase, x, y, extra;
        fields >> frame >> finger >> phase >> x >> y;
        auto fail = [&](const std::string& what) {
            error = std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        if (y.empty())
            return fail("expected FRAME FINGER PHASE X Y, got \"" + line + "\"");
        if (fields >> extra)
            return fail("unexpected \"" + extra + "\" after the position");
        ScriptEvent e;
        {
            auto [p, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), e.frame);
            if (ec != std::errc() || p != frame.data() + frame.size() || e.frame == 0)
                return fail("frame must be a whole number of 1 or more, got \"" + frame + "\"");
        }
        {
            auto [p, ec] = std::from_chars(finger.data(), finger.data() + finger.size(), e.finger);
            if (ec != std::errc() || p != finger.data() + finger.size() || e.finger < 0)
                return fail("finger must be a whole number of 0 or more, got \"" + finger + "\"");
        }
        if (phase == "down")
            e.phase = ScriptEvent::Phase::Down;
        else if (phase == "move")
            e.phase = ScriptEvent::Phase::Move;
        else if (phase == "up")
            e.phase = ScriptEvent::Phase::Up;
        else if (phase == "cancel")
            e.phase = ScriptEvent::Phase::Cancel;
        else
            return fail("phase must be down, move, up or cancel, got \"" + phase + "\"");
        if (!ParseCoordinate(x, e.x, e.xPercent) || !ParseCoordinate(y, e.y, e.yPercent))
            return fail("position must be two numbers on or near the screen (pixels from " +
                        std::to_string(int(ScriptLimits::LowestPixel)) + " to " +
                        std::to_string(int(ScriptLimits::HighestPixel)) + ", or a share ending in % from " +
                        std::to_string(int(ScriptLimits::LowestPercent)) + " to " +
                        std::to_string(int(ScriptLimits::HighestPercent)) + "), got \"" + x + " " + y + "\"");
        if (e.frame < lastFrame)
            return fail("frame " + frame + " comes before the previous line's frame " + std::to_string(lastFrame));
        lastFrame = e.frame;
        events.push_back(e);
    }
    return events;
}

} // namespace HallPass
