#pragma once
// Frame time of the running world. The world advances it once per frame before
// any callback of that frame runs; everything here reads the same values for
// the whole frame.

#include <cstdint>

namespace Engine {

class Time {
public:
    // Seconds of scaled game time the current frame advanced by (unscaled × TimeScale).
    static float DeltaTime() { return s.deltaTime; }
    // Seconds of real time the current frame advanced by, ignoring TimeScale.
    static float UnscaledDeltaTime() { return s.unscaledDeltaTime; }
    // Seconds of scaled game time since the world started, at the start of this frame.
    static double TimeAsDouble() { return s.time; }
    static float Now() { return static_cast<float>(s.time); }
    // Seconds of unscaled time since the world started, at the start of this frame.
    static float UnscaledTime() { return static_cast<float>(s.unscaledTime); }
    static double UnscaledTimeAsDouble() { return s.unscaledTime; }
    // Seconds of wall-clock time since the process started; changes within a frame.
    // Headless runs report the sum of their fixed steps, to stay deterministic.
    static float RealtimeSinceStartup();
    // Factor from real to game time; 1 by default, 0 pauses scaled time.
    static float TimeScale() { return s.timeScale; }
    static void SetTimeScale(float scale) { s.timeScale = scale < 0.f ? 0.f : scale; }
    // Frames started since the world was created; the first frame is 1.
    static std::uint64_t FrameCount() { return s.frameCount; }
    // Seconds of game time per physics step (1/30 by default: one step a frame at the target rate).
    static float FixedDeltaTime() { return s.fixedDeltaTime; }
    static void SetFixedDeltaTime(float step) { s.fixedDeltaTime = step; }
    // Frames per second the frame loop aims at (30 by default); 0 or less means uncapped.
    static int TargetFrameRate() { return s.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { s.targetFrameRate = fps; }
    // True while the physics steps of a frame run.
    static bool InFixedStep() { return s.inFixedStep; }

    struct State {
        float deltaTime = 0.f;
        float unscaledDeltaTime = 0.f;
        double time = 0.0;
        double unscaledTime = 0.0;
        float timeScale = 1.f;
        std::uint64_t frameCount = 0;
        float fixedDeltaTime = 1.f / 30.f;
        int targetFrameRate = 30;
        bool inFixedStep = false;
        bool deterministicRealtime = false;
        double fixedTimeAccumulator = 0.0;
    };
    // The world's clock; written only by the world's frame step.
    static State s;
};

} // namespace Engine
