// The JSON member tables of every record, in field order, and the
// instantiations of JsonConvert for them.

#include "data/JsonConvert.h"

#include "data/ConfigData.h"
#include "data/JsonColor.h"
#include "data/JsonSchema.h"
#include "data/SettingsData.h"
#include "data/UserProgress.h"
#include "level/LevelContentData.h"

namespace Helpers::Config::JsonDetail {

// Each schema pairs a JSON name with the member that holds its value. The C++ member can be
// renamed freely, but the text is the stored format: changing it cuts the link to documents
// already written.
template <> struct Schema<Helpers::User::ShopItemData> {
    using T = Helpers::User::ShopItemData;
    static constexpr auto Fields =
        std::make_tuple(Member("id", &T::Id), Member("owned", &T::Owned), Member("selected", &T::Selected),
                        Member("watched_ad_count", &T::WatchedAdCount),
                        Member("progress_start_level", &T::ProgressStartLevel),
                        Member("progress_completed", &T::ProgressCompleted));
};

// Part of the player's saved progress. Several JSON names differ from their members, such as
// "coin" for CoinAmount and "last_asked_version" for LastAskedAppVersion, so one cannot be derived
// from the other. The shop items inside it are records with the schema above.
template <> struct Schema<Helpers::User::UserProgress> {
    using T = Helpers::User::UserProgress;
    static constexpr auto Fields = std::make_tuple(
        Member("level", &T::Level), Member("coin", &T::CoinAmount),
        Member("shop_item_datas", &T::ShopItemDatas), Member("user_id", &T::UserId),
        Member("advertisement_id", &T::AdvertisementId), Member("apps_flyer_id", &T::AppsflyerId),
        Member("last_asked_version", &T::LastAskedAppVersion));
};

// The JSON names carry a "_state" ending that the members lack.
template <> struct Schema<Helpers::User::SettingsData> {
    using T = Helpers::User::SettingsData;
    static constexpr auto Fields = std::make_tuple(
        Member("music_state", &T::Music), Member("effects_state", &T::Effects),
        Member("notification_state", &T::Notification), Member("vibration_state", &T::Vibration));
};

// Serves two sources: the "latest_version" member of the configuration document and the remote
// value of the same name, which is parsed on its own.
template <> struct Schema<LatestVersionData> {
    using T = LatestVersionData;
    static constexpr auto Fields = std::make_tuple(
        Member("android_version", &T::AndroidVersion), Member("android_status", &T::AndroidStatus),
        Member("ios_version", &T::IosVersion), Member("ios_status", &T::IosStatus));
};

// Two names differ in more than style: "text" fills Body and "fire_time_type" fills
// FireTimeSettings.
template <> struct Schema<Game::Config::NotificationData> {
    using T = Game::Config::NotificationData;
    static constexpr auto Fields = std::make_tuple(
        Member("notification_id", &T::NotificationId), Member("title", &T::Title), Member("text", &T::Body),
        Member("fire_time_type", &T::FireTimeSettings), Member("fire_delay", &T::FireDelay));
};

// The configuration document: the other members of ConfigData never come from it.
template <> struct Schema<Game::Config::ConfigData> {
    using T = Game::Config::ConfigData;
    // Serialising a ConfigData therefore writes these three members only; timers, levels and the
    // shop catalogue are left out and have to be filled again after loading.
    static constexpr auto Fields =
        std::make_tuple(Member("version", &T::ConfigVersion), Member("latest_version", &T::LatestVersion),
                        Member("notification_data", &T::NotificationDatas));
};

// Describes one entry of the catalogue's "items".
template <> struct Schema<Game::Config::ShopItemConfig> {
    using T = Game::Config::ShopItemConfig;
    static constexpr auto Fields = std::make_tuple(
        Member("id", &T::Id), Member("price", &T::Price), Member("is_rewarded", &T::IsRewarded),
        Member("ad_count", &T::AdCount), Member("shop_order", &T::ShopOrder),
        Member("progress_active", &T::ProgressActive), Member("progress_order", &T::ProgressOrder),
        Member("progress_level_count", &T::ProgressLevelCount));
};

// The root of the "shop_config" block, both the remote and the built-in one.
template <> struct Schema<Game::Config::ShopConfig> {
    using T = Game::Config::ShopConfig;
    static constexpr auto Fields =
        std::make_tuple(Member("ad_button_reward", &T::AdButtonReward), Member("items", &T::Items));
};

// An item whose type is None does not count when a level list is tested for being playable.
template <> struct Schema<Game::Level::LevelItemData> {
    using T = Game::Level::LevelItemData;
    static constexpr auto Fields =
        std::make_tuple(Member("item_type", &T::ItemType), Member("index", &T::Index));
};

// One entry of the "level_content_data" block. The block itself is a list of these, which is why
// the vector of shared pointers is instantiated below as a type of its own.
template <> struct Schema<Game::Level::LevelContentData> {
    using T = Game::Level::LevelContentData;
    static constexpr auto Fields = std::make_tuple(
        Member("level", &T::Level), Member("room_type", &T::RoomType), Member("items", &T::Items));
};

// Only the four channels are listed; the engine colour that JsonColor keeps for itself stays out
// of the JSON.
template <> struct Schema<JsonColor> {
    using T = JsonColor;
    static constexpr auto Fields = std::make_tuple(Member("r_val", &T::R), Member("g_val", &T::G),
                                                   Member("b_val", &T::B), Member("a_val", &T::A));
};

} // namespace Helpers::Config::JsonDetail

namespace Helpers::Config {

// Defined here rather than in a header, so the member tables stay private to this file. The result
// is empty when the text cannot be turned into a T.
template <class T> std::optional<T> JsonConvert::DeserializeObject(std::string_view text) {
    return JsonDetail::Parse<T>(text);
}

template <class T> std::string JsonConvert::SerializeObject(const T& value) {
    return JsonDetail::Dump(value);
}

// Variadic so that a type whose name contains a comma still arrives whole. Each use emits both
// directions, reading and writing, for one type.
#define HALLPASS_JSON_RECORD(...)                                                                            \
    template std::optional<__VA_ARGS__> JsonConvert::DeserializeObject<__VA_ARGS__>(std::string_view);       \
    template std::string JsonConvert::SerializeObject<__VA_ARGS__>(const __VA_ARGS__&);

// These lines must follow the schemas and the two definitions above, which they instantiate. A new
// record needs a schema and a line here; without the line, callers in other files compile but do
// not link.
HALLPASS_JSON_RECORD(Helpers::User::UserProgress)
HALLPASS_JSON_RECORD(Helpers::User::ShopItemData)
HALLPASS_JSON_RECORD(Helpers::User::SettingsData)
HALLPASS_JSON_RECORD(Game::Config::ConfigData)
HALLPASS_JSON_RECORD(LatestVersionData)
HALLPASS_JSON_RECORD(Game::Config::NotificationData)
HALLPASS_JSON_RECORD(Game::Config::ShopConfig)
HALLPASS_JSON_RECORD(Game::Config::ShopItemConfig)
HALLPASS_JSON_RECORD(Game::Level::LevelContentData)
HALLPASS_JSON_RECORD(Game::Level::LevelItemData)
HALLPASS_JSON_RECORD(std::vector<std::shared_ptr<Game::Level::LevelContentData>>)
HALLPASS_JSON_RECORD(JsonColor)

#undef HALLPASS_JSON_RECORD

} // namespace Helpers::Config
