// A drawn 1080 × 1920 frame of the game in the classroom and in its largest
// room, side by side with the floor of this machine's software GL: 50 lit cubes
// and nothing else. All run in one offscreen GL context (SDL's offscreen driver
// on Mesa's llvmpipe), the floor first. A frame is input, the world's step with
// its draw phase, the swap and a glFinish, so the rasteriser's work is inside
// the timing. A room frame is the game itself (level 1, a classroom, and level
// 13, the gym, with the hand steering); its `vs_floor` counter is its mean time
// over the floor's, measured in the same run. Goal: under 1.5. `cpu_vs_floor`
// is the same ratio in processor time of all the process's threads (`cpu_ms` a
// frame), which a loaded machine disturbs far less than the wall clock. Each
// case also reports the draw calls and triangles of its last frame, and, counted by
// the GL over one more frame (so steady however busy the machine is), how often a
// pixel is shaded (`shaded_per_px`: fragments past the depth test over the screen's
// pixels) and the fragment program's invocations (`fs_invocations`:
// llvmpipe counts 16 for each 4 × 4 block it runs the program on, passing the depth
// test or not, and its time goes with those blocks).
//
// Rerun (release build):
//   cmake --preset release && cmake --build build/release -j8 --target bench_room_frame &&
//   HALLPASS_CONTENT_DIR=content build/release/bench/bench_room_frame

#include "AllocationCounter.h"
#include "Boot.h"
#include "OffscreenContext.h"
#include "PlayLevel.h"
#include "SharedContextMain.h"
#include "services/AnalyticsManager.h"

#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Platform/SdlBackend.h>
#include <Engine/Render/Material.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/Render/Primitives.h>
#include <Engine/Render/Renderer.h>
#include <GL/glcorearb.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <utility>

using namespace Engine;
using namespace Engine::Render;

namespace {

struct Context : Bench::OffscreenContext {
    enum class Holds { Nothing, Floor, Room } holds = Holds::Nothing;
    std::unique_ptr<Bench::PlayLevel> play;
    int level = 0;                // the level in play while holds == Room
    double floorSeconds = 0.0;    // mean drawn frame of the floor, wall clock
    double floorCpuSeconds = 0.0; // and in processor time of all the process's threads

    ~Context() {
        play.reset();
        world.reset(); // before the base closes the context
        Game::Managers::AnalyticsManager::Shutdown();
    }

    void BuildFloor() {
        GameObject& camGo = GameObject::Create("Camera");
        camGo.GetTransform().SetPosition({0, 6, -8});
        camGo.GetTransform().LookAt({0, 0, 2});
        camGo.AddComponent<Camera>().PostProcessAntialiasing = false;
        for (int i = 0; i < 50; ++i) {
            // A mesh of its own each: the floor stays fifty draws, not one instanced draw.
            const MeshPtr cube = Primitives::Box({1, 1, 1});
            GameObject& go = GameObject::Create("Cube" + std::to_string(i));
            go.GetTransform().SetPosition(
                {-4.5f + static_cast<float>(i % 10), 0.5f, -1.f + 1.5f * static_cast<float>(i / 10)});
            go.GetTransform().SetEulerAngles({0.f, static_cast<float>(i) * 17.f, 0.f});
            go.AddComponent<MeshRenderer>(
                cube, Material::Lit(Color::Hex(0x3366CC + static_cast<unsigned>(i) * 0x040803)));
        }
        holds = Holds::Floor;
    }

    bool PlayRoom(int wanted) {
        if (holds != Holds::Room) {
            const auto data = Bench::DataFolder("hallpass-bench-room-frame");
            std::filesystem::remove_all(data);
            Platform::SetPersistentDataPath(data.string());
            Platform::SetDeviceIdentifierOverride([] { return std::string("bench"); });
            Random::Seed(1);
            HallPass::Boot(*world, HallPass::Options{}); // replaces the floor's scene
            play = std::make_unique<Bench::PlayLevel>(*world);
            holds = Holds::Room;
        }
        if (level == wanted)
            return true;
        level = 0;
        if (!play->Start(wanted, error))
            return false;
        level = wanted;
        return true;
    }
};

Context& Shared() {
    return Bench::Shared<Context>(); // one GL context for every case
}

// Over one frame: fragments past the depth test, and fragment program invocations where
// the GL counts them (ARB_pipeline_statistics_query; 0 where it does not).
template <class Body> std::pair<std::uint64_t, std::uint64_t> CountFragments(Body&& frame) {
    bool statistics = false;
    GLint extensions = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    for (GLint i = 0; i < extensions; ++i)
        statistics |= std::string_view(reinterpret_cast<const char*>(glGetStringi(
                          GL_EXTENSIONS, static_cast<GLuint>(i)))) == "GL_ARB_pipeline_statistics_query";
    GLuint queries[2] = {0, 0};
    glGenQueries(2, queries);
    glBeginQuery(GL_SAMPLES_PASSED, queries[0]);
    if (statistics)
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, queries[1]);
    frame();
    glEndQuery(GL_SAMPLES_PASSED);
    if (statistics)
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    GLuint64 passed = 0, invocations = 0;
    glGetQueryObjectui64v(queries[0], GL_QUERY_RESULT, &passed);
    if (statistics)
        glGetQueryObjectui64v(queries[1], GL_QUERY_RESULT, &invocations);
    glDeleteQueries(2, queries);
    return {passed, invocations};
}

// Processor time of every thread of the process (the rasteriser's threads included), seconds.
double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

template <class Body> void Measure(benchmark::State& state, Context& c, Body&& frame) {
    for (int i = 0; i < 10; ++i) // warm caches: meshes uploaded, glyph layout, textures
        frame();
    std::uint64_t allocations = 0;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ProcessCpuSeconds();
    std::int64_t frames = 0;
    for (auto _ : state) {
        Bench::AllocationScope scope;
        frame();
        allocations += scope.Count();
        ++frames;
    }
    const double mean = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(frames ? frames : 1);
    const double cpu = (ProcessCpuSeconds() - cpuStart) / static_cast<double>(frames ? frames : 1);
    if (c.holds == Context::Holds::Floor) {
        c.floorSeconds = mean;
        c.floorCpuSeconds = cpu;
    } else if (c.floorSeconds > 0.0) {
        state.counters["vs_floor"] = mean / c.floorSeconds;
        // Steadier than the wall clock on a loaded machine: the work, not the wait for a core.
        state.counters["cpu_vs_floor"] = cpu / c.floorCpuSeconds;
    }
    state.counters["cpu_ms"] = cpu * 1e3;
    state.counters["draw_calls"] = c.renderer->Stats().drawCalls;
    state.counters["triangles"] = c.renderer->Stats().triangles;
    const auto [passed, invocations] = CountFragments(frame);
    state.counters["shaded_per_px"] = static_cast<double>(passed) / (1080.0 * 1920.0);
    state.counters["fs_invocations"] = static_cast<double>(invocations);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_FloorFiftyLitCubes(benchmark::State& state) {
    Context& c = Shared();
    if (!c.renderer) {
        state.SkipWithError(("no offscreen GL context: " + c.error).c_str());
        return;
    }
    if (c.holds == Context::Holds::Nothing)
        c.BuildFloor();
    if (c.holds != Context::Holds::Floor) {
        state.SkipWithError("the floor runs before the room");
        return;
    }
    Measure(state, c, [&] { c.Frame(); });
}

void BM_DrawnRoomFrame(benchmark::State& state) {
    Context& c = Shared();
    if (!c.renderer) {
        state.SkipWithError(("no offscreen GL context: " + c.error).c_str());
        return;
    }
    Log::SetStderrEnabled(false);
    if (!c.PlayRoom(static_cast<int>(state.range(0)))) {
        state.SkipWithError(c.error.c_str());
        return;
    }
    state.SetLabel(c.play->Room());
    Measure(state, c, [&] { c.play->Steer([&] { c.Frame(); }); });
    if (!c.play->Steering())
        state.SkipWithError("the hand started a steal: the path is not clear of items");
}

BENCHMARK(BM_FloorFiftyLitCubes)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// Level 1 is a classroom, level 13 the gym (the largest room, 14 x 18 m).
BENCHMARK(BM_DrawnRoomFrame)
    ->Arg(1)
    ->Arg(13)
    ->ArgName("level")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(90)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    return Bench::RunWithSharedContext<Context>(argc, argv);
}
