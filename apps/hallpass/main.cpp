// hallpass: the game, in a window or headless.

#include "Boot.h"
#include "Options.h"

#include <Engine/App/Application.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Random.h>
#include <Engine/Platform/Platform.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const HallPass::ParseResult parsed = HallPass::ParseOptions(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "hallpass: %s\n", parsed.error.c_str());
        return 2;
    }
    const HallPass::Options& options = parsed.options;
    if (options.help) {
        std::fputs(HallPass::UsageText().c_str(), stdout);
        return 0;
    }

    if (!options.logFile.empty()) {
        std::string error;
        auto sink = Engine::MakeFileLogSink(options.logFile, &error);
        if (!sink) {
            std::fprintf(stderr, "hallpass: --log %s\n", error.c_str());
            return 2;
        }
        Engine::Log::AddSink(std::move(sink));
    }
    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    Engine::Random::Seed(seed);
    if (!options.dataDir.empty())
        Engine::Platform::SetPersistentDataPath(options.dataDir);

    Engine::ApplicationConfig config;
    config.headless = true;
    if (config.headless) {
        // Headless runs are tests and tools: the same seed must give the same log,
        // so the device id follows the seed instead of this machine.
        char id[32];
        std::snprintf(id, sizeof id, "headless%08llx", static_cast<unsigned long long>(seed & 0xFFFFFFFFu));
        Engine::Platform::SetDeviceIdentifierOverride([device = std::string(id)] { return device; });
    }
    config.frames = options.frames;
    if (!options.headless)
        Engine::Log::Warning("This build has no window yet; running headless");
    Engine::Application app(config, Engine::MakeHeadlessBackend());
    std::string error;
    if (!app.Initialize(error)) {
        std::fprintf(stderr, "hallpass: %s\n", error.c_str());
        return 1;
    }
    HallPass::PrepareServices(options);
    HallPass::Boot(app.GetWorld(), options);
    return app.Run();
}
