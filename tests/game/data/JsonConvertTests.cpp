/*
 * Pins down the JSON forms of the game's progress, level, config, shop, settings and colour data
 * by passing literal text through JsonConvert and comparing the outcome. Reading yields an
 * optional that is empty when the text is refused, so the tests check it before they look at
 * members. Writing is compared as whole strings, which fixes member names, member order and number
 * format at once. The tests share no state and can run in any order. A changed default, member
 * name or member order in the data types shows up here as a failed comparison.
 */
#include "data/ConfigData.h"
#include "data/JsonColor.h"
#include "data/JsonConvert.h"
#include "data/SettingsData.h"
#include "data/UserProgress.h"

#include <gtest/gtest.h>

using Game::Config::ConfigData;
using Game::Config::FireTimeSettings;
using Game::Config::ShopConfig;
using Game::Level::ItemType;
using Game::Level::LevelContentData;
using Game::Level::RoomType;
using Helpers::Config::JsonColor;
using Helpers::Config::JsonConvert;
using Helpers::User::SettingsData;
using Helpers::User::UserProgress;
using LevelList = std::vector<std::shared_ptr<LevelContentData>>;

namespace {

TEST(UserProgressJson, ReaderCases) {
    // Each row gives a text, whether it may be read, and the three members expected afterwards.
    // Absent members keep their defaults: level 1, coin 0 and an empty user id. Null is accepted
    // for a text but refused for a number, a list or a list entry. The row with 2147483648 is one
    // above the largest signed 32-bit value, so the read fails rather than wrapping to a negative
    // amount.
    const struct {
        const char* name;
        const char* text;
        bool readable;
        int level;
        int coin;
        const char* userId;
    } cases[] = {
        {"all members", R"({"level":4,"coin":9,"user_id":"u"})", true, 4, 9, "u"},
        {"missing level keeps 1", R"({"coin":9})", true, 1, 9, ""},
        {"empty object", "{}", true, 1, 0, ""},
        {"letter case ignored", R"({"LEVEL":5,"Coin":2,"User_Id":"x"})", true, 5, 2, "x"},
        {"exact match wins over case", R"({"Level":7,"level":6})", true, 6, 0, ""},
        {"unknown members ignored", R"({"level":2,"extra":{"deep":[1,2]},"x":null})", true, 2, 0, ""},
        {"null text reads empty", R"({"user_id":null})", true, 1, 0, ""},
        {"negative coins", R"({"coin":-5})", true, 1, -5, ""},
        {"whitespace around", " \n{ \"level\" : 8 }\t", true, 8, 0, ""},
        {"text for a number", R"({"level":"3"})", false, 0, 0, ""},
        {"fraction for a number", R"({"level":3.5})", false, 0, 0, ""},
        {"beyond 32 bits", R"({"coin":2147483648})", false, 0, 0, ""},
        {"null for a number", R"({"level":null})", false, 0, 0, ""},
        {"number for a text", R"({"user_id":5})", false, 0, 0, ""},
        {"null list", R"({"shop_item_datas":null})", false, 0, 0, ""},
        {"null list entry", R"({"shop_item_datas":[null]})", false, 0, 0, ""},
        {"entry of the wrong kind", R"({"shop_item_datas":[{"owned":"yes"}]})", false, 0, 0, ""},
        {"not an object", "[1]", false, 0, 0, ""},
        {"null document", "null", false, 0, 0, ""},
        {"not JSON", "{\"level\":", false, 0, 0, ""},
        {"trailing text", "{} x", false, 0, 0, ""},
        {"empty text", "", false, 0, 0, ""},
    };
    for (const auto& c : cases) {
        std::optional<UserProgress> p = JsonConvert::DeserializeObject<UserProgress>(c.text);
        // An ASSERT leaves the whole test, so the first row with the wrong readability hides the
        // rows after it; the row name tells which one it was.
        ASSERT_EQ(p.has_value(), c.readable) << c.name;
        // Refused rows end here, so their zeros and empty id are fillers that are never compared.
        if (!p)
            continue;
        EXPECT_EQ(p->Level, c.level) << c.name;
        EXPECT_EQ(p->CoinAmount, c.coin) << c.name;
        EXPECT_EQ(p->UserId, c.userId) << c.name;
    }
}

TEST(UserProgressJson, WriterKeepsFieldOrderWritesEmptyTextsAsNullAndRoundTrips) {
    UserProgress p;
    p.Level = 2;
    p.LastAskedAppVersion = "1.4.0";
    // The hat sets some members and leaves owned and selected at their defaults, so the expected
    // text shows that false values are written out rather than dropped.
    auto hat = std::make_shared<Helpers::User::ShopItemData>("hat");
    hat->WatchedAdCount = 2;
    hat->ProgressStartLevel = 7;
    hat->ProgressCompleted = true;
    p.ShopItemDatas.push_back(hat);
    const std::string text = JsonConvert::SerializeObject(p);
    EXPECT_EQ(text,
              R"({"level":2,"coin":0,"shop_item_datas":[{"id":"hat","owned":false,"selected":false,)"
              R"("watched_ad_count":2,"progress_start_level":7,"progress_completed":true}],"user_id":null,)"
              R"("advertisement_id":null,"apps_flyer_id":null,"last_asked_version":"1.4.0"})");
    std::optional<UserProgress> back = JsonConvert::DeserializeObject<UserProgress>(text);
    ASSERT_TRUE(back);
    // Comparing the second text with the first covers every written member, including those of the
    // list entries, without needing an equality operator on UserProgress.
    EXPECT_EQ(JsonConvert::SerializeObject(*back), text);
}

TEST(LevelContentJson, KindsAreReadLeniently) {
    // A kind may be given as a name in any letter case, as a number, or as a number inside a text:
    // "trophy", 11 and "11" all give Trophy. Values that match no kind, such as 29, -1, a boolean
    // or an object, become None.
    const struct {
        const char* value;
        ItemType expected;
    } cases[] = {
        {R"("Trophy")", ItemType::Trophy},
        {R"("trophy")", ItemType::Trophy},
        {R"("TROPHY")", ItemType::Trophy},
        {"11", ItemType::Trophy},
        {R"("11")", ItemType::Trophy},
        {R"("Spaceship")", ItemType::None},
        {"29", ItemType::None},
        {"-1", ItemType::None},
        {"null", ItemType::None},
        {"true", ItemType::None},
        {R"({"a":1})", ItemType::None},
        {"1e3", ItemType::None},
        {"99999999999999999999", ItemType::None},
        {R"("GroundSpotLight")", ItemType::GroundSpotLight},
    };
    for (const auto& c : cases) {
        // The value is spliced in raw, so a row has to carry its own quotes when it means a text:
        // the rows 11 and "11" differ just in that.
        const std::string text = std::string(R"([{"level":1,"room_type":"gym","items":[{"item_type":)") +
                                 c.value + R"(,"index":2}]}])";
        std::optional<LevelList> list = JsonConvert::DeserializeObject<LevelList>(text);
        // An unknown kind must not fail the document; otherwise one unfamiliar item would cost the
        // whole level list.
        ASSERT_TRUE(list) << c.value;
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ((*list)[0]->RoomType, RoomType::Gym);
        ASSERT_EQ((*list)[0]->Items.size(), 1u);
        EXPECT_EQ((*list)[0]->Items[0].ItemType, c.expected) << c.value;
        // The index follows the kind in the text, so finding 2 here shows that reading carried on
        // correctly past the odd value, even past a nested object.
        EXPECT_EQ((*list)[0]->Items[0].Index, 2);
    }
}

TEST(LevelContentJson, WrittenWithNames) {
    LevelContentData level;
    level.Level = 3;
    level.RoomType = RoomType::ParkingLot;
    // The value 29 has no name, so it is written as a bare number. Reading that number back gives
    // None, as the lenient table shows, so such an item does not survive a round trip.
    level.Items = {{ItemType::Parkometer, 1}, {static_cast<ItemType>(29), 0}};
    EXPECT_EQ(JsonConvert::SerializeObject(level),
              R"({"level":3,"room_type":"ParkingLot","items":[{"item_type":"Parkometer","index":1},)"
              R"({"item_type":29,"index":0}]})");
}

TEST(ConfigDocumentJson, OnlyDocumentMembersAreReadAndWritten) {
    // The second notification gives its time type as the number 2 and leaves out the rest, which
    // exercises numeric kinds and missing members together.
    const char* text = R"({"version":"cfg:3","inter_timer":99,"latest_version":{"android_version":"1.4.0",
        "android_status":1},"notification_data":[{"notification_id":"n","title":"t","text":"b",
        "fire_time_type":"minute","fire_delay":5},{"fire_time_type":2}]})";
    std::optional<ConfigData> config = JsonConvert::DeserializeObject<ConfigData>(text);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->ConfigVersion, "cfg:3");
    EXPECT_EQ(config->InterTimer, 30); // not a document member
    EXPECT_EQ(config->RewardedMultiplier, 3);
    ASSERT_TRUE(config->LatestVersion);
    EXPECT_EQ(config->LatestVersion->AndroidVersion, "1.4.0");
    EXPECT_EQ(config->LatestVersion->AndroidStatus, 1);
    EXPECT_EQ(config->LatestVersion->IosVersion, "");
    ASSERT_EQ(config->NotificationDatas.size(), 2u);
    EXPECT_EQ(config->NotificationDatas[0].Body, "b");
    EXPECT_EQ(config->NotificationDatas[0].FireTimeSettings, FireTimeSettings::Minute);
    EXPECT_EQ(config->NotificationDatas[1].FireTimeSettings, FireTimeSettings::Hour);
    // The written form is normalised rather than a copy of the input: "minute" becomes "Minute", 2
    // becomes "Hour", empty texts become null, and inter_timer is gone.
    EXPECT_EQ(JsonConvert::SerializeObject(*config),
              R"({"version":"cfg:3","latest_version":{"android_version":"1.4.0","android_status":1,)"
              R"("ios_version":null,"ios_status":0},"notification_data":[{"notification_id":"n","title":"t",)"
              R"("text":"b","fire_time_type":"Minute","fire_delay":5},{"notification_id":null,"title":null,)"
              R"("text":null,"fire_time_type":"Hour","fire_delay":0}]})");
    // Null for this nested object is accepted and leaves the pointer empty, unlike null for a list
    // in the progress data, which is refused.
    std::optional<ConfigData> none = JsonConvert::DeserializeObject<ConfigData>(R"({"latest_version":null})");
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->LatestVersion);
}

TEST(ShopConfigJson, CatalogueAndLookUp) {
    // The id "hat" appears twice with prices 300 and 1, so the look-up below has to choose; both
    // entries stay in the list, which is why its size is 3.
    std::optional<ShopConfig> shop = JsonConvert::DeserializeObject<ShopConfig>(
        R"({"ad_button_reward":150,"items":[{"id":"empty"},{"id":"hat","price":300,"is_rewarded":true,)"
        R"("ad_count":3,"shop_order":2,"progress_active":true,"progress_order":1,"progress_level_count":4},)"
        R"({"id":"hat","price":1}]})");
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->AdButtonReward, 150);
    ASSERT_EQ(shop->Items.size(), 3u);
    auto hat = shop->GetConfigFor("hat");
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->Price, 300); // the first of two entries with the id
    EXPECT_TRUE(hat->IsRewarded);
    EXPECT_EQ(hat->AdCount, 3);
    EXPECT_EQ(hat->ProgressLevelCount, 4);
    EXPECT_EQ(shop->GetConfigFor("Hat"), nullptr); // exact comparison
    EXPECT_EQ(shop->GetConfigFor("crown"), nullptr);
}

TEST(SettingsJson, MissingSwitchesStayOnAndTheWrittenFormIsExact) {
    // Just one switch is given, and it is the opposite of the default, so a reader that ignored
    // the text would fail on Vibration.
    std::optional<SettingsData> s =
        JsonConvert::DeserializeObject<SettingsData>(R"({"vibration_state":false})");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Music);
    EXPECT_TRUE(s->Effects);
    EXPECT_TRUE(s->Notification);
    EXPECT_FALSE(s->Vibration);
    SettingsData off;
    off.Music = false;
    EXPECT_EQ(
        JsonConvert::SerializeObject(off),
        R"({"music_state":false,"effects_state":true,"notification_state":true,"vibration_state":true})");
}

TEST(JsonColorJson, ValueIsBuiltFromTheChannelsWhileItIsAllZeros) {
    // GetValue keeps its result and treats an all-zero result as not built yet. Red is therefore
    // fixed after the first call, while the all-zero colour below is rebuilt on each call until a
    // channel is set.
    std::optional<JsonColor> red =
        JsonConvert::DeserializeObject<JsonColor>(R"({"r_val":1,"g_val":0,"b_val":0,"a_val":1})");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->GetValue(), Engine::Color(1, 0, 0, 1));
    red->G = 1; // built once: later channel changes do not reach the value
    EXPECT_EQ(red->GetValue(), Engine::Color(1, 0, 0, 1));

    std::optional<JsonColor> clear =
        JsonConvert::DeserializeObject<JsonColor>(R"({"r_val":0,"g_val":0,"b_val":0,"a_val":0})");
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->GetValue(), Engine::Color(0, 0, 0, 0));
    clear->B = 1; // still all zeros, so it is built again on the next call
    EXPECT_EQ(clear->GetValue(), Engine::Color(0, 0, 1, 0));

    // 1e300 fits a double but not a float, whose limit is about 3.4e38, and the read fails instead
    // of storing infinity.
    EXPECT_FALSE(JsonConvert::DeserializeObject<JsonColor>(R"({"r_val":1e300})"));
    // The float 0.1f is really about 0.100000001, yet it is written as the short 0.1, and a whole
    // channel keeps its decimal part as 1.0.
    EXPECT_EQ(JsonConvert::SerializeObject(JsonColor::FromColor(Engine::Color(0.1f, 0.5f, 1.f, 1.f))),
              R"({"r_val":0.1,"g_val":0.5,"b_val":1.0,"a_val":1.0})");
}

} // namespace
