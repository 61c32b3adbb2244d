#pragma once
// The record of the level being played, made anew for every level.

#include <cstdint>
#include <memory>
#include <vector>

namespace Game::Level {

enum class ItemType : std::int32_t;

class LevelData {
public:
    // The player's level number, 1-based.
    std::int32_t Level = 1;
    // Coins paid for completing the level.
    std::int32_t EarningsInLevel = 100;
    // Coin balance at the start of the level.
    std::int32_t InitialCoinAmount = 0;
    // Set by the progress view when an accessory can make progress; read by the state machine.
    bool HasProgress = false;
};

} // namespace Game::Level
