#include <Engine/App/Application.h>
#include <Engine/Core/Log.h>
#include <Engine/Platform/Platform.h>

namespace Engine {
namespace {

class HeadlessBackend final : public PlatformBackend {
public:
    bool Initialize(const ApplicationConfig& config, World& world, std::string&) override {
        // A virtual screen the size of the window it stands for; no density reported.
        Screen::Set(config.width, config.height, 0.f);
        world.SetDeterministicClock(true);
        return true;
    }
    bool PumpEvents(World&) override { return true; }
    void Present(World&) override {}
    float WaitForNextFrame(int) override { return 1.f / 30.f; }
    bool IsHeadless() const override { return true; }
};

} // namespace

std::unique_ptr<PlatformBackend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

Application::Application(ApplicationConfig config, std::unique_ptr<PlatformBackend> backend)
    : _config(std::move(config)), _backend(std::move(backend)), _world(std::make_unique<World>()) {
    Time::SetTargetFrameRate(_config.targetFrameRate);
}

Application::~Application() {
    _world.reset();
    if (_backend)
        _backend->Shutdown();
}

bool Application::Initialize(std::string& error) { return _backend->Initialize(_config, *_world, error); }

void Application::Quit(int exitStatus) {
    _quit = true;
    _exitStatus = exitStatus;
}

int Application::Run(const std::function<bool(World&)>& shouldQuit) {
    std::int64_t frames = 0;
    float dt = 1.f / static_cast<float>(_config.targetFrameRate > 0 ? _config.targetFrameRate : 30);
    while (!_quit) {
        if (!_backend->PumpEvents(*_world))
            break;
        _world->Step(dt);
        _backend->Present(*_world);
        ++frames;
        if (_config.frames > 0 && frames >= _config.frames)
            break;
        if (shouldQuit && shouldQuit(*_world))
            break;
        if (!_config.unpaced)
            dt = _backend->WaitForNextFrame(Time::TargetFrameRate());
    }
    return _exitStatus;
}

} // namespace Engine
