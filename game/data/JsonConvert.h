#pragma once
// Reading and writing the game's JSON records.
//
// Reading: members are matched by name, an exact match first, then one that
// differs only in letter case; unknown members are ignored; missing members
// keep the record's values at creation. A value of the wrong kind (a text for
// a number, a number beyond 32 bits, null for a number or a list, an element
// of a list that is null) makes the whole text unreadable: nothing is returned.
// Enumerations are read leniently (ZephStringEnumConverter). Texts may be null
// (read as empty).
// Writing: members in field order, no whitespace, empty texts as null,
// enumerations by name, runtime-only fields left out.
//
// Records: UserProgress, ShopItemData, SettingsData, ConfigData (document
// members only), LatestVersionData, NotificationData, ShopConfig,
// ShopItemConfig, LevelContentData, LevelItemData, the level list
// (std::vector<std::shared_ptr<LevelContentData>>) and JsonColor.

#include <optional>
#include <string>
#include <string_view>

namespace Helpers::Config {

class JsonConvert {
public:
    // The record in `text`, or nothing when the text is not valid JSON for it.
    template <class T> static std::optional<T> DeserializeObject(std::string_view text);

    template <class T> static std::string SerializeObject(const T& value);
};

} // namespace Helpers::Config
