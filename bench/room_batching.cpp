// The game's frame at 1080 × 1920 in the classroom (level 1) and the gym (level
// 13), drawn with the rooms' static geometry merged as the game builds them and
// then with the merge undone (the parts' own renderers back on, the batches off),
// so the two differ only in the merge. Counters: draw calls and triangles of a
// frame. The hand stands at the level's start; the camera is the game's.
//
// Rerun (release build), one level per run:
//   cmake --build build/release --target bench_room_batching &&
//   for l in 1 13; do
//     HALLPASS_CONTENT_DIR=content build/release/bench/bench_room_batching --benchmark_filter=level:$l/
//   done

#include "Boot.h"
#include "OffscreenContext.h"
#include "PlayLevel.h"
#include "SharedContextMain.h"
#include "gameplay/Room.h"
#include "gameplay/StealItem.h"
#include "services/AnalyticsManager.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Random.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Render/MeshRenderer.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

struct Context : Bench::OffscreenContext {
    int level = 0;
    bool merged = false;

    ~Context() {
        world.reset(); // before the base closes the context
        Game::Managers::AnalyticsManager::Shutdown();
    }

    // Boots and puts `wanted` in play. A world boots once per process, and a level in play
    // does not hand over to another: one level per run.
    bool Play(int wanted) {
        if (level != 0) {
            error = "one level per run: pass --benchmark_filter=level:" + std::to_string(wanted) + "/";
            return false;
        }
        const auto data = Bench::DataFolder("hallpass-bench-room-batching");
        std::filesystem::remove_all(data);
        Engine::Platform::SetPersistentDataPath(data.string());
        Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("bench"); });
        Engine::Random::Seed(1);
        HallPass::Boot(*world, HallPass::Options{});
        Bench::PlayLevel play(*world);
        if (!play.Start(wanted, error))
            return false;
        level = wanted;
        merged = true;
        return true;
    }

    // Back to one draw per part: every part the merge turned off is on again, the batches off.
    void Unmerge() {
        auto* room = world->FindObjectOfType<Game::Level::Room>();
        if (!room)
            return;
        for (auto* r : room->GetGameObject().GetComponentsInChildren<Engine::Render::MeshRenderer>(true)) {
            if (r->GetGameObject().Name() == "StaticBatch")
                r->SetEnabled(false);
            else if (!r->GetGameObject().GetComponentInParent<Game::Components::StealItem>())
                r->SetEnabled(true);
        }
        merged = false;
    }
};

Context& Shared() {
    return Bench::Shared<Context>(); // one GL context for every case
}

void BM_RoomFrame(benchmark::State& state) {
    Context& c = Shared();
    if (!c.renderer) {
        state.SkipWithError(("no offscreen GL context: " + c.error).c_str());
        return;
    }
    Engine::Log::SetStderrEnabled(false);
    const int level = static_cast<int>(state.range(0));
    const bool merged = state.range(1) != 0;
    if (c.level != level && !c.Play(level)) {
        state.SkipWithError(c.error.c_str());
        return;
    }
    if (!merged && c.merged)
        c.Unmerge();
    if (merged != c.merged) {
        state.SkipWithError("the merged frame runs before the unmerged one");
        return;
    }
    state.SetLabel(merged ? "merged" : "unmerged");
    for (int i = 0; i < 10; ++i) // warm: meshes uploaded, the camera settled
        c.Frame();
    for (auto _ : state)
        c.Frame();
    state.counters["draw_calls"] = c.renderer->Stats().drawCalls;
    state.counters["triangles"] = c.renderer->Stats().triangles;
}

BENCHMARK(BM_RoomFrame)
    ->ArgNames({"level", "merged"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({13, 1})
    ->Args({13, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return Bench::RunWithSharedContext<Context>(argc, argv);
}
