// One headless gameplay frame with the hand steering, in the classroom and in
// the largest room (the gym): everything but drawing (input, physics, the
// player, items, camera, UI). Two more cases: a frame of a scripted steal (the
// laptop's tap phase, touched whenever it waits), and a frame of the
// end-of-level showcase (throws and tumbling copies).
//
// Rerun (release build):
//   cmake --preset release && cmake --build build/release --target bench_gameplay_frame
//   HALLPASS_CONTENT_DIR=content build/release/bin/bench_gameplay_frame
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Reports the time per frame and `allocs_per_frame` in a steady frame (goals:
// under 100 us, no allocation). The scripted and showcase cases report
// `allocs_per_frame` over every frame and `allocs_per_steady_frame` over the
// frames in which nothing starts or ends (no touch, phase, throw moment, new
// copy or camera switch in that frame or the one before): waits on events are
// registered at those moments, and each registration makes its handler list
// anew; a new copy's physics body is built at the next physics step.
//
// BM_SuccessScreenFrame: a frame of the success screen after a won level, its
// celebrations running (the comment feed coming and going, the sunburst, the
// wobbling emoji, the like counter) with both buttons up and no claim made.
// Goal: no allocation in steady frames, once the feed's pool has grown.
//
// BM_SuccessScreenLayout: the UI's part of a drawn frame on that screen with
// nothing changed since the last: the layout pass and the draw list the
// renderer asks for. Goal: close to nothing (the layout is redone only where
// something changed); `rects_synced_per_pass` counts the rectangles it redid.

#include "AllocationCounter.h"
#include "Boot.h"
#include "PlayLevel.h"
#include "TouchDriver.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "gameplay/CameraController.h"
#include "gameplay/EndGame.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/StealBehaviour.h"
#include "gameplay/StealItemWithAnimation.h"
#include "gameplay/ThrowAnimsHandler.h"
#include "level/LevelData.h"
#include "services/AnalyticsManager.h"

#include <Engine/Core/Log.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/UISystem.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <optional>

namespace {

// A level in play in a fresh data folder.
class LevelInPlay {
public:
    LevelInPlay(const char* folder, int level) {
        const auto data = Bench::DataFolder(folder);
        std::filesystem::remove_all(data);
        Engine::Platform::SetPersistentDataPath(data.string());
        Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("bench"); });
        Engine::Screen::Set(540, 960, 0.f);
        Engine::Random::Seed(1);
        Engine::Log::SetStderrEnabled(false);
        world.emplace();
        world->SetDeterministicClock(true);
        HallPass::Boot(*world, HallPass::Options{});
        play.emplace(*world);
        started = play->Start(level, error);
    }
    ~LevelInPlay() {
        play.reset();
        world.reset();
        Game::Managers::AnalyticsManager::Shutdown();
        Engine::Log::SetStderrEnabled(true);
    }
    template <class T> T* Service() {
        Engine::Container* c = Game::Installers::GameInstaller::MainContainer;
        return c ? c->TryResolve<T>() : nullptr;
    }
    void Step() { world->Step(1.f / 30.f); }

    std::optional<Engine::World> world;
    std::optional<Bench::PlayLevel> play;
    std::string error;
    bool started = false;
};

void BM_GameplayFrame(benchmark::State& state) {
    LevelInPlay level("hallpass-bench-gameplay", static_cast<int>(state.range(0)));
    if (!level.started) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    auto steer = [&] { level.play->Steer([&] { level.Step(); }); };
    for (int i = 0; i < 120; ++i)
        steer(); // warm: every pool and buffer at its size
    state.SetLabel(level.play->Room());

    Bench::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        steer();
        ++frames;
    }
    if (!level.play->Steering())
        state.SkipWithError("the hand started a steal: the path is not clear of items");
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                            static_cast<double>(frames ? frames : 1));
}
// A fixed count: the hand must stay clear of the items for the whole run.
// Level 1 is a classroom, level 13 the gym (the largest room, 14 x 18 m).
BENCHMARK(BM_GameplayFrame)
    ->Arg(1)
    ->Arg(13)
    ->ArgName("level")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(600);

// Counts allocations per frame, and separately in steady frames.
struct FrameAllocations {
    std::uint64_t all = 0, steady = 0;
    std::int64_t frames = 0, steadyFrames = 0;
    void Add(std::uint64_t count, bool isSteady) {
        all += count;
        ++frames;
        if (isSteady) {
            steady += count;
            ++steadyFrames;
        }
    }
    void Report(benchmark::State& state) const {
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(all) / static_cast<double>(frames ? frames : 1));
        state.counters["allocs_per_steady_frame"] = benchmark::Counter(
            static_cast<double>(steady) / static_cast<double>(steadyFrames ? steadyFrames : 1));
        state.counters["steady_frames"] = benchmark::Counter(static_cast<double>(steadyFrames));
    }
};

void BM_ScriptedStealFrame(benchmark::State& state) {
    LevelInPlay level("hallpass-bench-scripted", 1);
    if (!level.started) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    auto* player = level.world->FindObjectOfType<Game::Components::Player>();
    auto* steal = player->GetGameObject().GetComponent<Game::Components::StealBehaviour>();
    Game::Components::StealItemWithAnimation* laptop = nullptr;
    for (Game::Components::StealItem* item :
         level.Service<Game::Managers::LevelManager>()->CurrentLevelData->RoomInstance->Items())
        if (auto* sa = dynamic_cast<Game::Components::StealItemWithAnimation*>(item);
            sa && item->IsActiveInLevel())
            laptop = sa;
    if (!laptop) {
        state.SkipWithError("level 1 has no scripted item");
        return;
    }
    // A tap phase that does not end: the frames measured are its taps and waits.
    laptop->SetUpSequence({laptop->Animator(),
                           laptop->AnimatedHand(),
                           {Game::Components::StealAnimState::Tap},
                           1 << 20,
                           laptop->CloseUpCamera()});
    HallPass::TouchDriver touch(*level.world);
    touch.Up(0, {20.f, 1000.f}); // the steering finger lifts; the taps are finger 0's (the mouse on desktop)
    level.Step();
    steal->Steal(*laptop);
    bool down = false;
    int lastTaps = -1;
    bool lastWaiting = false, lastMoment = true;
    auto frame = [&](FrameAllocations* counts) {
        bool moment = false;
        if (down) {
            touch.Up(0, {270.f, 300.f});
            down = false;
            moment = true;
        } else if (laptop->WaitingForTap()) {
            touch.Down(0, {270.f, 300.f});
            down = true;
            moment = true;
        }
        const std::uint64_t before = Bench::AllocationCount();
        level.Step();
        const std::uint64_t made = Bench::AllocationCount() - before;
        moment |= laptop->TapsPlayed() != lastTaps || laptop->WaitingForTap() != lastWaiting;
        lastTaps = laptop->TapsPlayed();
        lastWaiting = laptop->WaitingForTap();
        if (counts)
            counts->Add(made, !moment && !lastMoment);
        lastMoment = moment;
    };
    for (int i = 0; i < 90; ++i)
        frame(nullptr); // the hand reaches the laptop; a few taps
    FrameAllocations counts;
    for (auto _ : state)
        frame(&counts);
    if (!laptop->IsPlaying())
        state.SkipWithError("the sequence ended");
    counts.Report(state);
    state.counters["taps"] = benchmark::Counter(static_cast<double>(laptop->TapsPlayed()));
}
BENCHMARK(BM_ScriptedStealFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_ShowcaseFrame(benchmark::State& state) {
    LevelInPlay level("hallpass-bench-showcase", 1);
    if (!level.started) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    auto* endGame = level.Service<Game::Components::EndGame>();
    auto* cameras = level.Service<Game::Components::CameraController>();
    auto* lm = level.Service<Game::Managers::LevelManager>();
    // Twelve throws (one held in the grip pose every third): more than the frames measured.
    using Game::Level::ItemType;
    const ItemType kinds[] = {ItemType::EarthGlobe, ItemType::Laptop, ItemType::PermissionForm};
    lm->CurrentLevelData->StolenItems.clear();
    for (int i = 0; i < 12; ++i)
        lm->CurrentLevelData->StolenItems.push_back(kinds[i % 3]);
    bool moment = false;
    auto mark = [&moment] { moment = true; };
    Game::Components::ThrowAnimsHandler* handler = endGame->Handler();
    handler->AnimationThrowPointEvent += mark;
    handler->AnimationTakeOutPointEvent += mark;
    handler->ZipperCompleteEvent += mark;
    handler->AnimCompletedEvent += mark;
    endGame->ItemThrown += [&moment](ItemType) { moment = true; };
    // As behind the success screen: the room is gone.
    if (Game::Level::Room* room = lm->CurrentLevelData->RoomInstance.Get())
        Engine::Destroy(room->GetGameObject());
    level.Step();
    endGame->Show();
    const Engine::VirtualCamera* lastCamera = cameras->ActiveCamera();
    bool lastMoment = true;
    std::size_t lastCopies = 0;
    auto frame = [&](FrameAllocations* counts) {
        moment = false;
        const std::uint64_t before = Bench::AllocationCount();
        level.Step();
        const std::uint64_t made = Bench::AllocationCount() - before;
        moment |= cameras->ActiveCamera() != lastCamera;
        lastCamera = cameras->ActiveCamera();
        // A held copy is made a frame after its take-out event.
        moment |= endGame->ThrownItems().size() != lastCopies;
        lastCopies = endGame->ThrownItems().size();
        if (counts)
            counts->Add(made, !moment && !lastMoment);
        lastMoment = moment;
    };
    for (int i = 0; i < 30; ++i)
        frame(nullptr); // the bag opens
    FrameAllocations counts;
    for (auto _ : state)
        frame(&counts);
    if (endGame->SequenceEnded())
        state.SkipWithError("the showcase ended within the frames measured");
    counts.Report(state);
    state.counters["copies"] = benchmark::Counter(static_cast<double>(endGame->ThrownItems().size()));
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Wins level 1 at once and stays two minutes on the success screen: both buttons up,
// the feed's pool and labels at their size.
bool ReachSuccessScreen(LevelInPlay& level, benchmark::State& state) {
    if (!level.started) {
        state.SkipWithError(level.error.c_str());
        return false;
    }
    // The level is won at once: the player reports its last item.
    level.world->FindObjectOfType<Game::Components::Player>()->Completed.SafeInvoke();
    auto* gsm = level.Service<Game::Managers::GameStateManager>();
    for (int i = 0; i < 60 && gsm->CurrentState() != Game::Managers::GameState::SuccessView; ++i)
        level.Step();
    if (gsm->CurrentState() != Game::Managers::GameState::SuccessView) {
        state.SkipWithError("the success screen did not show");
        return false;
    }
    for (int i = 0; i < 3600; ++i)
        level.Step();
    return true;
}

void BM_SuccessScreenFrame(benchmark::State& state) {
    LevelInPlay level("hallpass-bench-success", 1);
    if (!ReachSuccessScreen(level, state))
        return;
    auto* gsm = level.Service<Game::Managers::GameStateManager>();
    Bench::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        level.Step();
        ++frames;
    }
    if (gsm->CurrentState() != Game::Managers::GameState::SuccessView)
        state.SkipWithError("the success screen ended during the run");
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                            static_cast<double>(frames ? frames : 1));
}
// A minute of the screen: the comment feed adds and removes a comment every second or so.
BENCHMARK(BM_SuccessScreenFrame)->Unit(benchmark::kMicrosecond)->Iterations(1800);

void BM_SuccessScreenLayout(benchmark::State& state) {
    LevelInPlay level("hallpass-bench-success-layout", 1);
    if (!ReachSuccessScreen(level, state))
        return;
    Engine::UI::UISystem& ui = Engine::UI::UISystem::Of(*level.world);
    ui.WantDrawList(); // as the renderer does at its first frame
    level.Step();
    const std::uint64_t synced = ui.Stats().rectsSynced;
    std::int64_t passes = 0;
    for (auto _ : state) {
        ui.UpdateLayout();
        ui.BuildDrawList();
        benchmark::DoNotOptimize(ui.DrawList().data());
        ++passes;
    }
    state.counters["rects_synced_per_pass"] = benchmark::Counter(
        static_cast<double>(ui.Stats().rectsSynced - synced) / static_cast<double>(passes ? passes : 1));
}
BENCHMARK(BM_SuccessScreenLayout)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
