#pragma once
// Persistence of the player data: the save file of the progress record, and
// static operations on the preferences store for the settings and the
// configuration caches.
//
// Save file: "PlayerProgress_{0}.dat" in the persistent data folder, {0} the
// environment's name; an MS-NRBF string record (NrbfStringRecord) holding the
// JSON of UserProgress. Written crash-safely with a backup (SafeFile): an
// unreadable file is kept aside and the backup loaded; a failed write keeps
// the last good file, is logged once, and the next write tries again.

#include "data/ClientEnvironment.h"
#include "data/JsonConvert.h"
#include "data/SettingsData.h"
#include "data/UserProgress.h"

#include <Engine/Core/Object.h>
#include <Engine/Storage/Preferences.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Config {
struct ConfigData;
}

namespace Helpers::User {

class PrefsManager {
public:
    // Takes the environment's name now: each environment keeps its own progress file.
    explicit PrefsManager(Helpers::Config::ClientEnvironment& clientEnvironment);

    const std::string& FileName() const { return _fileName; }
    const std::string& UserDataPath() const { return _userDataPath; }

    // The stored record, or null when there is no readable save file (nor backup).
    std::shared_ptr<UserProgress> LoadUserData();
    // Writes the record; logs "User Data Saved => " and the JSON text. Returns
    // false when the write failed (logged once until a write succeeds again).
    bool SaveUserData(const UserProgress& userData);
    // Removes the save file with its backups, then every key of the preferences store.
    void DeleteUserData();

    // The save file's bytes for a record: the JSON text in an MS-NRBF string record.
    static std::string Encode(const UserProgress& userData);
    // The record in save-file bytes, or nothing when they are not a valid save
    // file or hold a level below 1 (a negative coin balance reads as 0). Bytes
    // after a whole record are ignored and counted in `strayBytes`.
    static std::optional<UserProgress> Decode(std::string_view bytes, std::size_t* strayBytes = nullptr);

    // Settings under "settings".
    static void SaveSettingsData(const SettingsData& settings);
    static std::optional<SettingsData> LoadSettings();
    // The configuration document copy under "config".
    static void SaveConfig(const Game::Config::ConfigData& configData);
    static std::shared_ptr<Game::Config::ConfigData> LoadConfig();
    // A content block cached under `configKey`.
    template <class T> static void SaveCustomConfig(const T& data, std::string_view configKey) {
        Engine::Storage::Preferences::SetString(configKey,
                                                Helpers::Config::JsonConvert::SerializeObject(data));
        Engine::Storage::Preferences::Save();
    }
    // The block under `configKey`, or nothing when the key is absent or the text does not parse.
    template <class T> static std::optional<T> LoadCustomContent(std::string_view configKey) {
        const std::string text = Engine::Storage::Preferences::GetString(configKey);
        if (text.empty())
            return std::nullopt;
        return Helpers::Config::JsonConvert::DeserializeObject<T>(text);
    }

    static constexpr const char* _settingsKey = "settings";
    static constexpr const char* _configKey = "config";

private:
    std::string _defaultUserName = "Guest"; // nothing reads it
    std::string _fileName;
    std::string _userDataPath;
    Engine::Ref<Helpers::Config::ClientEnvironment> _clientEnvironment;
    bool _writeFailing = false; // the last write failed and was logged
};

} // namespace Helpers::User
