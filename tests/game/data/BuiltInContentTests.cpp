// The documents shipped under content/Config: they parse, and the level list
// and catalogue hold what the game relies on.

#include "data/ConfigData.h"
#include "data/JsonConvert.h"

#include <Engine/Storage/Resources.h>
#include <gtest/gtest.h>
#include <set>

using Game::Config::ConfigData;
using Game::Config::ShopConfig;
using Game::Level::ItemType;
using Game::Level::LevelContentData;
using Game::Level::RoomType;
using Helpers::Config::JsonConvert;
using LevelList = std::vector<std::shared_ptr<LevelContentData>>;

namespace {

// Reads and parses one document. Both failures are recorded without stopping, since GoogleTest's
// ASSERT macros need a function that returns void; the caller then goes on with a default T, so a
// broken document can bring further failures after the first.
template <class T> T LoadBuiltIn(const char* path) {
    std::optional<std::string> text = Engine::Resources::LoadText(path);
    EXPECT_TRUE(text) << path << " under " << Engine::Resources::Root();
    std::optional<T> parsed = JsonConvert::DeserializeObject<T>(text.value_or(""));
    EXPECT_TRUE(parsed) << path << " does not parse";
    return parsed.value_or(T{});
}

TEST(BuiltInContent, BothConfigurationDocumentsParseWithAVersionAndLatestVersions) {
    // The development document has to meet the same demands as the main one, and the path in the
    // message tells which of them failed.
    for (const char* path : {"Config/config", "Config/config_development"}) {
        ConfigData config = LoadBuiltIn<ConfigData>(path);
        EXPECT_NE(config.ConfigVersion.find(':'), std::string::npos) << path;
        EXPECT_TRUE(config.LatestVersion) << path;
    }
}

TEST(BuiltInContent, LevelListCoversEveryRoomAndItemKindAndOpensInTheClassroom) {
    LevelList levels = LoadBuiltIn<LevelList>("Config/level_content_data");
    // Stops the test on a short list, because the first three entries are read by index further
    // down.
    ASSERT_GE(levels.size(), 40u);
    std::set<RoomType> rooms;
    std::set<ItemType> items;
    for (const auto& level : levels) {
        EXPECT_NE(level->RoomType, RoomType::None) << "level " << level->Level;
        EXPECT_FALSE(level->Items.empty()) << "level " << level->Level;
        rooms.insert(level->RoomType);
        for (const auto& item : level->Items) {
            EXPECT_NE(item.ItemType, ItemType::None) << "level " << level->Level;
            items.insert(item.ItemType);
        }
    }
    // The sets hold each kind once however many levels use it. The room count is written out and
    // has to be changed by hand when a kind is added, while the item count comes from the enum's
    // own table.
    EXPECT_EQ(rooms.size(), 7u);
    EXPECT_EQ(items.size(), std::size(Helpers::Utils::EnumNames<ItemType>::entries) - 1); // all but None
    const std::set<ItemType> classroomThings = {
        ItemType::EarthGlobe, ItemType::Laptop,    ItemType::Projector,   ItemType::WallClock,
        ItemType::Trophy,     ItemType::NamePlate, ItemType::FamilyPhoto, ItemType::PermissionForm};
    // The order in the document matters: entry i must be level i + 1, and the first three levels
    // may use only items from the set above.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(levels[i]->Level, i + 1);
        EXPECT_EQ(levels[i]->RoomType, RoomType::Classroom);
        for (const auto& item : levels[i]->Items)
            EXPECT_TRUE(classroomThings.count(item.ItemType)) << "level " << i + 1;
    }
}

TEST(BuiltInContent, CatalogueHasTheBareHandAndEveryWayToUnlock) {
    ShopConfig shop = LoadBuiltIn<ShopConfig>("Config/shop_config");
    ASSERT_GE(shop.Items.size(), 9u);
    EXPECT_GT(shop.AdButtonReward, 0);
    auto empty = shop.GetConfigFor("empty");
    // Must hold before the entry is read through the pointer below.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Price, 0);
    EXPECT_FALSE(empty->IsRewarded);
    std::set<std::string> ids;
    int coin = 0, rewarded = 0, gradual = 0;
    for (const auto& item : shop.Items) {
        // insert reports false in second when the id is already in the set, which catches
        // duplicates as the list is walked.
        EXPECT_TRUE(ids.insert(item->Id).second) << "duplicate id " << item->Id;
        // Each condition adds 0 or 1. An item can count as coin or as rewarded but not both, while
        // gradual is judged separately and may overlap with either.
        coin += !item->IsRewarded && item->Price > 0;
        rewarded += item->IsRewarded && item->AdCount > 0;
        gradual += item->ProgressActive && item->ProgressLevelCount > 0;
    }
    EXPECT_GT(coin, 0);
    EXPECT_GT(rewarded, 0);
    EXPECT_GT(gradual, 0);
}

} // namespace
