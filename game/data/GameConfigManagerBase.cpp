/*
 * Chooses the configuration document and derives the version label from it. OnInitialize prefers
 * the stored document, falls back to the built-in one and hands the result to the virtual
 * ConfigLoaded, where a derived class can complete the record. The environment is stored first
 * because LoadLocalConfig picks its document by it. The installed version is shared by all
 * managers, and the label is built from its value at load time.
 */
#include "data/GameConfigManagerBase.h"

#include "data/ConfigData.h"
#include "data/JsonConvert.h"
#include "data/PrefsManager.h"
#include "foundation/LogManager.h"
#include "foundation/ZephUtils.h"

#include <Engine/Storage/Resources.h>

#ifndef HALLPASS_APP_VERSION
#error "HALLPASS_APP_VERSION must be defined by the build (the top CMakeLists.txt sets it)"
#endif

namespace Helpers::Config {

using Game::Config::ConfigData;
using LogSystem::LogManager;

namespace {
std::string& AppVersion() {
    static std::string version = HALLPASS_APP_VERSION;
    return version;
}
} // namespace

const std::string& GameConfigManagerBase::InstalledAppVersion() {
    return AppVersion();
}
void GameConfigManagerBase::SetInstalledAppVersion(std::string version) {
    AppVersion() = std::move(version);
}

GameConfigManagerBase::GameConfigManagerBase() = default;
GameConfigManagerBase::~GameConfigManagerBase() = default;

void GameConfigManagerBase::OnInitialize(EnvironmentType environmentType) {
    _environmentType = environmentType;
    // Stays false through the base's own steps; a derived class reports completion through
    // SetInitialized.
    _isInitialized = false;
    std::shared_ptr<ConfigData> document = Helpers::User::PrefsManager::LoadConfig();
    // Remembers that the built-in document is already loaded, so Local does not load it twice.
    bool builtIn = false;
    if (!document) {
        document = LoadLocalConfig();
        builtIn = true;
    }
    // In Local with a network the built-in document wins over a stored copy.
    if (!builtIn && environmentType == EnvironmentType::Local &&
        Helpers::Utils::ZephUtils::HasInternetConnection())
        document = LoadLocalConfig();
    ConfigLoaded(std::move(document));
}

// Does not return null: a missing or unparsable document gives a default record, which
// ConfigLoaded can use without a check.
std::shared_ptr<ConfigData> GameConfigManagerBase::LoadLocalConfig() {
    LogManager::Log(this, "Local Config Loaded!");
    const std::string path =
        _defaultConfigPath +
        (_environmentType == EnvironmentType::Production ? "config" : "config_development");
    if (std::optional<std::string> text = Engine::Resources::LoadText(path)) {
        if (auto parsed = JsonConvert::DeserializeObject<ConfigData>(*text))
            return std::make_shared<ConfigData>(std::move(*parsed));
        LogManager::LogError(this,
                             "The built-in configuration \"" + path + "\" does not parse; using defaults");
    }
    return std::make_shared<ConfigData>();
}

// Needs a non-null record, as it is read at once.
void GameConfigManagerBase::ConfigLoaded(std::shared_ptr<ConfigData> data) {
    _configData = std::move(data);
    const std::string& version = _configData->ConfigVersion;
    const auto first = version.find(':');
    if (first != std::string::npos) {
        const auto second = version.find(':', first + 1);
        const std::string number =
            version.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        GameVersion = number + "." + InstalledAppVersion();
    }
}

} // namespace Helpers::Config
