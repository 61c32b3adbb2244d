#pragma once
// The record of the level being played, made anew for every level by
// LevelDataManager::GetLevelDataFor and replaced at the next LevelLoad.

#include "level/ItemType.h"
#include "level/LevelContentData.h"
#include "level/RoomTemplate.h"

#include <Engine/Core/Object.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace Game::Config {
struct ConfigData;
}

namespace Game::Level {

class LevelData {
public:
    // An empty record: level 1, no content, no configuration (earnings are then not multiplied).
    LevelData() = default;
    LevelData(std::shared_ptr<const Config::ConfigData> config, std::int32_t level,
              std::shared_ptr<const ::Game::Level::LevelContentData> content, std::int32_t coinAmount);

    // The player's level number, 1-based, without upper bound.
    std::int32_t Level = 1;
    // The chosen entry of the level list, shared with the configuration.
    std::shared_ptr<const ::Game::Level::LevelContentData> LevelContentData;
    // The template the level manager builds the room from.
    std::shared_ptr<const ::Game::Level::RoomTemplate> RoomTemplate;
    // The built room; set by the level manager right after building it. Empty until then.
    Engine::Ref<Room> RoomInstance;
    // Coins paid for completing the level; nothing changes it.
    std::int32_t EarningsInLevel = 100;
    // Coin balance at the start of the level (refreshed by the level manager when play starts).
    std::int32_t InitialCoinAmount = 0;
    // Set by the progress view when an accessory can make progress; read by the state machine.
    bool HasProgress = false;
    // Kinds stolen so far, in the order of stealing (the end-of-level showcase replays them).
    std::vector<ItemType> StolenItems;

    // EarningsInLevel x the configuration's RewardedMultiplier.
    std::int32_t EarningsWithRewarded() const;

    // True while fewer items were stolen than the built room activated
    // (Room::StartItemCount). A template so that this header needs only the
    // declaration of Room: it compiles where level/Room.h is included. No room: false.
    template <class R = Room> bool ItemRemaining() const {
        const R* room = RoomInstance.Get();
        return room != nullptr && static_cast<std::int64_t>(StolenItems.size()) < room->StartItemCount;
    }

    // Records a finished steal of `type`.
    void ItemStolen(ItemType type) { StolenItems.push_back(type); }

private:
    std::shared_ptr<const Config::ConfigData> _config;
};

} // namespace Game::Level
