/*
 * Holds typed key-value preferences in memory and keeps them in one JSON file. The constructor
 * loads the file, the setters change only the map and mark it dirty, and Save writes the whole map
 * through SafeFile when something changed. Preferences::Store hands out one shared store and
 * replaces it when the persistent data path changes, so a reference from it holds only until such
 * a change or a Reload.
 */
#include <Engine/Core/Log.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Storage/JsonLimits.h>
#include <Engine/Storage/Preferences.h>
#include <Engine/Storage/SafeFile.h>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine::Storage {
namespace {

using Json = nlohmann::json;

// Reads the stored object; false when the text is not a JSON object. Members
// of a kind the store does not keep (booleans, null, arrays, objects) are skipped.
template <class Map> bool ParseValues(std::string_view text, Map& out) {
    if (!JsonLimits::Admit(text, "The preferences file"))
        return false;
    // With exceptions off, a syntax error yields a discarded value instead of a throw.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        return false;
    // Cleared only once the text has proved to be an object, so rejected text leaves the map as it
    // was.
    out.clear();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const Json& v = it.value();
        // The JSON kind decides the stored type: 5 becomes an int32 and 5.0 a float. A number too
        // big for its type is skipped, not clamped, as 3000000000 is.
        if (v.is_string())
            out.emplace(it.key(), v.get<std::string>());
        else if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                 v.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max())
            out.emplace(it.key(), static_cast<std::int32_t>(v.get<std::int64_t>()));
        else if (v.is_number_float() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max())
            out.emplace(it.key(), static_cast<float>(v.get<double>()));
    }
    return true;
}

} // namespace

PreferencesStore::PreferencesStore(std::string path) : _path(std::move(path)) {
    decltype(_values) loaded;
    // SafeFile may offer the main file and then its backup; the parser's verdict decides which one
    // is taken. If neither is accepted, the store starts empty.
    SafeFile::Read(_path, [&](std::string_view bytes) { return ParseValues(bytes, loaded); });
    _values = std::move(loaded);
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = _values.find(key);
    // A key stored under another type counts as absent: GetString on an int returns the default,
    // with no conversion. The other getters do the same.
    if (it != _values.end())
        if (const auto* s = std::get_if<std::string>(&it->second))
            return *s;
    return std::string(defaultValue);
}

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = _values.find(key);
    if (it != _values.end())
        if (const auto* i = std::get_if<std::int32_t>(&it->second))
            return *i;
    return defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = _values.find(key);
    if (it != _values.end())
        if (const auto* f = std::get_if<float>(&it->second))
            return *f;
    return defaultValue;
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    // Replaces the old value whatever its type was, so a key has one type at a time.
    _values.insert_or_assign(std::string(key), Value(std::string(value)));
    _dirty = true;
}

void PreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    _values.insert_or_assign(std::string(key), Value(value));
    _dirty = true;
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    _values.insert_or_assign(std::string(key), Value(value));
    _dirty = true;
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

void PreferencesStore::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    // Deleting an absent key leaves the store clean and causes no write.
    if (it == _values.end())
        return;
    _values.erase(it);
    _dirty = true;
}

void PreferencesStore::DeleteAll() {
    _values.clear();
    // The backup holds the deleted values too; an empty store needs no file at all.
    if (SafeFile::Delete(_path)) {
        // No file and an empty map agree, so the next Save has nothing to do.
        _dirty = false;
    } else {
        Log::Error("Preferences: removing \"" + _path +
                   "\" failed; an empty store is written at the next save");
        // Staying dirty makes the next Save overwrite the surviving file with an empty object.
        _dirty = true;
    }
}

std::string PreferencesStore::ToJson() const {
    Json doc = Json::object();
    for (const auto& entry : _values)
        std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    // A whole float is dumped with its fraction, 2.0 and not 2, so it loads as a float again. NaN
    // and infinity are dumped as null, which loading skips.
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool PreferencesStore::Save() {
    if (!_dirty)
        return true;
    std::string error;
    if (!SafeFile::Write(_path, ToJson(), &error)) {
        // Only the first failure in a row is logged. _dirty stays set, so each later Save tries
        // again until one succeeds and resets both flags.
        if (!_failing)
            Log::Error("Preferences could not be saved (kept in memory, tried again at the next save): " +
                       error);
        _failing = true;
        return false;
    }
    if (_failing)
        Log::Info("Preferences saved again to \"" + _path + "\"");
    _failing = false;
    _dirty = false;
    return true;
}

namespace {
std::unique_ptr<PreferencesStore>& Current() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}
} // namespace

PreferencesStore& Preferences::Store() {
    const std::string path = Platform::PersistentDataPath() + "/" + FileName;
    auto& store = Current();
    // The path is worked out on every call, which is how a changed data folder is noticed.
    if (!store || store->Path() != path) {
        if (store)
            store->Save(); // the old folder keeps what was set there
        store = std::make_unique<PreferencesStore>(path);
    }
    return *store;
}

void Preferences::Reload() {
    // Drops the store without calling Save; the next Store() reads the file afresh.
    Current().reset();
}

} // namespace Engine::Storage
