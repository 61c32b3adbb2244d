// hallpass: the game, in a window or headless.

#include "Autoplay.h"
#include "Boot.h"
#include "Demo.h"
#include "Icon.h"
#include "InputScript.h"
#include "LevelCheck.h"
#include "Options.h"
#include "Recording.h"
#include "SdkOptions.h"
#include "StartChecks.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"

#include <Engine/App/Application.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Random.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Platform/SdlBackend.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

#if defined(__EMSCRIPTEN__)
constexpr bool EndAtOnceAllowed = false; // a page's run never comes back to main
#elif defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool EndAtOnceAllowed = false; // the sanitizers report from a normal exit
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool EndAtOnceAllowed = false;
#else
constexpr bool EndAtOnceAllowed = true;
#endif
#else
constexpr bool EndAtOnceAllowed = true;
#endif

// The whole run. Everything of the game's is saved, closed and destroyed when it returns; with
// `endAtOnce` set, the window and the GL driver were left for the process's end to take back.
int RunGame(int argc, char** argv, bool& endAtOnce) {
    // A recording given to --input brings its own options; the command line's still win.
    const std::vector<std::string> args = HallPass::WithRecordedOptions({argv + 1, argv + argc});
    const HallPass::ParseResult parsed = HallPass::ParseOptions(args);
    if (!parsed.ok) {
        std::fprintf(stderr, "hallpass: %s\n", parsed.error.c_str());
        return 2;
    }
    HallPass::Options options = parsed.options;
    if (options.help) {
        std::fputs(HallPass::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("hallpass %s\n", HALLPASS_APP_VERSION);
        return 0;
    }
    Engine::Log::SetStderrMinimumLevel(options.logLevel == "error"     ? Engine::LogLevel::Error
                                       : options.logLevel == "warning" ? Engine::LogLevel::Warning
                                                                       : Engine::LogLevel::Info);

    std::string replayError;
    const std::optional<HallPass::Replay> replay = HallPass::PrepareReplay(options, args, replayError);
    if (!replayError.empty()) {
        std::fprintf(stderr, "hallpass: %s\n", replayError.c_str());
        return 2;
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
    // No display to open a window on: say so, and let the bot show the game headless instead.
    bool demonstration = false;
    std::string demoDataDir;
    HallPass::FreshDataDirCleanup freshDataDir; // declared before the game, so it goes after the game
    if (!options.headless && !options.offscreen) {
        std::string reason;
        if (!Engine::SdlBackend::DisplayAvailable(reason)) {
            HallPass::StartDemonstration(options, reason.c_str());
            if (!options.screenshots.empty())
                std::fprintf(
                    stderr,
                    "hallpass: headless runs draw nothing, so no screenshot is written; use --offscreen\n");
            demonstration = true;
            // The demonstration plays a fresh player, never the player's own save.
            if (options.dataDir.empty()) {
                demoDataDir = HallPass::FreshDataDir();
                freshDataDir.Own(demoDataDir);
            }
        }
    }

    // The level check starts from a fresh player, never from the player's own save.
    HallPass::Options started = options;
    if (options.checkLevels && options.dataDir.empty()) {
        started.dataDir = HallPass::FreshDataDir();
        freshDataDir.Own(started.dataDir);
    }
    if (!demoDataDir.empty())
        started.dataDir = demoDataDir;
    HallPass::StartInputs inputs;
    if (const int refused = HallPass::CheckBeforeStart(started, inputs))
        return refused;

    Engine::ApplicationConfig config;
    config.frames = options.frames;
    config.offscreen = options.offscreen;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    config.fullscreen = options.fullscreen;
    config.fitToDisplay = !options.windowSizeGiven;
    config.headless = options.headless;
    config.unpaced = options.checkLevels; // the same game time per frame as headless, drawn or not

    if (config.headless) {
        // Headless runs are tests and tools: the same seed must give the same log,
        // so the device id follows the seed instead of this machine.
        char id[32];
        std::snprintf(id, sizeof id, "headless%08llx", static_cast<unsigned long long>(seed & 0xFFFFFFFFu));
        Engine::Platform::SetDeviceIdentifierOverride([device = std::string(id)] { return device; });
    }
    if (replay && !replay->header.device.empty()) {
        // The recorded player's device, so the replayed save is the recorded one.
        Engine::Platform::SetDeviceIdentifierOverride([device = replay->header.device] { return device; });
    }

    std::unique_ptr<Engine::PlatformBackend> backend;
    Engine::SdlBackend* window = nullptr;
    if (config.headless) {
        if (replay)
            backend = Engine::MakeHeadlessBackend(
                [&replay](std::uint64_t frame) { return replay->StepFor(frame); }, replay->header.dpi);
        else
            backend = Engine::MakeHeadlessBackend();
    } else {
        Engine::SdlBackendOptions windowOptions;
        if (!options.offscreen) { // no window manager shows an offscreen window's icon
            windowOptions.iconSize = 64;
            windowOptions.icon = HallPass::DrawIcon(windowOptions.iconSize);
        }
        windowOptions.programCacheFolder = Engine::Platform::PersistentDataPath() + "/gl_programs";
        for (const auto& [frame, file] : options.screenshots)
            windowOptions.screenshots.emplace(frame, file);
        auto sdl = std::make_unique<Engine::SdlBackend>(std::move(windowOptions));
        window = sdl.get();
        if (EndAtOnceAllowed) {
            window->LeaveToProcessEnd();
            endAtOnce = true;
        }
        backend = std::move(sdl);
    }
    Engine::Application app(config, std::move(backend));
    std::string error;
    if (!app.Initialize(error)) {
        std::fprintf(stderr, "hallpass: %s\n", error.c_str());
        return 1;
    }
    if (const int refused = HallPass::FinishStartChecks(inputs))
        return refused;
    if (window) // the GL driver stays mapped to the end: the sanitizer's leak check sees only our memory
        Engine::SdlBackend::KeepDriverLibrariesLoaded();
    HallPass::PrepareServices(options);
    HallPass::OpenDevices(app.GetWorld(), config.headless);
    if (std::string sdkError; !HallPass::ApplySdkOptions(options, config.headless, sdkError)) {
        std::fprintf(stderr, "hallpass: --sdk-log %s\n", sdkError.c_str());
        return 2;
    }
    std::unique_ptr<HallPass::SessionRecorder> recorder;
    if (!options.recordFile.empty()) {
        recorder =
            std::make_unique<HallPass::SessionRecorder>(app.GetWorld(), options.recordFile, options, seed);
        if (!recorder->Ok()) {
            std::fprintf(stderr, "hallpass: --record cannot write '%s'\n", options.recordFile.c_str());
            return 2;
        }
    }
    HallPass::Boot(app.GetWorld(), options);

    std::unique_ptr<HallPass::InputScriptPlayer> script;
    if (inputs.script)
        script = std::make_unique<HallPass::InputScriptPlayer>(app.GetWorld(), std::move(*inputs.script));
    std::unique_ptr<HallPass::AutoplayBot> bot;
    if (options.autoplay)
        bot = std::make_unique<HallPass::AutoplayBot>(app.GetWorld(), options.botClaim == "plain"
                                                                          ? HallPass::ClaimChoice::Plain
                                                                          : HallPass::ClaimChoice::Rewarded);
    if (bot)
        bot->Shop().Set(options.botShop == "buy" ? HallPass::BotShop::ShopChoice::Buy
                                                 : HallPass::BotShop::ShopChoice::None,
                        options.botProgress == "miss" ? HallPass::BotShop::ProgressChoice::Miss
                                                      : HallPass::BotShop::ProgressChoice::Claim);
    std::unique_ptr<HallPass::LevelChecker> checker;
    if (options.checkLevels)
        checker = HallPass::StartLevelCheck(app.GetWorld(), window);

    // Won levels, seen as entries into the success state, whoever plays; the run
    // ends once the last one's screens are over and the next level's start screen is up.
    int won = 0;
    int framesAtNextLevel = 0;
    Game::Managers::GameState last{};
    const int status = app.Run([&](Engine::World&) {
        if (checker)
            return checker->Done();
        if (bot && bot->Failed())
            return true;
        Engine::Container* container = Game::Installers::GameInstaller::MainContainer;
        auto* gsm = container ? container->TryResolve<Game::Managers::GameStateManager>() : nullptr;
        if (!gsm)
            return false;
        const Game::Managers::GameState state = gsm->CurrentState();
        if (options.exitAtStartScreen && state == Game::Managers::GameState::GameView) {
            Engine::Log::Info("Start screen takes touches");
            return true;
        }
        if (state != last && state == Game::Managers::GameState::SuccessView)
            ++won;
        last = state;
        framesAtNextLevel =
            won > 0 && state == Game::Managers::GameState::GameView ? framesAtNextLevel + 1 : 0;
        // A few frames more, so that the claim's save is written.
        return options.levels > 0 && won >= options.levels && framesAtNextLevel > 2;
    });
    const int saved = HallPass::FinishSaving(app.GetWorld(), status);
    if (checker) {
        return saved != 0 ? saved : HallPass::ReportLevelCheck(*checker, window != nullptr);
    }
    if (bot && bot->Failed())
        return 1;
    if (demonstration && saved == 0)
        HallPass::EndDemonstration();
    if (saved == 0 && window && window->ScreenshotFailures() > 0)
        return 1; // each failure was logged with its reason
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    bool endAtOnce = false;
    const int status = RunGame(argc, argv, endAtOnce);
    if (endAtOnce) {
        // Nothing of the game's is left but the driver's memory and the window, which the
        // system takes back with the process, far faster than their teardown one by one.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
