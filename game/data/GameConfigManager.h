#pragma once
// The configuration service: builds ConfigData once at start-up from the
// configuration document, remote tuning values (with built-in defaults) and
// two content blocks (the level list and the shop catalogue), and answers the
// app-version check behind the update popup.
//
// A content block is taken from the remote service only when the installed app
// version is at least the remote minimum version for it, and never in Local; a
// remote block that parses is cached in the preferences store. Otherwise the
// cached copy (not in Local) or the built-in block is used.

#include "data/ConfigData.h"
#include "data/GameConfigManagerBase.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Sdk {
class RemoteConfig;
}

namespace Game::Config {

class GameConfigManager : public Helpers::Config::GameConfigManagerBase {
public:
    // Becomes Instance().
    GameConfigManager();
    ~GameConfigManager() override;

    // The manager made last, or null when there is none.
    static GameConfigManager* Instance();

    // The record in force; null before OnInitialize.
    std::shared_ptr<const ConfigData> GetConfig() const { return _configData; }

    // The version check. The caller passes false, false and an empty text.
    // `updateAvailable` turns true when the installed version is lower than the
    // store's latest (Android's, or iOS's on iOS); `updateNecessary` then tells
    // whether that version's status is 1. A version that does not parse, or no
    // latest versions at all, leaves the flags as passed.
    void IsUpdateAvailable(bool& updateAvailable, bool& updateNecessary,
                           std::string& targetVersionString) const;

    // One content block: the remote text under `configKey` when allowed and
    // parsable (then cached under `configKey`), else GetLocalCustomContent.
    template <class T>
    std::optional<T> HandleCustomConfig(const Engine::Sdk::RemoteConfig& rc, std::string_view configKey,
                                        std::string_view minVersionKey);
    // The cached block (not in Local), else the built-in "Config/" + `configKey`.
    template <class T> std::optional<T> GetLocalCustomContent(std::string_view configKey);

    // The installed version as compared: every "," replaced by ".".
    static std::string ComparableAppVersion();

    // The room kinds this build can build. A level list is usable only when at
    // least one of its entries has such a room and an item kind; a remote list
    // that is not is neither used nor cached, and a cached one is discarded
    // (with a log line) for the built-in list. Unset (nothing): every kind but None.
    static void SetBuildableRoomKinds(std::optional<std::vector<Game::Level::RoomType>> kinds);
    static bool IsPlayable(const std::vector<std::shared_ptr<Game::Level::LevelContentData>>& levels);

protected:
    void ConfigLoaded(std::shared_ptr<ConfigData> data) override;
};

} // namespace Game::Config
