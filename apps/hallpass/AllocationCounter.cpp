// The debug console's frame panel reads the main thread's heap allocations
// from the shared counter (engine_allocation_counter), where this build counts.

#include "debug/FramePanel.h"

#include <Engine/Diagnostics/AllocationCounter.h>

namespace {

const bool s_registered = [] {
    if (Engine::AllocationCounter::Counting())
        Game::Debug::FramePanel::SetAllocationCounter(&Engine::AllocationCounter::ThreadAllocations);
    return true;
}();

} // namespace
