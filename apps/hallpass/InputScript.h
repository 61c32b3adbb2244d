#pragma once
// Input scripts: touches replayed at given frames through the input path.
//
// One event per line: FRAME FINGER PHASE X Y
//   FRAME   the frame the event arrives in (the first frame is 1)
//   FINGER  finger id, 0 and up (finger 0 is the mouse on desktop)
//   PHASE   down | move | up | cancel
//   X Y     pixels from the lower-left corner of the screen; a value ending in
//           '%' is a share of the screen's width (X) or height (Y)
// Blank lines and lines starting with '#' are ignored. Frames must not go back.

#include "InputScriptParser.h"

#include <Engine/Core/Math.h>
#include <Engine/Core/World.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace HallPass {

// Plays a script into a world, in the input phase before the input is read.
class InputScriptPlayer final : public Engine::WorldSystem {
public:
    InputScriptPlayer(Engine::World& world, std::vector<ScriptEvent> events);
    ~InputScriptPlayer() override;
    void Run(Engine::World& world, Engine::FramePhase phase, float deltaTime) override;
    bool Finished() const { return _next >= _events.size(); }

private:
    static void PlayRecorded(Engine::World& world, const ScriptEvent& e);
    Engine::World& _world;
    std::vector<ScriptEvent> _events;
    std::size_t _next = 0;
};

} // namespace HallPass
