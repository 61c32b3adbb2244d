/*
 * Plays through the configured levels one by one and notes whether each was won. Run looks at the
 * game's state every frame and drafts a row; when a level is won, fails, can't be built or takes
 * too long, Finish stores the row and loads a fresh scene for the next one. The checker only
 * watches and gives no input of its own, so something else must play. Once it is done,
 * ReportLevelCheck prints the table and gives the exit code.
 */
#include "LevelCheck.h"

#include "Scenes/GameScene.h"
#include "data/UserDataManager.h"
#include "flow/GameInstaller.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "foundation/EnumNames.h"
#include "gameplay/Player.h"
#include "gameplay/Room.h"
#include "gameplay/StealBehaviour.h"
#include "level/LevelData.h"
#include "level/LevelDataManager.h"

#include <Engine/Composition/Container.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/Platform/SdlBackend.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdlib.h>

namespace HallPass {

using Game::Managers::GameState;

namespace {

// Frames on the start screen before its view is taken: the overlay has faded by then.
constexpr int StartShotFrame = 8;
// Frames into a steal for its shot: the hand is at the item.
constexpr int StealShotFrame = 8;
constexpr const char* SheetFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// For the shell: inside single quotes only a quote is special, so each one closes the string, adds
// an escaped quote and opens it again. it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

LevelChecker::LevelChecker(Engine::World& world, std::function<void(std::string)> screenshot,
                           std::string shotDir)
    : _world(world), _screenshot(std::move(screenshot)), _shotDir(std::move(shotDir)) {
    _world.AddSystem(Engine::FramePhase::Input, *this, -80);
}

LevelChecker::~LevelChecker() {
    _world.RemoveSystem(*this);
}

// No rows is not a win: a run that ended before its first level finished must not pass.
bool LevelChecker::AllWon() const {
    if (_rows.empty())
        return false;
    for (const Row& row : _rows)
        if (!row.won)
            return false;
    return true;
}

// Does nothing without a screenshot function, as in a run without a window. The path is noted when
// the shot is asked for, so WriteContactSheet checks later that the file is there.
void LevelChecker::Shoot(const std::string& room, const char* moment) {
    if (!_screenshot)
        return;
    std::error_code ec;
    std::filesystem::create_directories(_shotDir, ec);
    const std::string path = _shotDir + "/" + room + "_" + moment + ".png";
    _screenshot(path);
    _shots.push_back(path);
}

// Levels count from 1, so the check is done once _level goes past _count. Nothing is loaded after
// the last one.
void LevelChecker::Finish(Row row) {
    _rows.push_back(std::move(row));
    _items = 0;
    ++_level;
    if (_level > _count) {
        _done = true;
        return;
    }
    // A fresh game scene for the next level, with the player standing at it.
    Engine::Container* container = Game::Installers::GameInstaller::MainContainer;
    // The level number has to be in place before the scene loads; Run later compares the level
    // that was built with _level.
    if (auto* user = container ? container->TryResolve<Helpers::User::UserDataManager>() : nullptr)
        if (user->Progress)
            user->Progress->Level = _level;
    _world.LoadScene(Content::Scenes::GameSceneName);
    _reloading = true;
    // -1 matches no state, so the new scene's first state counts as a change and its frame count
    // starts afresh.
    _lastState = -1;
}

void LevelChecker::Run(Engine::World& world, Engine::FramePhase, float) {
    if (_done)
        return;
    // These are looked up again every frame, as Finish replaces the scene they may belong to. A
    // frame in which one of them is missing is skipped.
    Engine::Container* container = Game::Installers::GameInstaller::MainContainer;
    auto* gsm = container ? container->TryResolve<Game::Managers::GameStateManager>() : nullptr;
    auto* levels = container ? container->TryResolve<Game::Level::LevelDataManager>() : nullptr;
    auto* manager = world.FindObjectOfType<Game::Managers::LevelManager>();
    if (!gsm || !levels || !manager)
        return;
    const int state = static_cast<int>(gsm->CurrentState());
    // After a reload, wait for the new scene's machine to take its first state.
    if (_reloading && state == 0)
        return;
    _reloading = false;
    if (_count == 0) {
        _count = static_cast<int>(levels->LevelContentDatas().size());
        if (_count == 0) {
            // A count of 1 lets Finish end the check after this single failed row, so an empty
            // configuration fails instead of passing with nothing played.
            _count = 1;
            Finish({1, "-", 0, 0, 0, false, "the configuration has no usable level"});
            return;
        }
    }
    // _framesInState is raised right after this reset, so it is 1 in the first frame of a state.
    // The checks below that run once per state rely on that.
    if (state != _lastState) {
        _lastState = state;
        _framesInState = 0;
    }
    ++_framesInState;

    const std::shared_ptr<Game::Level::LevelData>& data = manager->CurrentLevelData;
    const auto& list = levels->LevelContentDatas();
    // A draft of the row, filled afresh each frame, so that whichever case ends the level has the
    // figures ready.
    Row row;
    row.level = _level;
    row.room =
        Helpers::Utils::EnumToString(list[static_cast<std::size_t>(_level - 1) % list.size()]->RoomType);
    // Null when there is no level data or the room is gone, in which case _items keeps the count
    // last seen.
    const Game::Level::Room* room = data ? data->RoomInstance.Get() : nullptr;
    if (room)
        _items = room->StartItemCount; // the room is gone once the level is won
    row.items = _items;
    if (data)
        row.stolen = static_cast<int>(data->StolenItems.size());
    row.frames = _framesInPlay;

    switch (static_cast<GameState>(state)) {
    case GameState::LevelLoad:
        // The change to the start screen stopped: the level could not be built.
        if (_framesInState > 2) {
            // Two frames are allowed for the change to the start screen; the third in this state
            // means it is stuck.
            row.why = "cannot be built: " + (gsm->LevelLoadFailure().empty() ? std::string("the log says why")
                                                                             : gsm->LevelLoadFailure());
            Finish(row);
        }
        break;
    case GameState::GameView:
        // The first frame of the start screen clears the counts of the level before and checks
        // that the right level and room were built, before any play time is spent on them.
        if (_framesInState == 1) {
            row.frames = _framesInPlay = 0;
            _playTime = 0.f;
            _stealFrames = 0;
            if (!data || data->Level != _level || !room) {
                row.why = "cannot be built (the log says why)";
                Finish(row);
            } else if (Helpers::Utils::EnumToString(room->Type) != row.room) {
                // At 0 the table shows "-" instead of a count that belongs to the other room.
                row.items = _items = 0; // another room's
                row.why = "no " + row.room + " template: the game would play a " +
                          Helpers::Utils::EnumToString(room->Type) + " in its place";
                Finish(row);
            } else if (room->StartItemCount == 0) {
                row.why = "nothing to steal: the room has no placement of the level's items";
                Finish(row);
            }
        } else if (_framesInState == StartShotFrame && _startShots.insert(row.room).second) {
            // The insert succeeds once per room name, so levels that share a room give one start
            // shot between them.
            Shoot(row.room, "start");
        }
        break;
    case GameState::Level: {
        ++_framesInPlay;
        // Only frames in the Level state add to the budget, in the engine's own time; the start
        // screen costs nothing.
        _playTime += Engine::Time::DeltaTime();
        auto* player = world.FindObjectOfType<Game::Components::Player>();
        auto* steal =
            player ? player->GetGameObject().GetComponent<Game::Components::StealBehaviour>() : nullptr;
        if (steal && steal->IsStealing()) {
            // The count equals StealShotFrame once in a steal, and a steal that ends sooner resets
            // it. A room whose steals are all shorter gets no such shot.
            if (++_stealFrames == StealShotFrame && _stealShots.insert(row.room).second)
                Shoot(row.room, "steal");
        } else {
            _stealFrames = 0;
        }
        if (_playTime > LevelBudget) {
            row.frames = _framesInPlay;
            row.why = "not won within " + std::to_string(static_cast<int>(LevelBudget)) + " s of play";
            Finish(row);
        }
        break;
    }
    case GameState::SuccessView:
    case GameState::ProgressView:
        // Either screen means a win. Whichever is seen first finishes the level, and the reload
        // keeps the other from counting again.
        row.won = true;
        Finish(row);
        break;
    case GameState::FailView:
        row.why = "the fail screen came up";
        Finish(row);
        break;
    }
}

// The fixed columns go through the buffer, but the reason is added to the stream directly, so a
// long one is not cut at 256 characters.
std::string LevelChecker::Table() const {
    std::ostringstream out;
    char line[256];
    std::snprintf(line, sizeof line, "%5s  %-11s %7s %7s  %s\n", "level", "room", "items", "frames",
                  "result");
    out << line;
    int won = 0;
    for (const Row& row : _rows) {
        won += row.won ? 1 : 0;
        const std::string items =
            row.items > 0 ? std::to_string(row.stolen) + "/" + std::to_string(row.items) : "-";
        const std::string frames = row.frames > 0 ? std::to_string(row.frames) : "-";
        std::snprintf(line, sizeof line, "%5d  %-11s %7s %7s  ", row.level, row.room.c_str(), items.c_str(),
                      frames.c_str());
        out << line << (row.won ? std::string("won") : "not won: " + row.why) << "\n";
    }
    out << _rows.size() << " levels: " << won << " won, " << (_rows.size() - static_cast<std::size_t>(won))
        << " not won\n";
    return out.str();
}

// Makes one sheet for the start shots and one for the steal shots, and returns a line to print
// whether or not that worked.
std::string LevelChecker::WriteContactSheet() const {
    if (_shots.empty())
        return "no screenshots were taken";
    std::string written;
    for (const char* moment : {"start", "steal"}) {
        std::string files;
        // Shots are picked by the end of their name, such as "_start.png", and files that were
        // never written are left out.
        for (const std::string& shot : _shots)
            if (shot.size() > 10 && shot.find(std::string("_") + moment + ".png") != std::string::npos &&
                std::filesystem::exists(shot))
                files += " " + Quoted(shot);
        if (files.empty())
            continue;
        const std::string sheet = _shotDir + "/rooms_" + moment + ".png";
        // Four shots to a row, each fitted into 270 × 480 with 8 pixels around it and labelled
        // with its file name without the extension. Every path is quoted because the line goes
        // through a shell.
        const std::string command = "montage -font " + Quoted(SheetFont) +
                                    " -label '%t' -pointsize 22 -background '#1d1f2b' -fill white" + files +
                                    " -tile 4x -geometry 270x480+8+8 " + Quoted(sheet) + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0)
            return "montage (ImageMagick) could not assemble the sheet; the shots are in " + _shotDir;
        written += (written.empty() ? "" : ", ") + sheet;
    }
    return written.empty() ? "no screenshot was written" : "contact sheets: " + written;
}

std::string FreshDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hallpass-check-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X, so it needs the string's own buffer. An empty
    // result means the folder could not be made.
    if (!mkdtemp(pattern.data()))
        return {};
    return pattern;
}

FreshDataDirCleanup::~FreshDataDirCleanup() {
    if (_folder.empty())
        return;
    std::error_code ignored;
    // The error code form is used so that a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(_folder, ignored);
}

std::unique_ptr<LevelChecker> StartLevelCheck(Engine::World& world, Engine::SdlBackend* window) {
    std::function<void(std::string)> screenshot;
    // The function keeps the bare pointer, so the window must outlive the checker. Without a
    // window it stays empty and Shoot returns at once.
    if (window)
        screenshot = [window](std::string path) { window->RequestScreenshot(std::move(path)); };
    return std::make_unique<LevelChecker>(world, std::move(screenshot), "level-check");
}

int ReportLevelCheck(const LevelChecker& checker, bool drawn) {
    std::fputs(checker.Table().c_str(), stdout);
    if (drawn)
        std::printf("%s\n", checker.WriteContactSheet().c_str());
    std::fflush(stdout);
    // Both are needed: a run cut short may have won every level it reached and still has to fail.
    return checker.Done() && checker.AllWon() ? 0 : 1;
}

} // namespace HallPass
