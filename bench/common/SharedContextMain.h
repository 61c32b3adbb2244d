#pragma once
// For a benchmark program whose cases share one context made on first use: the
// context is held here and closed once the benchmarks are done, before the
// program's statics go. A function-local static context would be destroyed after
// the game's own singletons that it shuts down (they are made later, so they go
// first), and the program would crash on its way out.

#include <benchmark/benchmark.h>
#include <memory>

namespace Bench {

template <class Context> std::unique_ptr<Context>& SharedSlot() {
    static std::unique_ptr<Context> context;
    return context;
}

template <class Context> Context& Shared() {
    std::unique_ptr<Context>& slot = SharedSlot<Context>();
    if (!slot)
        slot = std::make_unique<Context>();
    return *slot;
}

// The body of main(): runs the benchmarks, then closes the shared context.
template <class Context> int RunWithSharedContext(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SharedSlot<Context>().reset();
    return 0;
}

} // namespace Bench
