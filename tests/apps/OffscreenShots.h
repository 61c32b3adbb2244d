#pragma once
// An offscreen 540 × 960 game for the screenshot tests: a fresh data folder
// below the screenshot folder, a fixed device and seed, and the application
// initialised (the GL driver kept loaded for the leak check). Booting is left
// to the test, which may set options first.

#include "KeepLibrariesLoaded.h"

#include <Engine/App/Application.h>
#include <Engine/Core/Random.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Platform/SdlBackend.h>

#include <filesystem>
#include <memory>
#include <string>

#ifndef HALLPASS_SCREENSHOT_DIR
#define HALLPASS_SCREENSHOT_DIR "screenshots"
#endif

namespace TestSupport {

struct OffscreenShots {
    explicit OffscreenShots(const std::string& dataFolder, unsigned seed = 3) : out(HALLPASS_SCREENSHOT_DIR) {
        std::filesystem::create_directories(out);
        const std::filesystem::path data = out / dataFolder;
        std::filesystem::remove_all(data);
        Engine::Platform::SetPersistentDataPath(data.string());
        Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("screenshot-device"); });
        Engine::Random::Seed(seed);
        Engine::ApplicationConfig config;
        config.offscreen = true;
        config.width = 540;
        config.height = 960;
        auto backend = std::make_unique<Engine::SdlBackend>();
        sdl = backend.get();
        app = std::make_unique<Engine::Application>(config, std::move(backend));
    }
    ~OffscreenShots() { Engine::Platform::SetDeviceIdentifierOverride({}); }
    bool Initialize(std::string& error) {
        if (!app->Initialize(error))
            return false;
        KeepLibrariesLoaded();
        return true;
    }
    // A picture's path in the screenshot folder, any stale one removed.
    std::string Fresh(const std::string& file) const {
        std::filesystem::remove(out / file);
        return (out / file).string();
    }

    std::filesystem::path out;
    Engine::SdlBackend* sdl = nullptr;
    std::unique_ptr<Engine::Application> app;
};

} // namespace TestSupport
