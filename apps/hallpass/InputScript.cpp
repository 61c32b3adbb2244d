#include "InputScript.h"

#include "TouchDriver.h"

#include <Engine/Core/Time.h>
#include <Engine/Platform/Platform.h>


namespace HallPass {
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
