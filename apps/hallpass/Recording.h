#pragma once
// Sessions kept for bug reports: --record FILE writes what a played session took in (every input
// event at its frame, each frame's time step) with what it needs to be played again — the seed,
// the options, the screen, the device id and the data folder's files at the start — as an input
// script. `hallpass --headless --input FILE --data-dir EMPTY` then plays it to the same end:
// the same game log and the same save.
//
// The recorded run keeps a clock made of its own time steps (no wall clock reaches the game),
// so the replay, stepping the same steps, sees the same times.

#include "InputScriptParser.h"
#include "Options.h"

#include <Engine/Core/World.h>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace HallPass {

// Writes the session as it runs (flushed every frame, so a crash keeps what led to it).
class SessionRecorder final : public Engine::WorldSystem {
public:
    // Opens `path` and writes the header. On failure Ok() is false with a reason in Error().
    SessionRecorder(Engine::World& world, const std::string& path, const Options& options,
                    std::uint64_t seed);
    ~SessionRecorder() override;
    bool Ok() const { return _out.good(); }
    void Run(Engine::World& world, Engine::FramePhase phase, float deltaTime) override;

private:
    Engine::World& _world;
    std::ofstream _out;
};

// A recording named by --input, prepared before the game starts.
struct Replay {
    RecordingHeader header;
    std::vector<float> steps; // time step of frame i + 1 at index i (0 where none was recorded)
    // The step for `frame`, or 1/30 s where the recording has none.
    float StepFor(std::uint64_t frame) const;
};

// Reads the recording header of the --input file, if it is a recording. Its options come before
// the command line's, so the command line still wins. Returns the arguments to parse.
std::vector<std::string> WithRecordedOptions(const std::vector<std::string>& args);
// For a recording: the replay's steps and header, with the seed, screen, frames and device id
// applied to `options` where the command line left them; the recorded start files are written to
// the data folder, which must then be empty (the player's own save is never overwritten).
// nullopt when --input is no recording; on a refusal, `error` says why (exit status 2).
std::optional<Replay> PrepareReplay(Options& options, const std::vector<std::string>& args,
                                    std::string& error);

} // namespace HallPass
