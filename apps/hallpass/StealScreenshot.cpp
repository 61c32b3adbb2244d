/*
 * Registers with the world, waits for a steal, counts down and requests a single screenshot. World
 * and window are held by reference and must outlive it.
 */
#include "StealScreenshot.h"

#include "gameplay/StealBehaviour.h"

#include <Engine/Platform/SdlBackend.h>

namespace HallPass {

StealScreenshot::StealScreenshot(Engine::World& world, Engine::SdlBackend& window, std::string file)
    : _world(world), _window(window), _file(std::move(file)) {
    _world.AddSystem(Engine::FramePhase::Camera, *this, 100);
}

StealScreenshot::~StealScreenshot() { _world.RemoveSystem(*this); }

void StealScreenshot::Run(Engine::World& world, Engine::FramePhase, float) {
    if (_framesLeft == -2)
        return;
    if (_framesLeft == -1) {
        const auto* steal = world.FindObjectOfType<Game::Components::StealBehaviour>();
        if (steal && steal->IsStealing())
            _framesLeft = FramesIntoSteal;
        return;
    }
    // Set to 10 on the frame that sees the steal, the count reaches 0 ten runs later.
    if (--_framesLeft > 0)
        return;
    _window.RequestScreenshot(_file);
    _framesLeft = -2;
}

} // namespace HallPass
