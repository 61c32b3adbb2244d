#include "InputScript.h"

#include "TouchDriver.h"

#include <Engine/Core/NumberText.h>
#include <Engine/Core/Time.h>
#include <Engine/Platform/Platform.h>

#include <charconv>
#include <sstream>

namespace HallPass {
namespace {

bool ParseCoordinate(const std::string& token, float& value, bool& percent) {
    std::string t = token;
    percent = !t.empty() && t.back() == '%';
    if (percent)
        t.pop_back();
    return Engine::ParseNumber(t, value);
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
            return fail("position must be two numbers (pixels, or a share ending in %), got \"" + x + " " + y + "\"");
        if (e.frame < lastFrame)
            return fail("frame " + frame + " comes before the previous line's frame " + std::to_string(lastFrame));
        lastFrame = e.frame;
        events.push_back(e);
    }
    return events;
}

InputScriptPlayer::InputScriptPlayer(Engine::World& world, std::vector<ScriptEvent> events)
    : _world(world), _events(std::move(events)) {
    // Before the input system (order 0) turns the queued events into the frame's touches.
    _world.AddSystem(Engine::FramePhase::Input, *this, -100);
}

InputScriptPlayer::~InputScriptPlayer() { _world.RemoveSystem(*this); }

void InputScriptPlayer::Run(Engine::World& world, Engine::FramePhase, float) {
    TouchDriver driver(world);
    const std::uint64_t frame = Engine::Time::FrameCount();
    while (_next < _events.size() && _events[_next].frame <= frame) {
        const ScriptEvent& e = _events[_next++];
        const Engine::Vector2 p{e.xPercent ? e.x * 0.01f * static_cast<float>(Engine::Screen::Width()) : e.x,
                                e.yPercent ? e.y * 0.01f * static_cast<float>(Engine::Screen::Height()) : e.y};
        switch (e.phase) {
        case ScriptEvent::Phase::Down:
            driver.Down(e.finger, p);
            break;
        case ScriptEvent::Phase::Move:
            driver.Move(e.finger, p);
            break;
        case ScriptEvent::Phase::Up:
            driver.Up(e.finger, p);
            break;
        case ScriptEvent::Phase::Cancel:
            driver.Cancel(e.finger);
            break;
        }
    }
}

} // namespace HallPass
