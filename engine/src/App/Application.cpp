#include <Engine/App/Application.h>
#include <Engine/Core/Log.h>
#include <Engine/Platform/Platform.h>
#include <algorithm>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace Engine {
namespace {

class HeadlessBackend final : public PlatformBackend {
public:
    HeadlessBackend(std::function<float(std::uint64_t)> stepFor, float dpi)
        : _stepFor(std::move(stepFor)), _dpi(dpi) {}
    bool Initialize(const ApplicationConfig& config, World& world, std::string&) override {
        // A virtual screen the size of the window it stands for; no density reported unless given.
        Screen::Set(config.width, config.height, _dpi);
        world.SetDeterministicClock(true);
        return true;
    }
    bool PumpEvents(World&) override { return true; }
    void Present(World&) override {}
    float WaitForNextFrame(int) override { return _stepFor ? _stepFor(Time::FrameCount() + 1) : 1.f / 30.f; }
    bool IsHeadless() const override { return true; }

private:
    std::function<float(std::uint64_t)> _stepFor;
    float _dpi;
};

} // namespace

std::unique_ptr<PlatformBackend> MakeHeadlessBackend(std::function<float(std::uint64_t frame)> stepFor,
                                                     float dpi) {
    return std::make_unique<HeadlessBackend>(std::move(stepFor), dpi);
}

Application::Application(ApplicationConfig config, std::unique_ptr<PlatformBackend> backend)
    : _config(std::move(config)), _backend(std::move(backend)), _world(std::make_unique<World>()) {
    Time::SetTargetFrameRate(_config.targetFrameRate);
    _frameSeconds = 1.f / static_cast<float>(_config.targetFrameRate > 0 ? _config.targetFrameRate : 30);
}

Application::~Application() {
    _world.reset();
    if (_backend)
        _backend->Shutdown();
}

bool Application::Initialize(std::string& error) {
    return _backend->Initialize(_config, *_world, error);
}

void Application::Quit(int exitStatus) {
    _quit = true;
    _exitStatus = exitStatus;
}

bool Application::RunFrame(const std::function<bool(World&)>& shouldQuit) {
    if (_quit || Platform::QuitRequested() || !_backend->PumpEvents(*_world))
        return false;
    if (_backend->Suspended()) {
        // Paused where it stands: no step, no drawing; the next frame starts from here.
        _backend->WaitForNextFrame(Time::TargetFrameRate());
        _frameSeconds = 1.f / static_cast<float>(Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 30);
        return true;
    }
    _world->Step(_frameSeconds);
    _backend->Present(*_world);
    ++_framesRun;
    if (_config.frames > 0 && _framesRun >= _config.frames)
        return false;
    if (shouldQuit && shouldQuit(*_world))
        return false;
    if (!_config.unpaced)
        _frameSeconds = _backend->WaitForNextFrame(Time::TargetFrameRate());
    return true;
}

#if defined(__EMSCRIPTEN__)
namespace {

// The browser owns the loop: it calls back once per display refresh, and a frame
// runs whenever a 30 fps frame's time has passed.
struct BrowserLoop {
    Application* app;
    const std::function<bool(World&)>* shouldQuit;
    double next = 0.0;
};

void BrowserFrame(void* arg) {
    auto& loop = *static_cast<BrowserLoop*>(arg);
    const double now = emscripten_get_now() / 1000.0;
    const double period =
        1.0 / static_cast<double>(Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 30);
    if (loop.app->Backend().IsHeadless()) {
        // Headless in a page: frames run as fast as they can without starving the page.
        for (int i = 0; i < 30; ++i)
            if (!loop.app->RunFrame(*loop.shouldQuit))
                return loop.app->FinishBrowserRun();
        return;
    }
    if (now + 0.004 < loop.next)
        return;
    loop.next = std::max(loop.next + period, now);
    if (!loop.app->RunFrame(*loop.shouldQuit))
        loop.app->FinishBrowserRun();
}

} // namespace

void Application::FinishBrowserRun() {
    emscripten_cancel_main_loop();
    Log::Info("Run ended with status " + std::to_string(_exitStatus));
    EM_ASM(
        {
            if (Module.onRunEnded)
                Module.onRunEnded($0);
        },
        _exitStatus);
}

int Application::Run(const std::function<bool(World&)>& shouldQuit) {
    // Never returns: the page's main loop takes over, and main's locals stay alive for it.
    static BrowserLoop loop;
    loop = BrowserLoop{this, &shouldQuit, 0.0};
    emscripten_set_main_loop_arg(BrowserFrame, &loop, 0, 1);
    return _exitStatus;
}
#else
int Application::Run(const std::function<bool(World&)>& shouldQuit) {
    while (RunFrame(shouldQuit)) {
    }
    return _exitStatus;
}
#endif

} // namespace Engine
