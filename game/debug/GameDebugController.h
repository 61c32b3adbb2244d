#pragma once
// The actions behind the debug console's buttons. Services come from the
// application-wide container, the state machine from the game scene's; an
// action whose collaborator is missing logs a warning and does nothing.

#include <cstdint>

namespace Game::Debug {

class GameDebugController {
public:
    // Loads the game scene afresh behind the transition overlay. From the
    // opening scene too: the opening scene is never built a second time, since
    // its services live for the whole run and would exist twice.
    static void Reload();
    // Level > 0: saves it as the player's level (written at the end of the
    // frame) and reloads, so the game scene plays that level. Otherwise nothing.
    static void LoadLevel(std::int32_t level);
    // Earns or spends the difference to `amount` with source "debug", so the
    // balance is saved and the coin displays hear of it. Below 0 stops at 0.
    static void SetCoinAmount(std::int32_t amount);
    // Ends the level as if its last item had been stolen, only while a level is
    // played (state Level, the hand steering): elsewhere it would pay and
    // advance a level that is not played and use up the completion handler of
    // the next one.
    static void EndLevel();
    // Deletes the save file and the preferences, starts a new player in memory
    // (nothing of the old one is written back) and reloads the game scene.
    static void DeleteUserData();
};

} // namespace Game::Debug
