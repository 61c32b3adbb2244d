/*
 * Feeds a parsed script into the world's input as the frames come up. Each Run moves a cursor over
 * the events that are due: plain touches go through a TouchDriver with shares of the screen turned
 * into pixels, and a recording's raw events go straight to the input system. The cursor never goes
 * back, so the events must be in frame order, as ParseInputScript leaves them.
 */
#include "InputScript.h"

#include "TouchDriver.h"

#include <Engine/Core/Time.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>

namespace HallPass {
InputScriptPlayer::InputScriptPlayer(Engine::World& world, std::vector<ScriptEvent> events)
    : _world(world), _events(std::move(events)) {
    // Before the input system (order 0) turns the queued events into the frame's touches.
    _world.AddSystem(Engine::FramePhase::Input, *this, -100);
}

// The world was handed a reference to this object, so it must outlive the player.
InputScriptPlayer::~InputScriptPlayer() {
    _world.RemoveSystem(*this);
}

void InputScriptPlayer::PlayRecorded(Engine::World& world, const ScriptEvent& e) {
    auto& input = Engine::InputSystem::Of(world);
    using K = ScriptEvent::Kind;
    const Engine::Vector2 p{e.x, e.y};
    switch (e.kind) {
    case K::RawTouch:
        if (e.phase == ScriptEvent::Phase::Down)
            input.FingerDown(e.finger, p);
        else if (e.phase == ScriptEvent::Phase::Move)
            input.FingerMove(e.finger, p);
        else if (e.phase == ScriptEvent::Phase::Up)
            input.FingerUp(e.finger, p);
        else
            input.FingerCancel(e.finger);
        break;
    case K::MouseMove:
        input.MouseMove(p);
        break;
    case K::MouseButton:
        // The parser stores the button as 0 left, 1 right, 2 middle; the cast needs the engine's
        // enum to keep that order.
        input.MouseButtonEvent(static_cast<Engine::MouseButton>(e.finger), e.down);
        break;
    case K::Wheel:
        // Here p holds wheel steps, not a position.
        input.MouseWheel(p);
        break;
    case K::Key:
        input.KeyEvent(static_cast<Engine::Key>(e.finger), e.down, static_cast<std::uint8_t>(e.modifiers));
        break;
    case K::Text:
        input.TextInput(e.text);
        break;
    default: // time steps are the frame loop's (see Recording.h)
        break;
    }
}

void InputScriptPlayer::Run(Engine::World& world, Engine::FramePhase, float) {
    TouchDriver driver(world);
    const std::uint64_t frame = Engine::Time::FrameCount();
    // An event whose frame has already passed still plays, at the next Run, rather than being
    // dropped; events of one frame play in script order.
    while (_next < _events.size() && _events[_next].frame <= frame) {
        const ScriptEvent& e = _events[_next++];
        if (e.kind != ScriptEvent::Kind::Touch) {
            PlayRecorded(world, e);
            continue;
        }
        // Shares are worked out when the event plays, from the screen size of that moment: 50% of
        // a width of 800 is 400.
        const Engine::Vector2 p{e.xPercent ? e.x * 0.01f * static_cast<float>(Engine::Screen::Width()) : e.x,
                                e.yPercent ? e.y * 0.01f * static_cast<float>(Engine::Screen::Height())
                                           : e.y};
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
