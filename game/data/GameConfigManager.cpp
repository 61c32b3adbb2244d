/*
 * Completes the configuration record that the base class has read from the document. The base's
 * OnInitialize ends in the virtual ConfigLoaded, which here overlays the remote values and then
 * picks the level list and the shop catalogue. Each block is looked for in the remote service,
 * then in the preferences cache, then among the built-in resources. The buildable room kinds are
 * shared by the whole process and take part in that choice, so they must be set before
 * OnInitialize.
 */
#include "data/GameConfigManager.h"

#include "data/JsonConvert.h"
#include "data/PrefsManager.h"
#include "foundation/Extensions.h"
#include "foundation/LogManager.h"

#include <Engine/Platform/Platform.h>
#include <Engine/Sdk/RemoteConfig.h>
#include <Engine/Storage/Preferences.h>
#include <Engine/Storage/Resources.h>
#include <algorithm>
#include <vector>

namespace Game::Config {

using Helpers::Config::EnvironmentType;
using Helpers::Config::JsonConvert;
using Helpers::User::PrefsManager;
using Helpers::Utils::Extensions;
using LogSystem::LogManager;
using LevelList = std::vector<std::shared_ptr<Game::Level::LevelContentData>>;

namespace {
// A plain pointer that owns nothing; the constructor sets it and the destructor clears it.
GameConfigManager*& Current() {
    static GameConfigManager* instance = nullptr;
    return instance;
}
} // namespace

namespace {
// Nothing means no restriction, whereas an empty list means that no room can be built and so no
// level list is playable.
std::optional<std::vector<Game::Level::RoomType>>& BuildableRooms() {
    static std::optional<std::vector<Game::Level::RoomType>> kinds;
    return kinds;
}

// What a block must hold to be worth using; the catalogue may be anything that parses.
bool Usable(const LevelList& levels) {
    // The two Usable overloads let the block templates below apply the right test from the type
    // alone.
    return GameConfigManager::IsPlayable(levels);
}
bool Usable(const ShopConfig&) {
    return true;
}
// The pointer only selects the overload by type; callers pass null and it is not read.
const char* BlockName(const LevelList*) {
    return "level list";
}
const char* BlockName(const ShopConfig*) {
    return "shop catalogue";
}
} // namespace

// Affects later checks only; a level list already placed in the record is not tested again.
void GameConfigManager::SetBuildableRoomKinds(std::optional<std::vector<Game::Level::RoomType>> kinds) {
    BuildableRooms() = std::move(kinds);
}

bool GameConfigManager::IsPlayable(const LevelList& levels) {
    using Game::Level::ItemType;
    using Game::Level::RoomType;
    const auto& kinds = BuildableRooms();
    // One good entry is enough: null entries, entries without a room and entries without a real
    // item are passed over rather than spoiling the list. An empty list gives false.
    return std::any_of(levels.begin(), levels.end(), [&](const auto& entry) {
        if (!entry || entry->RoomType == RoomType::None)
            return false;
        if (kinds && std::find(kinds->begin(), kinds->end(), entry->RoomType) == kinds->end())
            return false;
        return std::any_of(entry->Items.begin(), entry->Items.end(),
                           [](const auto& item) { return item.ItemType != ItemType::None; });
    });
}

GameConfigManager::GameConfigManager() {
    Current() = this;
}

GameConfigManager::~GameConfigManager() {
    // Only the current manager clears the pointer. If A is made, then B, destroying A leaves B in
    // place; destroying B leaves null, not A.
    if (Current() == this)
        Current() = nullptr;
}

GameConfigManager* GameConfigManager::Instance() {
    return Current();
}

// A version such as "1,3,0" becomes "1.3.0" before it is compared.
std::string GameConfigManager::ComparableAppVersion() {
    std::string version = InstalledAppVersion();
    std::replace(version.begin(), version.end(), ',', '.');
    return version;
}

// The base must run first, since it stores the record in _configData. `data` is moved from after
// that call, so the rest works through the member.
void GameConfigManager::ConfigLoaded(std::shared_ptr<ConfigData> data) {
    GameConfigManagerBase::ConfigLoaded(std::move(data));
    const Engine::Sdk::RemoteConfig& rc = Engine::Sdk::RemoteConfig::Instance();
    ConfigData& config = *_configData;
    config.InterTimer = rc.GetInt("inter_timer", 30);
    config.ClaimButtonDelay = rc.GetInt("claim_button_delay", 5);
    config.NoThanksDelay = rc.GetInt("no_thanks_delay", 8);
    config.ProgressMissButtonDelay = rc.GetInt("progress_miss_button_delay", 3);
    config.ClaimRewardedEnabled = rc.GetBool("claim_rewarded_enabled", true);
    // The remote versions replace the document's only when they parse; otherwise those of the
    // document stay.
    if (std::optional<std::string> latest = rc.Get("latest_version"))
        if (auto parsed = JsonConvert::DeserializeObject<Helpers::Config::LatestVersionData>(*latest))
            config.LatestVersion = std::move(*parsed);
    // When even the built-in block fails, the record gets an empty list.
    config.ContentData = HandleCustomConfig<LevelList>(rc, "level_content_data", "level_content_min_version")
                             .value_or(LevelList{});
    std::optional<ShopConfig> shop =
        HandleCustomConfig<ShopConfig>(rc, "shop_config", "shop_config_min_version");
    // The catalogue pointer is set even when no block was found, to a default ShopConfig, so
    // readers after this point do not meet null.
    config.ShopConfig = std::make_shared<ShopConfig>(shop.value_or(ShopConfig{}));
    // Set before the callback, so that a listener asking IsInitialized gets true.
    SetInitialized(true);
    if (OnConfigLoaded)
        OnConfigLoaded();
}

template <class T>
std::optional<T> GameConfigManager::HandleCustomConfig(const Engine::Sdk::RemoteConfig& rc,
                                                       std::string_view configKey,
                                                       std::string_view minVersionKey) {
    // Without a remote minimum the block needs at least version 1.2.
    const std::string minVersion = rc.Get(minVersionKey, std::string("1.2")).value_or("1.2");
    bool allowed = false;
    try {
        // Inside the try because either version may fail to parse; an unreadable installed version
        // also rules out the remote block.
        allowed = Extensions::CompareAsVersion(ComparableAppVersion(), minVersion) >= 0;
    } catch (const std::exception&) {
        // An unreadable minimum version counts as a remote block that cannot be used.
        allowed = false;
    }
    if (allowed && _environmentType != EnvironmentType::Local) {
        if (std::optional<std::string> text = rc.Get(configKey)) {
            std::optional<T> parsed = JsonConvert::DeserializeObject<T>(*text);
            // Parsing alone is not enough: the block must also pass Usable before it may replace
            // the cached copy.
            if (parsed && Usable(*parsed)) {
                PrefsManager::SaveCustomConfig(*parsed, configKey);
                return parsed;
            }
            // Kept out of the cache, or it would brick every later start too.
            if (parsed)
                LogManager::LogWarning(
                    this, std::string("The remote ") + BlockName(static_cast<T*>(nullptr)) + " \"" +
                              std::string(configKey) + "\" leaves nothing to play; not used nor cached");
        }
    }
    // Reached in Local, when the app is too old, and when the remote block is missing, unparsable
    // or unusable.
    return GetLocalCustomContent<T>(configKey);
}

template <class T> std::optional<T> GameConfigManager::GetLocalCustomContent(std::string_view configKey) {
    // Testing for the key first keeps an ordinary missing cache out of the log; beyond this point
    // a failure means a stored block that is bad.
    if (_environmentType != EnvironmentType::Local && Engine::Storage::Preferences::HasKey(configKey)) {
        std::optional<T> cached = PrefsManager::LoadCustomContent<T>(configKey);
        if (cached && Usable(*cached))
            return cached;
        // An older build may have cached what this one refuses: it goes, for good.
        LogManager::LogWarning(this, std::string("The cached ") + BlockName(static_cast<T*>(nullptr)) +
                                         " \"" + std::string(configKey) +
                                         (cached ? "\" leaves nothing to play" : "\" is unreadable") +
                                         "; discarded, the built-in one is used");
        // Saved straight after the deletion so that the next start does not find the same bad
        // block.
        Engine::Storage::Preferences::DeleteKey(configKey);
        Engine::Storage::Preferences::Save();
    }
    // For example "Config/level_content_data". Unlike the other two sources, the built-in block is
    // not put through Usable, as there is nothing left to fall back to.
    const std::string path = _defaultConfigPath + std::string(configKey);
    if (std::optional<std::string> text = Engine::Resources::LoadText(path)) {
        if (std::optional<T> parsed = JsonConvert::DeserializeObject<T>(*text))
            return parsed;
        LogManager::LogError(this, "The built-in block \"" + path + "\" does not parse");
    }
    return std::nullopt;
}

// The templates are defined in this source file, so other files can link only to the types
// instantiated here. A new kind of block needs its own two lines, plus Usable and BlockName
// overloads.
template std::optional<LevelList>
GameConfigManager::HandleCustomConfig<LevelList>(const Engine::Sdk::RemoteConfig&, std::string_view,
                                                 std::string_view);
template std::optional<ShopConfig>
GameConfigManager::HandleCustomConfig<ShopConfig>(const Engine::Sdk::RemoteConfig&, std::string_view,
                                                  std::string_view);
template std::optional<LevelList> GameConfigManager::GetLocalCustomContent<LevelList>(std::string_view);
template std::optional<ShopConfig> GameConfigManager::GetLocalCustomContent<ShopConfig>(std::string_view);

void GameConfigManager::IsUpdateAvailable(bool& updateAvailable, bool& updateNecessary,
                                          std::string& targetVersionString) const {
    if (!_configData || !_configData->LatestVersion)
        return;
    const Helpers::Config::LatestVersionData& latest = *_configData->LatestVersion;
    const std::string current = ComparableAppVersion();
    const bool ios = Engine::Platform::Current() == Engine::RuntimePlatform::IPhone;
    // Filled in before the comparison, so the caller gets the store's version even when no update
    // is due or the versions cannot be compared.
    targetVersionString = ios ? latest.IosVersion : latest.AndroidVersion;
    const std::int32_t status = ios ? latest.IosStatus : latest.AndroidStatus;
    try {
        // With 1.3.0 installed and 1.4.0 in the store, the code goes on: status 1 makes the update
        // necessary, any other status only available. With 1.4.0 installed it returns here.
        if (Extensions::CompareAsVersion(current, targetVersionString) >= 0)
            return;
    } catch (const std::exception&) {
        return;
    }
    updateAvailable = true;
    updateNecessary = status == 1;
}

} // namespace Game::Config
