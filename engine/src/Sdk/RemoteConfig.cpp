/*
 * Turns a JSON object into a table of named values and answers typed lookups with a default for
 * anything absent or unsuitable. LoadText and LoadFile both go through Parse, and either replaces
 * the whole table or, on failure, empties it. Each value keeps a text form next to its kind, so
 * Get works for every value while GetInt and GetBool look at the kind first.
 */
#include <Engine/Core/Log.h>
#include <Engine/Sdk/RemoteConfig.h>
#include <Engine/Storage/JsonLimits.h>
#include <Engine/Storage/SafeFile.h>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine::Sdk {
namespace {

// Folds only the ASCII letters A to Z, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

RemoteConfig& RemoteConfig::Instance() {
    static RemoteConfig instance;
    return instance;
}

// On failure sets error and leaves the current table untouched; emptying it is up to the callers.
bool RemoteConfig::Parse(std::string_view jsonText, std::string& error) {
    using Json = nlohmann::json;
    // Values are written back to JSON text below, which recurses once per level.
    if (std::optional<std::string> why = Storage::JsonLimits::Check(jsonText)) {
        error = "it is " + *why;
        return false;
    }
    // The last argument turns exceptions off, so bad input comes back as a discarded value.
    Json doc = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (doc.is_discarded()) {
        error = "it is not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "it is not a JSON object of key -> value";
        return false;
    }
    std::map<std::string, Value, std::less<>> values;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const Json& v = it.value();
        Value value;
        if (v.is_string()) {
            value.kind = Value::Kind::Text;
            value.text = v.get<std::string>();
        } else {
            // Keeps the JSON text of anything that is not a string: 3 becomes "3" and true becomes
            // "true". The replace handler substitutes invalid UTF-8, where the default one would
            // throw.
            value.text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
            if (v.is_number_integer()) {
                value.kind = Value::Kind::Integer;
                // Unsigned values above INT64_MAX are held at that limit. Converted directly,
                // 18446744073709551615 would turn into -1 and pass the range check in GetInt.
                value.integer = v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(INT64_MAX)
                                    ? INT64_MAX
                                    : v.get<std::int64_t>();
            } else if (v.is_boolean()) {
                value.kind = Value::Kind::Boolean;
                value.boolean = v.get<bool>();
            }
        }
        values.insert_or_assign(it.key(), std::move(value));
    }
    // Swapped in only after the whole document has been read, so a table is never half filled.
    _values = std::move(values);
    return true;
}

bool RemoteConfig::LoadText(std::string_view jsonText) {
    std::string error;
    if (Parse(jsonText, error))
        return true;
    // Values from an earlier load go as well, so lookups return their defaults after a failed
    // load.
    _values.clear();
    Log::Error("Remote configuration text is unusable (" + error + "); using no remote values");
    return false;
}

bool RemoteConfig::LoadFile(const std::string& path) {
    std::string text, error;
    // The read is bounded by the same size limit that the JSON check uses.
    if (Storage::SafeFile::ReadFile(path, Storage::JsonLimits::MaximumSize, text, error)) {
        if (Parse(text, error))
            return true;
    } else {
        error = "it cannot be read: " + error;
    }
    _values.clear();
    Log::Error("Remote configuration file \"" + path + "\" is unusable (" + error +
               "); using no remote values");
    return false;
}

std::int32_t RemoteConfig::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    const Value& v = it->second;
    std::int64_t n = 0;
    if (v.kind == Value::Kind::Integer) {
        n = v.integer;
    } else if (v.kind == Value::Kind::Text) {
        const char* first = v.text.data();
        const char* last = first + v.text.size();
        // The whole text must be a number: "12" and "-5" are read, while "12px", "+5", " 5" and an
        // empty text give the default. So does a number too large for 64 bits.
        auto [p, ec] = std::from_chars(first, last, n);
        if (ec != std::errc() || p != last)
            return defaultValue;
    } else {
        return defaultValue;
    }
    // Out-of-range numbers give the default and are not clamped: 2147483648 is refused, 2147483647
    // is returned.
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
        return defaultValue;
    return static_cast<std::int32_t>(n);
}

// Accepts a JSON boolean or the words true and false in any letter case. The numbers 1 and 0 give
// the default.
bool RemoteConfig::GetBool(std::string_view key, bool defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    const Value& v = it->second;
    if (v.kind == Value::Kind::Boolean)
        return v.boolean;
    if (v.kind == Value::Kind::Text) {
        if (EqualsIgnoreCase(v.text, "true"))
            return true;
        if (EqualsIgnoreCase(v.text, "false"))
            return false;
    }
    return defaultValue;
}

std::optional<std::string> RemoteConfig::Get(std::string_view key,
                                             std::optional<std::string> defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    // Strings come back without quotes, other values as their JSON text. A key present with an
    // empty string returns that, not the default.
    return it->second.text;
}

} // namespace Engine::Sdk
