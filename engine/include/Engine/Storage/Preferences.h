#pragma once
// The key-value preferences store: texts, whole numbers and floats by key,
// kept in memory and written as one JSON object to a file in the data folder
// by Save(), crash-safely (SafeFile: temporary file, flush, rename, backup).
//
// PreferencesStore is one such file; Preferences is the application's store in
// the persistent data folder ("preferences.json"), opened on first use and
// opened again when the data folder changes.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Engine::Storage {

class PreferencesStore {
public:
    // Loads `path` (or its backup); an unreadable or missing file gives an empty store.
    explicit PreferencesStore(std::string path);

    const std::string& Path() const { return _path; }

    // A value of another kind than asked for reads as `defaultValue`.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    void SetString(std::string_view key, std::string_view value);
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Removes every key, and the file with its backups, so nothing deleted comes back.
    void DeleteAll();

    // Writes the store when it changed since the last successful write. On a
    // failure the error is logged once (until a write succeeds again), the
    // values stay in memory, and the next Save tries again. Returns success.
    bool Save();
    bool HasUnsavedChanges() const { return _dirty; }

    // The stored JSON text of a set of values (members in key order, no whitespace).
    std::string ToJson() const;

private:
    using Value = std::variant<std::string, std::int32_t, float>;
    std::string _path;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
    bool _failing = false; // the last write failed and was logged
};

// The application's store, in Platform::PersistentDataPath().
class Preferences {
public:
    static constexpr const char* FileName = "preferences.json";

    static PreferencesStore& Store();
    // Forgets the open store so that the next call reads the file again (tests, tools).
    static void Reload();

    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.f) {
        return Store().GetFloat(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
};

} // namespace Engine::Storage
