// One headless gameplay frame in the classroom with the hand steering:
// everything but drawing (input, physics, the player, items, camera, UI).
//
// Rerun (release build):
//   cmake --preset release && cmake --build build/release --target bench_gameplay_frame
//   HALLPASS_CONTENT_DIR=content build/release/bin/bench_gameplay_frame
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Reports the time per frame and `allocs_per_frame` in a steady frame (goals:
// under 100 us, no allocation).

#include "AllocationCounter.h"
#include "Boot.h"
#include "TouchDriver.h"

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
        HallPass::TouchDriver touch(world);
        auto step = [&] { world.Step(1.f / 30.f); };
        for (int i = 0; i < 40; ++i)
            step(); // opening, game scene, level 1's start screen
        touch.Down(0, {270, 400});
        step();
        auto* gsm = Game::Installers::GameInstaller::MainContainer->TryResolve<Game::Managers::GameStateManager>();
        if (!gsm || gsm->CurrentState() != Game::Managers::GameState::Level) {
            state.SkipWithError("the level did not start");
            return;
        }
        // Rise above the desks' items, then circle in the open front of the room by
        // resting the finger in the left edge zone (a steady turn), clear of every item.
        for (int i = 0; i < 20; ++i) {
            touch.Move(0, {270.f, 400.f + 30.f * static_cast<float>(i + 1)});
            step();
        }
        auto steer = [&] {
            touch.Move(0, {20.f, 1000.f});
            step();
        };
        for (int i = 0; i < 120; ++i)
            steer(); // warm: every pool and buffer at its size
        auto* player = world.FindObjectOfType<Game::Components::Player>();

        Bench::AllocationScope allocations;
        std::int64_t frames = 0;
        for (auto _ : state) {
            steer();
            ++frames;
        }
        if (!player->IsActive())
            state.SkipWithError("the hand started a steal: the path is not clear of items");
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(frames ? frames : 1));
    }
    Game::Managers::AnalyticsManager::Shutdown();
    Engine::Log::SetStderrEnabled(true);
}
// A fixed count: the hand must stay in the room's open middle for the whole run.
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace

BENCHMARK_MAIN();
