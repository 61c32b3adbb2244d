#pragma once
// Puts a booted game world at a level in play, for the gameplay benchmarks:
// steps through the opening to the start screen, moves the player to `level`
// (a fresh game scene when it is not level 1), starts it with a touch, rises
// above the furniture, and then steers in a steady edge-zone turn: the hand
// circles on the spot, clear of every item.

#include "TouchDriver.h"

#include <Engine/Core/World.h>
#include <filesystem>
#include <string>
#include <string_view>

namespace Bench {

// A benchmark's data folder under the temporary folder, removed when the program ends; the process id
// keeps two runs at once apart.
std::filesystem::path DataFolder(std::string_view name);

class PlayLevel {
public:
    explicit PlayLevel(Engine::World& world) : _world(world), _touch(world) {}
    // Steps until level `level` is in play; false (with `error` set) when it is not.
    // Called again, it leaves the level in play for a fresh game scene at `level`.
    bool Start(int level, std::string& error);
    // One steering frame, stepped with `step`.
    template <class Step> void Steer(Step&& step) {
        _touch.Move(0, EdgeZone());
        step();
    }
    // The room kind being played, by name.
    std::string Room() const;
    // The hand is still steering (no steal began on the way).
    bool Steering() const;

private:
    // A point in the screen's left edge zone, high up: a steady left turn.
    static Engine::Vector2 EdgeZone();

    Engine::World& _world;
    HallPass::TouchDriver _touch;
    bool _booted = false;  // the opening has run and a start screen came up
    bool _holding = false; // finger 0 is down
};

} // namespace Bench
