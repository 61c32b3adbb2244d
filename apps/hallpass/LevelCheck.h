#pragma once
// The level checker (hallpass --check-levels): plays every configured level
// once with the bot, each from a fresh game scene and a player standing at that
// level, and keeps one row per level: the room it asks for, the items taken of
// those the room activated, the frames played, and whether it was won or why
// not. A level is not won when its room kind has no template (the game would
// play another room in its place), when it cannot be built, when it offers
// nothing to steal, or when the bot does not win it within the budget of game
// time (the level is then left, not waited on).
//
// With drawing (--offscreen) it asks for two screenshots of each room kind, its
// start view and a frame in the middle of the first steal, and assembles them
// into a contact sheet when the run ends.
//
// Runs in the input phase after the bot; changes levels by reloading the game
// scene, which the world does at the start of the next frame.

#include <Engine/Core/World.h>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class SdlBackend;
}

namespace HallPass {

class LevelChecker final : public Engine::WorldSystem {
public:
    // Seconds of game time the bot may take over one level.
    static constexpr float LevelBudget = 90.f;

    struct Row {
        int level = 0;
        std::string room; // the room kind the level asks for
        int items = 0;    // placements the room activated for the level
        int stolen = 0;
        long long frames = 0; // frames in play, from the first touch to the success screen
        bool won = false;
        std::string why; // when not won
    };

    // `screenshot` asks the drawing back end for the next frame (null: headless).
    LevelChecker(Engine::World& world, std::function<void(std::string path)> screenshot, std::string shotDir);
    ~LevelChecker() override;
    void Run(Engine::World& world, Engine::FramePhase phase, float deltaTime) override;

    // Every level has a row.
    bool Done() const { return _done; }
    bool AllWon() const;
    const std::vector<Row>& Rows() const { return _rows; }
    // The table, one line per level and a closing count.
    std::string Table() const;
    // With drawing: assembles the shots into "<shotDir>/contact_sheet.png"
    // (ImageMagick's montage); returns what it wrote or why not.
    std::string WriteContactSheet() const;

private:
    void Finish(Row row);
    void Shoot(const std::string& room, const char* moment);

    Engine::World& _world;
    std::function<void(std::string)> _screenshot;
    std::string _shotDir;
    std::vector<Row> _rows;
    int _level = 1; // the level being checked
    int _count = 0; // configured levels, known once the game scene is up
    bool _done = false;
    bool _reloading = false;
    int _lastState = -1;
    int _framesInState = 0;
    int _items = 0; // placements the current level's room activated
    long long _framesInPlay = 0;
    float _playTime = 0.f; // seconds of game time in play
    int _stealFrames = 0;
    std::set<std::string> _startShots, _stealShots;
    std::vector<std::string> _shots; // in the order taken
};

// A new, empty folder for the check's save file and preferences (empty on failure).
std::string FreshDataDir();
// Removes a fresh folder with everything in it when the run ends, whichever way it returns.
class FreshDataDirCleanup {
public:
    FreshDataDirCleanup() = default;
    FreshDataDirCleanup(const FreshDataDirCleanup&) = delete;
    FreshDataDirCleanup& operator=(const FreshDataDirCleanup&) = delete;
    ~FreshDataDirCleanup();
    void Own(std::string folder) { _folder = std::move(folder); }

private:
    std::string _folder;
};
// The checker of a run; screenshots through `window` when it draws (null: headless).
// Shots and sheets go to "level-check/" under the current folder.
std::unique_ptr<LevelChecker> StartLevelCheck(Engine::World& world, Engine::SdlBackend* window);
// Prints the table (and, when drawn, writes the contact sheets); the exit status:
// 0 only when every level was won.
int ReportLevelCheck(const LevelChecker& checker, bool drawn);

} // namespace HallPass
