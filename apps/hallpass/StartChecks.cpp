/*
 * Decides whether a run may start and which exit status it ends with. CheckBeforeStart stops at
 * the first refusal, which prints one line and returns a non-zero status. For a windowed run the
 * content check goes to a thread held in StartInputs, and FinishStartChecks later collects its
 * verdict. FinishSaving works at the other end, turning progress that could not be written into a
 * failing status.
 */
#include "StartChecks.h"

#include "ContentCheck.h"
#include "FileFaults.h"
#include "data/UserDataManager.h"

#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Storage/SafeFile.h>
#include <cstdio>

namespace HallPass {
namespace {

// 64 shifted left by 20 is 67,108,864 bytes (64 MiB), the limit given to ReadFile for an input
// script.
constexpr std::size_t MaximumScriptSize = 64u << 20;

int Refuse(const std::string& line, int status) {
    std::fprintf(stderr, "hallpass: %s\n", line.c_str());
    return status;
}

} // namespace

int CheckBeforeStart(const Options& options, StartInputs& inputs) {
    std::string error;
    if (!InstallFileFaultsFromEnvironment(error))
        return Refuse(error, 2);

    if (!options.dataDir.empty()) {
        if (std::optional<std::string> why = Engine::Platform::PrepareDataFolder(options.dataDir))
            return Refuse("--data-dir '" + options.dataDir + "' cannot hold the game's data: " + *why, 2);
        // The path changes only after the folder has been prepared, so a refusal leaves the
        // earlier path in place.
        Engine::Platform::SetPersistentDataPath(options.dataDir);
    } else if (std::optional<std::string> why =
                   Engine::Platform::PrepareDataFolder(Engine::Platform::PersistentDataPath())) {
        // Not the player's choice: the game plays, and says once that nothing is kept.
        Engine::Log::Error("The data folder '" + Engine::Platform::PersistentDataPath() +
                           "' cannot hold the game's data (" + *why + "); progress will not be kept");
    }

    if (!options.inputScript.empty()) {
        std::string text;
        if (!Engine::Storage::SafeFile::ReadFile(options.inputScript, MaximumScriptSize, text, error))
            return Refuse("--input cannot read '" + options.inputScript + "': " + error, 2);
        std::string scriptError;
        inputs.script = ParseInputScript(text, scriptError);
        if (!inputs.script)
            return Refuse("--input " + options.inputScript + ":" + scriptError, 2);
    }

#if !defined(__EMSCRIPTEN__) // a page has no threads: there the check runs here
    if (!options.headless) { // the window and its GL context are made meanwhile
        inputs.content = std::make_unique<ContentCheckThread>();
        return 0;
    }
#endif
    std::vector<Game::Level::RoomType> roomKinds;
    if (std::optional<std::string> fault = CheckContent(roomKinds))
        return Refuse(*fault, 1);
    return 0;
}

int FinishStartChecks(StartInputs& inputs) {
    // Null when CheckBeforeStart already ran the content check itself, so there is no verdict left
    // to collect.
    if (!inputs.content)
        return 0;
    // Taken into a local because the reset below destroys the checker before the fault is
    // reported.
    const std::optional<std::string> fault = inputs.content->Fault();
    inputs.content.reset();
    return fault ? Refuse(*fault, 1) : 0;
}

int FinishSaving(Engine::World& world, int status) {
    auto* userData = world.ProjectContainer().TryResolve<Helpers::User::UserDataManager>();
    // The order matters: Flush is tried only when a manager exists and holds progress, and a run
    // without either keeps its status.
    if (!userData || !userData->Progress || userData->Flush())
        return status;
    Engine::Log::Error("Quitting with unsaved progress: the last save failed (level " +
                       std::to_string(userData->Progress->Level) + " and " +
                       std::to_string(userData->Progress->CoinAmount) + " coins are not on disk)");
    // An earlier failure is kept: status 2 stays 2, while 0 becomes 1.
    return status == 0 ? 1 : status;
}

} // namespace HallPass
