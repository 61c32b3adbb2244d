#pragma once
// What the executable checks before the game starts and does after its last
// frame, kept out of main so that each rule has one home:
//   before: the data folder can hold the save (an explicit --data-dir that
//   cannot is exit status 2), the --input script reads, the content reads
//   (exit status 1 otherwise), and the test seam for file faults;
//   after: the progress that waits is written, and a last save that still
//   fails is an error and a non-zero exit status.

#include "ContentCheck.h"
#include "InputScriptParser.h"
#include "Options.h"

#include <memory>
#include <optional>
#include <vector>

namespace Engine {
class World;
}

namespace HallPass {

struct StartInputs {
    std::optional<std::vector<ScriptEvent>> script; // the parsed --input script, when given
    std::unique_ptr<ContentCheckThread> content;    // a drawn start's content check, still running
};

// 0 to go on, else the exit status; the one line saying why is on standard error.
// Call after the log file is open and before the application starts. A drawn start
// (not headless, not in a browser) leaves the content check running beside the
// window's start: FinishStartChecks gives its verdict.
int CheckBeforeStart(const Options& options, StartInputs& inputs);
// After the application has started and before the game boots: 0, or 1 when the
// content check running since CheckBeforeStart found a fault (said on standard error).
int FinishStartChecks(StartInputs& inputs);

// After the last frame, with the world still alive: `status`, or 1 when the
// progress in memory could not be written (logged as an error).
int FinishSaving(Engine::World& world, int status);

} // namespace HallPass
