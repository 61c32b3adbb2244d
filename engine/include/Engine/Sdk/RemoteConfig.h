#pragma once
// The remote-configuration seam. A real SDK fetches values by key during its
// own start-up; this stand-in takes them from a JSON object of key -> value in
// a file (the hallpass option --remote-config FILE). With no file it holds no
// values, so every caller's default applies; an unreadable file is logged once
// and treated the same.
//
// Values: a JSON text value is returned as it stands by Get; any other value
// (a number, an object, an array) by its JSON text, so a content block can be
// given either as a text holding JSON or as the JSON itself.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Sdk {

class RemoteConfig {
public:
    static RemoteConfig& Instance();

    // Replaces the values with those of the JSON object in `path`. Returns false
    // (logged, values cleared) when the file cannot be read or is not a JSON object.
    bool LoadFile(const std::string& path);
    // The same from a JSON text (tests, tools).
    bool LoadText(std::string_view jsonText);
    void Clear() { _values.clear(); }
    bool Has(std::string_view key) const { return _values.find(key) != _values.end(); }

    // A whole number held for `key` (a JSON integer, or a text holding one, within 32 bits), else
    // `defaultValue`.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    // A boolean held for `key` (JSON true/false, or the text "true"/"false" in any case), else
    // `defaultValue`.
    bool GetBool(std::string_view key, bool defaultValue) const;
    // The text held for `key`, else `defaultValue` (which may be nothing).
    std::optional<std::string> Get(std::string_view key,
                                   std::optional<std::string> defaultValue = std::nullopt) const;

private:
    struct Value {
        enum class Kind { Text, Integer, Boolean, Other } kind = Kind::Other;
        std::string text; // the text itself for Text, the JSON text otherwise
        std::int64_t integer = 0;
        bool boolean = false;
    };
    bool Parse(std::string_view jsonText, std::string& error);
    std::map<std::string, Value, std::less<>> _values;
};

} // namespace Engine::Sdk
