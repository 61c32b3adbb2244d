#include "data/GameConfigManager.h"

#include "data/JsonConvert.h"
#include "data/PrefsManager.h"
#include "foundation/Extensions.h"
#include "foundation/LogManager.h"

#include <Engine/Platform/Platform.h>
#include <Engine/Sdk/RemoteConfig.h>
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
GameConfigManager*& Current() {
    static GameConfigManager* instance = nullptr;
    return instance;
}
} // namespace

GameConfigManager::GameConfigManager() {
    Current() = this;
}

GameConfigManager::~GameConfigManager() {
    if (Current() == this)
        Current() = nullptr;
}

GameConfigManager* GameConfigManager::Instance() {
    return Current();
}

std::string GameConfigManager::ComparableAppVersion() {
    std::string version = InstalledAppVersion();
    std::replace(version.begin(), version.end(), ',', '.');
    return version;
}

void GameConfigManager::ConfigLoaded(std::shared_ptr<ConfigData> data) {
    GameConfigManagerBase::ConfigLoaded(std::move(data));
    const Engine::Sdk::RemoteConfig& rc = Engine::Sdk::RemoteConfig::Instance();
    ConfigData& config = *_configData;
    config.InterTimer = rc.GetInt("inter_timer", 30);
    config.ClaimButtonDelay = rc.GetInt("claim_button_delay", 5);
    config.NoThanksDelay = rc.GetInt("no_thanks_delay", 8);
    config.ProgressMissButtonDelay = rc.GetInt("progress_miss_button_delay", 3);
    config.ClaimRewardedEnabled = rc.GetBool("claim_rewarded_enabled", true);
    if (std::optional<std::string> latest = rc.Get("latest_version"))
        if (auto parsed = JsonConvert::DeserializeObject<Helpers::Config::LatestVersionData>(*latest))
            config.LatestVersion = std::move(*parsed);
    config.ContentData = HandleCustomConfig<LevelList>(rc, "level_content_data", "level_content_min_version")
                             .value_or(LevelList{});
    std::optional<ShopConfig> shop =
        HandleCustomConfig<ShopConfig>(rc, "shop_config", "shop_config_min_version");
    config.ShopConfig = std::make_shared<ShopConfig>(shop.value_or(ShopConfig{}));
    SetInitialized(true);
    if (OnConfigLoaded)
        OnConfigLoaded();
}

template <class T>
std::optional<T> GameConfigManager::HandleCustomConfig(const Engine::Sdk::RemoteConfig& rc,
                                                       std::string_view configKey,
                                                       std::string_view minVersionKey) {
    const std::string minVersion = rc.Get(minVersionKey, std::string("1.2")).value_or("1.2");
    bool allowed = false;
    try {
        allowed = Extensions::CompareAsVersion(ComparableAppVersion(), minVersion) >= 0;
    } catch (const std::exception&) {
        // An unreadable minimum version counts as a remote block that cannot be used.
        allowed = false;
    }
    if (allowed && _environmentType != EnvironmentType::Local) {
        if (std::optional<std::string> text = rc.Get(configKey)) {
            if (std::optional<T> parsed = JsonConvert::DeserializeObject<T>(*text)) {
                PrefsManager::SaveCustomConfig(*parsed, configKey);
                return parsed;
            }
        }
    }
    return GetLocalCustomContent<T>(configKey);
}

template <class T> std::optional<T> GameConfigManager::GetLocalCustomContent(std::string_view configKey) {
    if (std::optional<T> cached = PrefsManager::LoadCustomContent<T>(configKey);
        cached && _environmentType != EnvironmentType::Local)
        return cached;
    const std::string path = _defaultConfigPath + std::string(configKey);
    if (std::optional<std::string> text = Engine::Resources::LoadText(path)) {
        if (std::optional<T> parsed = JsonConvert::DeserializeObject<T>(*text))
            return parsed;
        LogManager::LogError(this, "The built-in block \"" + path + "\" does not parse");
    }
    return std::nullopt;
}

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
    targetVersionString = ios ? latest.IosVersion : latest.AndroidVersion;
    const std::int32_t status = ios ? latest.IosStatus : latest.AndroidStatus;
    try {
        if (Extensions::CompareAsVersion(current, targetVersionString) >= 0)
            return;
    } catch (const std::exception&) {
        return;
    }
    updateAvailable = true;
    updateNecessary = status == 1;
}

} // namespace Game::Config
