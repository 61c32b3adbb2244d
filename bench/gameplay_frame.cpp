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

namespace {

void BM_GameplayFrame(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "hallpass-bench-gameplay";
    std::filesystem::remove_all(data);
    Engine::Platform::SetPersistentDataPath(data.string());
    Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("bench"); });
    Engine::Screen::Set(540, 960, 0.f);
    Engine::Random::Seed(1);
    Engine::Log::SetStderrEnabled(false);
    {
        Engine::World world;
        world.SetDeterministicClock(true);
        HallPass::Boot(world, HallPass::Options{});
        Bench::PlayLevel play(world);
        std::string error;
        if (!play.Start(static_cast<int>(state.range(0)), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto step = [&] { world.Step(1.f / 30.f); };
        auto steer = [&] { play.Steer(step); };
        for (int i = 0; i < 120; ++i)
            steer(); // warm: every pool and buffer at its size
        state.SetLabel(play.Room());

        Bench::AllocationScope allocations;
        std::int64_t frames = 0;
        for (auto _ : state) {
            steer();
            ++frames;
        }
        if (!play.Steering())
            state.SkipWithError("the hand started a steal: the path is not clear of items");
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames ? frames : 1));
    }
    Game::Managers::AnalyticsManager::Shutdown();
    Engine::Log::SetStderrEnabled(true);
}
// A fixed count: the hand must stay clear of the items for the whole run.
// Level 1 is a classroom, level 13 the gym (the largest room, 14 x 18 m).
BENCHMARK(BM_GameplayFrame)->Arg(1)->Arg(13)->ArgName("level")->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_SuccessScreenFrame(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "hallpass-bench-success";
    std::filesystem::remove_all(data);
    Engine::Platform::SetPersistentDataPath(data.string());
    Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("bench"); });
    Engine::Screen::Set(540, 960, 0.f);
    Engine::Random::Seed(1);
    Engine::Log::SetStderrEnabled(false);
    {
        Engine::World world;
        world.SetDeterministicClock(true);
        HallPass::Boot(world, HallPass::Options{});
        Bench::PlayLevel play(world);
        std::string error;
        if (!play.Start(1, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto step = [&] { world.Step(1.f / 30.f); };
        // The level is won at once: the player reports its last item.
        world.FindObjectOfType<Game::Components::Player>()->Completed.SafeInvoke();
        auto* gsm = Game::Installers::GameInstaller::MainContainer->TryResolve<Game::Managers::GameStateManager>();
        for (int i = 0; i < 60 && gsm->CurrentState() != Game::Managers::GameState::SuccessView; ++i)
            step();
        if (gsm->CurrentState() != Game::Managers::GameState::SuccessView) {
            state.SkipWithError("the success screen did not show");
            return;
        }
        for (int i = 0; i < 3600; ++i)
            step(); // two minutes: both buttons up, the feed's pool and labels at their size

        Bench::AllocationScope allocations;
        std::int64_t frames = 0;
        for (auto _ : state) {
            step();
            ++frames;
        }
        if (gsm->CurrentState() != Game::Managers::GameState::SuccessView)
            state.SkipWithError("the success screen ended during the run");
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames ? frames : 1));
    }
    Game::Managers::AnalyticsManager::Shutdown();
    Engine::Log::SetStderrEnabled(true);
}
// A minute of the screen: the comment feed adds and removes a comment every second or so.
BENCHMARK(BM_SuccessScreenFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

} // namespace

BENCHMARK_MAIN();
