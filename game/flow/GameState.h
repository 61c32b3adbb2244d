#pragma once

#include "foundation/EnumNames.h"

#include <cstdint>

namespace Game::Managers {

// States of the game scene; 0 is "no state yet".
enum class GameState : std::int32_t {
    LevelLoad = 1,   // the level is built; passes on to GameView at once
    GameView = 2,    // the start screen waits for the first touch
    Level = 3,       // the level is played
    SuccessView = 4, // the level is won; reward screen
    FailView = 5,    // fail screen; no transition leads here
    ProgressView = 6 // accessory progress after the success screen
};

} // namespace Game::Managers

HALLPASS_ENUM_NAMES(Game::Managers::GameState, {Game::Managers::GameState::LevelLoad, "LevelLoad"},
                    {Game::Managers::GameState::GameView, "GameView"},
                    {Game::Managers::GameState::Level, "Level"},
                    {Game::Managers::GameState::SuccessView, "SuccessView"},
                    {Game::Managers::GameState::FailView, "FailView"},
                    {Game::Managers::GameState::ProgressView, "ProgressView"})
