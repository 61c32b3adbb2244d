#pragma once
// --steal-screenshot: asks the window for a screenshot a fixed number of frames
// after the first steal of the run begins, so that a mid-steal frame can be
// taken whatever the pace of the run (offscreen frames last as long as the
// drawing takes, so frame numbers alone do not land in a steal).

#include <Engine/Core/World.h>

#include <string>

namespace Engine {
class SdlBackend;
}

namespace HallPass {

class StealScreenshot final : public Engine::WorldSystem {
public:
    // Frames between the steal's start and the shot: the hand has reached the item.
    static constexpr int FramesIntoSteal = 10;

    StealScreenshot(Engine::World& world, Engine::SdlBackend& window, std::string file);
    ~StealScreenshot() override;
    void Run(Engine::World& world, Engine::FramePhase phase, float deltaTime) override;

private:
    Engine::World& _world;
    Engine::SdlBackend& _window;
    std::string _file;
    int _framesLeft = -1; // counting down once the steal began; -1 before, -2 once taken
};

} // namespace HallPass
