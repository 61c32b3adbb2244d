// One headless gameplay frame with the hand steering, in the classroom and in
// the largest room (the gym): everything but drawing (input, physics, the
// player, items, camera, UI).
//
// Rerun (release build):
//   cmake --preset release && cmake --build build/release --target bench_gameplay_frame
//   HALLPASS_CONTENT_DIR=content build/release/bin/bench_gameplay_frame
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Reports the time per frame and `allocs_per_frame` in a steady frame (goals:
// under 100 us, no allocation).
//
// BM_SuccessScreenFrame: a frame of the success screen after a won level, its
// celebrations running (the comment feed coming and going, the sunburst, the
// wobbling emoji, the like counter) with both buttons up and no claim made.
// Goal: no allocation in steady frames, once the feed's pool has grown.

#include "AllocationCounter.h"
#include "Boot.h"
#include "PlayLevel.h"

#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "gameplay/Player.h"
#include "services/AnalyticsManager.h"

#include <Engine/Core/Log.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A fresh data folder, a pinned device and screen, a quiet log, and a booted
// world with `level` in play; the services the run started are shut down after.
class BenchGame {
public:
    BenchGame(const char* folder, int level) {
        const auto data = std::filesystem::temp_directory_path() / folder;
        std::filesystem::remove_all(data);
        Engine::Platform::SetPersistentDataPath(data.string());
        Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("bench"); });
        Engine::Screen::Set(540, 960, 0.f);
        Engine::Random::Seed(1);
        Engine::Log::SetStderrEnabled(false);
        world = std::make_unique<Engine::World>();
        world->SetDeterministicClock(true);
        HallPass::Boot(*world, HallPass::Options{});
        play = std::make_unique<Bench::PlayLevel>(*world);
        started = play->Start(level, error);
    }
    ~BenchGame() {
        play.reset();
        world.reset();
        Game::Managers::AnalyticsManager::Shutdown();
        Engine::Log::SetStderrEnabled(true);
    }
    void Step() { world->Step(1.f / 30.f); }

    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Bench::PlayLevel> play;
    bool started = false;
    std::string error;
};

void BM_GameplayFrame(benchmark::State& state) {
    BenchGame game("hallpass-bench-gameplay", static_cast<int>(state.range(0)));
    if (!game.started) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    auto step = [&] { game.Step(); };
    auto steer = [&] { game.play->Steer(step); };
    for (int i = 0; i < 120; ++i)
        steer(); // warm: every pool and buffer at its size
    state.SetLabel(game.play->Room());

    Bench::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        steer();
        ++frames;
    }
    if (!game.play->Steering())
        state.SkipWithError("the hand started a steal: the path is not clear of items");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames ? frames : 1));
}
// A fixed count: the hand must stay clear of the items for the whole run.
// Level 1 is a classroom, level 13 the gym (the largest room, 14 x 18 m).
BENCHMARK(BM_GameplayFrame)->Arg(1)->Arg(13)->ArgName("level")->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_SuccessScreenFrame(benchmark::State& state) {
    BenchGame game("hallpass-bench-success", 1);
    if (!game.started) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    // The level is won at once: the player reports its last item.
    game.world->FindObjectOfType<Game::Components::Player>()->Completed.SafeInvoke();
    auto* gsm = Game::Installers::GameInstaller::MainContainer->TryResolve<Game::Managers::GameStateManager>();
    for (int i = 0; i < 60 && gsm->CurrentState() != Game::Managers::GameState::SuccessView; ++i)
        game.Step();
    if (gsm->CurrentState() != Game::Managers::GameState::SuccessView) {
        state.SkipWithError("the success screen did not show");
        return;
    }
    for (int i = 0; i < 3600; ++i)
        game.Step(); // two minutes: both buttons up, the feed's pool and labels at their size

    Bench::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        game.Step();
        ++frames;
    }
    if (gsm->CurrentState() != Game::Managers::GameState::SuccessView)
        state.SkipWithError("the success screen ended during the run");
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames ? frames : 1));
}
// A minute of the screen: the comment feed adds and removes a comment every second or so.
BENCHMARK(BM_SuccessScreenFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

} // namespace

BENCHMARK_MAIN();
