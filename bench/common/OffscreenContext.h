#pragma once
// A world drawn into an offscreen GL context of 1080 × 1920 (SDL's offscreen
// driver), for the drawing benchmarks. A frame is input, the world's step with
// its draw phase, the swap, and a glFinish, so that a software rasteriser's work
// is inside the timing.

#include <Engine/App/Application.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/SdlBackend.h>
#include <Engine/Render/Renderer.h>
#include <memory>
#include <string>

namespace Bench {

struct OffscreenContext {
    std::unique_ptr<Engine::SdlBackend> backend = std::make_unique<Engine::SdlBackend>();
    std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
    Engine::Render::Renderer* renderer = nullptr; // null when no context could be made (see `error`)
    std::string error;

    OffscreenContext() {
        Engine::ApplicationConfig config;
        config.offscreen = true;
        config.width = 1080;
        config.height = 1920;
        if (backend->Initialize(config, *world, error))
            renderer = Engine::Render::Renderer::Of(*world);
    }
    ~OffscreenContext() {
        world.reset(); // the renderer's GL objects go while the context lives
        backend.reset();
    }
    void Frame() {
        backend->PumpEvents(*world);
        world->Step(1.f / 30.f);
        backend->Present(*world);
        renderer->Finish();
    }
};

} // namespace Bench
