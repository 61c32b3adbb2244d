#pragma once
// The configuration service's reusable half: the configuration document (a
// stored copy, else the built-in one of the environment) and the version label.

#include "data/EnvironmentType.h"

#include <functional>
#include <memory>
#include <string>

namespace Game::Config {
struct ConfigData;
}

namespace Helpers::Config {

class GameConfigManagerBase {
public:
    GameConfigManagerBase();
    virtual ~GameConfigManagerBase();
    GameConfigManagerBase(const GameConfigManagerBase&) = delete;
    GameConfigManagerBase& operator=(const GameConfigManagerBase&) = delete;

    // Called when the record is complete. May be empty.
    std::function<void()> OnConfigLoaded;
    // True once the record is complete (on return from OnInitialize: all work is synchronous).
    bool IsInitialized() const { return _isInitialized; }
    // Nothing reads or writes it.
    bool IsUpdatePopupOpened = false;
    // Version label of the settings popup: the number of the document's
    // version (after its first colon) then "." then the installed app version (14.1.3.0).
    std::string GameVersion;

    // Builds the record for the environment.
    virtual void OnInitialize(EnvironmentType environmentType);

    // The installed app version (from the build; a test or tool may set another).
    static const std::string& InstalledAppVersion();
    static void SetInstalledAppVersion(std::string version);

protected:
    // The built-in document of the environment ("Config/config" for Production,
    // "Config/config_development" otherwise); an empty record when it is missing or unreadable.
    virtual std::shared_ptr<Game::Config::ConfigData> LoadLocalConfig();
    virtual void ConfigLoaded(std::shared_ptr<Game::Config::ConfigData> data);

    void SetInitialized(bool initialized) { _isInitialized = initialized; }

    std::string _urlPrefix;                     // a setting; nothing uses it
    std::string _defaultConfigPath = "Config/"; // folder of the built-in documents
    std::shared_ptr<Game::Config::ConfigData> _configData;
    EnvironmentType _environmentType = EnvironmentType::Local;

private:
    bool _isInitialized = false;
};

} // namespace Helpers::Config
