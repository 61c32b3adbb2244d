#pragma once
// The game drawn offscreen (540 x 960 unless asked), as the screenshot tests start it: a
// fresh data folder below `out`, a pinned device id and seed, the GL driver kept
// loaded for the leak check, and the scenes booted.

#include "Boot.h"
#include "KeepLibrariesLoaded.h"
#include "services/AnalyticsManager.h"

#include <Engine/App/Application.h>
#include <Engine/Core/Random.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Platform/SdlBackend.h>
#include <filesystem>
#include <memory>
#include <string>

namespace TestSupport {

class OffscreenGame {
public:
    OffscreenGame(const std::filesystem::path& out, const std::string& dataFolder,
                  const HallPass::Options& options = {}, int width = 540, int height = 960)
        : _backend(MakeBackend(out, dataFolder)), sdl(_backend.get()),
          app(Config(width, height), std::move(_backend)) {
        ok = app.Initialize(error);
        if (!ok)
            return;
        KeepLibrariesLoaded(); // the GL driver's memory stays reachable for the leak check
        HallPass::Boot(app.GetWorld(), options);
    }
    ~OffscreenGame() {
        Engine::Platform::SetDeviceIdentifierOverride({});
        Game::Managers::AnalyticsManager::Shutdown();
    }

private:
    std::unique_ptr<Engine::SdlBackend> _backend; // handed to app

public:
    Engine::SdlBackend* sdl;
    Engine::Application app;
    bool ok = false;
    std::string error;

private:
    static std::unique_ptr<Engine::SdlBackend> MakeBackend(const std::filesystem::path& out,
                                                           const std::string& dataFolder) {
        std::filesystem::create_directories(out);
        const std::filesystem::path data = out / dataFolder;
        std::filesystem::remove_all(data);
        Engine::Platform::SetPersistentDataPath(data.string());
        Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("screenshot-device"); });
        Engine::Random::Seed(3);
        return std::make_unique<Engine::SdlBackend>();
    }
    static Engine::ApplicationConfig Config(int width, int height) {
        Engine::ApplicationConfig config;
        config.offscreen = true;
        config.width = width;
        config.height = height;
        return config;
    }
};

} // namespace TestSupport
