#pragma once
// Turns the player's level number into the record of the level: picks the
// entry of the configured level list (looping over the list past its end) and
// the room template of the entry's kind. One per game scene, created eagerly by
// the game scene's composition; its only caller is the level manager.

#include "level/LevelData.h"
#include "level/RoomTemplate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Game::Config {
class GameConfigManager;
struct ConfigData;
} // namespace Game::Config

namespace Game::Level {

class LevelDataManager {
public:
    // Takes the configuration the manager holds now and builds the level list:
    // entries with a room kind and at least one item kind, stably sorted by Level.
    void OnInject(Config::GameConfigManager& gameConfigManager);
    // The same from a configuration record (tools and tests).
    void SetConfig(std::shared_ptr<const Config::ConfigData> configData);

    // Stores the room templates (the level manager's list).
    void Initialize(std::vector<std::shared_ptr<const RoomTemplate>> templates);

    // The record for level number `level` (1 or more) with the coin balance
    // `coinAmount`. Fails with a logged error and returns null when the level
    // number is below 1, the level list is empty, or no template has the
    // entry's room kind.
    std::shared_ptr<LevelData> GetLevelDataFor(std::int32_t level, std::int32_t coinAmount) const;

    // When GetLevelDataFor found no template for the level's room kind: the record
    // of the first configured entry whose room kind has a template, for the same
    // level number and coins, so that the player never faces a dead screen.
    // Null when no entry has a template (or the level number is below 1).
    std::shared_ptr<LevelData> GetFallbackLevelDataFor(std::int32_t level, std::int32_t coinAmount) const;

    // Why the last GetLevelDataFor (and its fallback) found nothing; empty after a success.
    const std::string& LastError() const { return _lastError; }

    // Replaces the level list with the one built into the game (the resource
    // "Config/level_content_data"), as when a remote list yields nothing to play.
    // Returns false, keeping the list, when the built-in one is missing or unusable.
    bool UseBuiltInLevels();

    // The usable configured levels, in play order.
    const std::vector<std::shared_ptr<const LevelContentData>>& LevelContentDatas() const {
        return _levelContentDatas;
    }

private:
    std::shared_ptr<const Config::ConfigData> _configData;
    std::vector<std::shared_ptr<const RoomTemplate>> _roomTemplates;
    std::vector<std::shared_ptr<const LevelContentData>> _levelContentDatas;
    mutable std::string _lastError;
};

} // namespace Game::Level
