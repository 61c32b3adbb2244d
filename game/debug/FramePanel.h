#pragma once
// The console's frame panel: the work time of each frame over the last ten
// seconds as a plot, the parts of the last frame (input, physics, logic,
// drawing, end of frame), draw calls, heap allocations per frame and the save
// file's writes. It measures only while the console is open: opening it
// switches on the world's frame-part timing, closing it switches it off.

#include <array>
#include <cstdint>

namespace Engine {
class World;
}

namespace Game::Debug {

class FramePanel {
public:
    static constexpr int Samples = 300; // ten seconds at 30 frames per second

    // Heap allocations since the start, from the executable (null: not counted).
    static void SetAllocationCounter(std::uint64_t (*counter)()) { _allocationCounter = counter; }

    // Takes the last frame's numbers; once per frame while the panel is shown.
    void Sample(Engine::World& world);
    // Draws the panel into the current ImGui window.
    void Draw(Engine::World& world) const;
    void Reset();

    int Count() const { return _count; }
    // Work time of the latest sampled frame, milliseconds.
    float LatestMilliseconds() const;
    // -1 when allocations are not counted.
    std::int64_t AllocationsLastFrame() const { return _allocationsLastFrame; }

private:
    std::array<float, Samples> _ms{}; // ring buffer, milliseconds
    int _next = 0, _count = 0;
    std::uint64_t _allocationsBefore = 0;
    std::int64_t _allocationsLastFrame = -1;
    static inline std::uint64_t (*_allocationCounter)() = nullptr;
};

} // namespace Game::Debug
