// One headless frame of the engine core: 1,000 updating components, 200
// running tweens and 200 tasks that wait a frame at a time.
//
// Rerun (release build):
//   cmake --preset release && cmake --build build/release --target bench_frame
//   build/release/bin/bench_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Reports the time per frame and `allocs_per_frame`, the heap allocations of a
// steady-state frame (goal: 0, and well under 100 us per frame).

#include "AllocationCounter.h"

#include <Engine/Core/World.h>
#include <Engine/Tween/Tween.h>
#include <Engine/Tween/TweenManager.h>
#include <benchmark/benchmark.h>

namespace {

// A component with a little per-frame work, like a spinner or a timer.
class Spinner : public Engine::Component {
protected:
    void Update() override {
        _angle += 90.f * Engine::Time::DeltaTime();
        if (_angle > 360.f)
            _angle -= 360.f;
    }

private:
    float _angle = 0.f;
};

class Waiter : public Engine::Component {
public:
    Engine::Task Loop() {
        for (;;) {
            ++_steps;
            co_await Engine::NextFrame();
        }
    }

private:
    int _steps = 0;
};

void BM_HeadlessFrame(benchmark::State& state) {
    Engine::World world;
    world.Tweens().Reserve(256);
    for (int i = 0; i < 1000; ++i)
        Engine::GameObject::Create("spinner").AddComponent<Spinner>();
    for (int i = 0; i < 200; ++i) {
        auto& t = Engine::GameObject::Create("tweened").GetTransform();
        Engine::Tweens::LocalMove(t, {0, 1, 0}, 0.5f + 0.01f * i).SetLoops(-1, Engine::LoopType::Yoyo);
    }
    for (int i = 0; i < 200; ++i) {
        auto& w = Engine::GameObject::Create("waiter").AddComponent<Waiter>();
        w.StartTask(w.Loop());
    }
    // Warm up: Start calls, first tween steps.
    for (int i = 0; i < 10; ++i)
        world.Step(1.f / 30.f);

    Bench::AllocationScope allocations;
    std::int64_t frames = 0;
    for (auto _ : state) {
        world.Step(1.f / 30.f);
        ++frames;
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations.Count()) /
                                                            static_cast<double>(frames ? frames : 1));
    state.counters["tweens"] = static_cast<double>(Engine::Tweens::ActiveCount());
    state.counters["tasks"] = static_cast<double>(world.Tasks().RunningCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
