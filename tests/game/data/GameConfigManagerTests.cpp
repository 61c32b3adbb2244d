/*
 * Checks which of several sources the configuration manager takes its values from: built-in files
 * in a temporary content folder, copies in the preferences store, or remote values. The sources
 * carry different marks, such as rooms Classroom, Toilet and Gym and rewards 100, 200 and 300, so
 * one look at the result tells which one won. A test first fills the preferences and the remote
 * values, then calls Load, which starts a new manager and returns its configuration. Both stores
 * keep their content between starts within a test, so the tables clear or overwrite what the case
 * before left behind.
 */
#include "DataTestSupport.h"
#include "data/GameConfigManager.h"
#include "data/JsonConvert.h"
#include "data/PrefsManager.h"

#include <Engine/Core/Log.h>
#include <Engine/Storage/Resources.h>
#include <filesystem>

using namespace DataTest;
using Engine::Storage::Preferences;
using Game::Config::ConfigData;
using Game::Config::GameConfigManager;
using Game::Level::RoomType;
using Helpers::Config::EnvironmentType;

namespace {

// Built-in documents of the test, told apart by their version and first room kind.
constexpr const char* BuiltInConfig = R"({"version":"cfg:14","latest_version":{"android_version":"1.3.0"}})";
constexpr const char* BuiltInDevConfig = R"({"version":"dev:5"})";
constexpr const char* BuiltInLevels =
    R"([{"level":1,"room_type":"Classroom","items":[{"item_type":"Laptop"}]}])";
constexpr const char* BuiltInShop = R"({"ad_button_reward":100,"items":[{"id":"empty"}]})";
// Put into the preferences store under the keys the manager itself caches to, as if an earlier
// start had left them there.
constexpr const char* CachedLevels = R"([{"level":1,"room_type":"Toilet","items":[{"item_type":"Mirror"}]}])";
constexpr const char* CachedShop = R"({"ad_button_reward":200,"items":[{"id":"empty"}]})";
constexpr const char* RemoteLevels =
    R"([{"level":1,"room_type":"Gym","items":[{"item_type":"Basketball"}]}])";
constexpr const char* RemoteShop = R"({"ad_button_reward":300,"items":[{"id":"empty"},{"id":"hat"}]})";

// Adds a content root with four built-in documents to the data fixture, and a way to start a
// manager for a given environment and app version.
class ConfigTest : public DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // The installed version is static and Load overwrites it, so the value found here is kept
        // for TearDown.
        _previousVersion = Helpers::Config::GameConfigManagerBase::InstalledAppVersion();
        const std::string root = folder.File("content");
        std::filesystem::create_directories(root + "/Config");
        TempFolder::Write(root + "/Config/config.json", BuiltInConfig);
        TempFolder::Write(root + "/Config/config_development.json", BuiltInDevConfig);
        TempFolder::Write(root + "/Config/level_content_data.json", BuiltInLevels);
        TempFolder::Write(root + "/Config/shop_config.json", BuiltInShop);
        Engine::Resources::SetRoot(root);
    }
    // Undoes SetUp in reverse order; the base part goes last because it was set up first.
    void TearDown() override {
        Engine::Resources::SetRoot({});
        Helpers::Config::GameConfigManagerBase::SetInstalledAppVersion(_previousVersion);
        DataFixture::TearDown();
    }

    // Sets the version before the manager starts, so the start already compares against it. On a
    // second call in one test the new manager is constructed before the old one is destroyed,
    // because the assignment evaluates its right side first; the two exist side by side for a
    // moment.
    std::shared_ptr<const ConfigData> Load(EnvironmentType environment, const char* appVersion = "1.3.0") {
        Helpers::Config::GameConfigManagerBase::SetInstalledAppVersion(appVersion);
        manager = std::make_unique<GameConfigManager>();
        manager->OnInitialize(environment);
        EXPECT_TRUE(manager->IsInitialized());
        return manager->GetConfig();
    }
    // An empty list gives None, so a start that found no rooms shows up as a failed comparison and
    // not as an access past the end. The first entry itself must not be null.
    static RoomType FirstRoom(const ConfigData& c) {
        return c.ContentData.empty() ? RoomType::None : c.ContentData[0]->RoomType;
    }
    // A failed ASSERT leaves just this helper, not the calling test, which then goes on with
    // whatever remote values were in force.
    static void Remote(const std::string& json) {
        ASSERT_TRUE(Engine::Sdk::RemoteConfig::Instance().LoadText(json));
    }

    // Destroyed after TearDown has run, but before the world and folder of the base class, because
    // members of a derived class go first.
    std::unique_ptr<GameConfigManager> manager;

private:
    std::string _previousVersion;
};

// The built-in document holds no more than a version and a latest version, so the timer,
// multiplier and delays checked here cannot have come from it.
TEST_F(ConfigTest, DefaultsApplyWithoutRemoteValues) {
    auto config = Load(EnvironmentType::Production);
    EXPECT_EQ(config->InterTimer, 30);
    EXPECT_EQ(config->RewardedMultiplier, 3);
    EXPECT_EQ(config->ClaimButtonDelay, 5);
    EXPECT_EQ(config->NoThanksDelay, 8);
    EXPECT_EQ(config->ProgressMissButtonDelay, 3);
    EXPECT_TRUE(config->ClaimRewardedEnabled);
    EXPECT_EQ(config->ConfigVersion, "cfg:14");
    EXPECT_EQ(FirstRoom(*config), RoomType::Classroom);
    EXPECT_EQ(config->ShopConfig->AdButtonReward, 100);
    // The static accessor has to point at the manager Load has just started.
    EXPECT_EQ(GameConfigManager::Instance(), manager.get());
}

// Remote values come in mixed forms: the claim delay is the text "2" and must still be read as the
// number 2, and latest_version is a JSON document packed into a text.
TEST_F(ConfigTest, RemoteTuningValuesAndLatestVersion) {
    Remote(R"({"inter_timer":45,"claim_button_delay":"2","no_thanks_delay":1,"progress_miss_button_delay":9,
               "claim_rewarded_enabled":false,"latest_version":"{\"android_version\":\"2.0\",\"android_status\":1}"})");
    auto config = Load(EnvironmentType::Production);
    EXPECT_EQ(config->InterTimer, 45);
    EXPECT_EQ(config->ClaimButtonDelay, 2);
    EXPECT_EQ(config->NoThanksDelay, 1);
    EXPECT_EQ(config->ProgressMissButtonDelay, 9);
    EXPECT_FALSE(config->ClaimRewardedEnabled);
    EXPECT_EQ(config->LatestVersion->AndroidVersion, "2.0");
    EXPECT_EQ(config->LatestVersion->AndroidStatus, 1);

    // The outer JSON is well formed, so loading it succeeds; just the text inside is broken, and
    // that must not wipe out the version from the document.
    Remote(R"({"latest_version":"{not json"})");
    EXPECT_EQ(Load(EnvironmentType::Production)->LatestVersion->AndroidVersion,
              "1.3.0"); // the document's stays
}

// Where the level list and the catalogue come from.
TEST_F(ConfigTest, ContentBlockSources) {
    // A case passes the gate when the app version is at least the minimum, and each block has a
    // minimum of its own. The fourth case gives one for the levels alone, yet expects the remote
    // catalogue with reward 300 too, because 1.2.0 also meets the minimum that applies when none
    // is sent.
    const struct {
        const char* name;
        EnvironmentType environment;
        const char* appVersion;
        const char* remote; // remote values, JSON
        bool cached;        // blocks cached before the start
        RoomType levels;    // first room kind of the list in force
        int shopReward;     // AdButtonReward of the catalogue in force
        RoomType cachedAfter;
    } cases[] = {
        {"Local: built-in even with remote and cache", EnvironmentType::Local, "9.0",
         R"({"level_content_min_version":"1.0"})", true, RoomType::Classroom, 100, RoomType::Toilet},
        {"too old, minimum absent (1.2): cache", EnvironmentType::Production, "1.1", "{}", true,
         RoomType::Toilet, 200, RoomType::Toilet},
        {"too old, nothing cached: built-in", EnvironmentType::Production, "1.1", "{}", false,
         RoomType::Classroom, 100, RoomType::None},
        {"1.2.0 is at least 1.2: remote, cached", EnvironmentType::Production, "1.2.0",
         R"({"level_content_min_version":"1.2"})", false, RoomType::Gym, 300, RoomType::Gym},
        {"minimum above the app: cache", EnvironmentType::Development, "1.3.0",
         R"({"level_content_min_version":"1.4","shop_config_min_version":"1.4"})", true, RoomType::Toilet,
         200, RoomType::Toilet},
        {"commas in the app version", EnvironmentType::Production, "1,3,9",
         R"({"level_content_min_version":"1.3.9"})", false, RoomType::Gym, 300, RoomType::Gym},
        {"unreadable minimum: cache", EnvironmentType::Production, "1.3.0",
         R"({"level_content_min_version":"one","shop_config_min_version":"x.y"})", true, RoomType::Toilet,
         200, RoomType::Toilet},
        {"cache holding bad text: built-in", EnvironmentType::Production, "1.0", "{}", false,
         RoomType::Classroom, 100, RoomType::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the case before left. The seventh, for example, stores a catalogue with
        // reward 200, which the last one would pick up although it expects the built-in 100.
        Preferences::DeleteAll();
        if (c.cached) {
            Preferences::SetString("level_content_data", CachedLevels);
            Preferences::SetString("shop_config", CachedShop);
        } else if (std::string(c.name).find("bad text") != std::string::npos) {
            // This branch is picked by the words "bad text" in the case's name, so renaming that
            // case would silently drop its preparation.
            Preferences::SetString("level_content_data", "[{");
        }
        // The remote blocks are always offered; the case's values decide whether they are taken.
        std::string values = std::string("{") + R"("level_content_data":)" + RemoteLevels +
                             R"(,"shop_config":)" + RemoteShop + (std::string(c.remote) == "{}" ? "" : ",") +
                             (c.remote + 1);
        // The text above is one object: c.remote + 1 skips the case's own opening brace, so its
        // members and closing brace complete the object already begun. For "{}" a lone closing
        // brace is added, which is why the comma is left out there. The load must also replace the
        // values of the previous case: if the first case's minimum of 1.0 stayed, app 1.1 in the
        // second would meet it.
        Remote(values);
        auto config = Load(c.environment, c.appVersion);
        EXPECT_EQ(FirstRoom(*config), c.levels);
        EXPECT_EQ(config->ShopConfig->AdButtonReward, c.shopReward);
        auto cached = Helpers::User::PrefsManager::LoadCustomContent<
            std::vector<std::shared_ptr<Game::Level::LevelContentData>>>("level_content_data");
        // Looks at the cache after the start, to tell whether a remote list was stored or the old
        // one left alone. A list that is absent, unreadable or empty counts as None.
        EXPECT_EQ(cached && !cached->empty() ? (*cached)[0]->RoomType : RoomType::None, c.cachedAfter);
    }
}

// The minimum of 1.0 lets app 1.3.0 through, so it is the cut-off catalogue text that is refused
// here and not the version. The cached text must survive unchanged as well as being used.
TEST_F(ConfigTest, AnUnparsableRemoteCatalogueLeavesTheCacheAlone) {
    Preferences::SetString("shop_config", CachedShop);
    Remote(R"({"shop_config":"{\"items\":[","shop_config_min_version":"1.0"})");
    EXPECT_EQ(Load(EnvironmentType::Production)->ShopConfig->AdButtonReward, 200);
    EXPECT_EQ(Preferences::GetString("shop_config"), CachedShop);
}

// The steps build on one another: the stored document stays in place for the first three starts,
// and the network stays unreachable from the override to the end of the test.
TEST_F(ConfigTest, TheDocument) {
    Preferences::SetString("config", R"({"version":"stored:1"})");
    EXPECT_EQ(Load(EnvironmentType::Production)->ConfigVersion, "stored:1"); // a stored copy comes first
    EXPECT_EQ(Load(EnvironmentType::Local)->ConfigVersion, "dev:5");         // Local with a network: built-in
    Engine::Platform::SetReachabilityOverride([] { return Engine::NetworkReachability::NotReachable; });
    EXPECT_EQ(Load(EnvironmentType::Local)->ConfigVersion, "stored:1");
    Preferences::DeleteAll();
    EXPECT_EQ(Load(EnvironmentType::Development)->ConfigVersion, "dev:5");
    EXPECT_EQ(Load(EnvironmentType::Production)->ConfigVersion, "cfg:14");
    // A stored copy that cannot be parsed must count as no copy, so the built-in document is used
    // again.
    Preferences::SetString("config", "{broken");
    EXPECT_EQ(Load(EnvironmentType::Production)->ConfigVersion, "cfg:14");
}

// The label is the part of the document's version between the first colon and the next, then a dot
// and the app version: "a:1:2" with app 1.0 gives "1" and "1.0", so "1.1.0".
TEST_F(ConfigTest, GameVersionLabel) {
    const struct {
        const char* document;
        const char* appVersion;
        const char* label;
    } cases[] = {
        {R"({"version":"v:7"})", "2.0.1", "7.2.0.1"},
        {R"({"version":"cfg:14"})", "1.3.0", "14.1.3.0"},
        {R"({"version":"a:1:2"})", "1.0", "1.1.0"},
        {R"({"version":"nocolon"})", "1.0", ""},
        {R"({"version":""})", "1.0", ""},
        {R"({})", "1.0", ""},
    };
    for (const auto& c : cases) {
        Preferences::SetString("config", c.document);
        Load(EnvironmentType::Production, c.appVersion);
        EXPECT_EQ(manager->GameVersion, c.label) << c.document;
    }
}

// Versions are compared part by part as numbers, so 1.10 is newer than 1.9. An update is available
// when the latest version is above the app's, and necessary when, in addition, the status is 1:
// with 1.4.0 and status 1, app 1.3.9 must update while app 1.4.0 need not. The target is reported
// even when there is no update, and even when it is no version, as with "latest". On an iPhone the
// ios fields are read.
TEST_F(ConfigTest, UpdateCheck) {
    const struct {
        const char* latest;
        const char* appVersion;
        Engine::RuntimePlatform platform;
        bool available, necessary;
        const char* target;
    } cases[] = {
        {R"({"android_version":"1.4.0","android_status":1})", "1.3.9", Engine::RuntimePlatform::Android, true,
         true, "1.4.0"},
        {R"({"android_version":"1.4.0","android_status":1})", "1.4.0", Engine::RuntimePlatform::Android,
         false, false, "1.4.0"},
        {R"({"android_version":"1.4.0","android_status":2})", "1.3.9", Engine::RuntimePlatform::Android, true,
         false, "1.4.0"},
        {R"({"android_version":"1.4.0","android_status":1})", "1,3,9", Engine::RuntimePlatform::Android, true,
         true, "1.4.0"},
        {R"({"android_version":"1.10","android_status":0})", "1.9", Engine::RuntimePlatform::Android, true,
         false, "1.10"},
        {R"({"android_version":"1.2","ios_version":"2.0","ios_status":1})", "1.5",
         Engine::RuntimePlatform::IPhone, true, true, "2.0"},
        {R"({"android_version":"latest","android_status":1})", "1.0", Engine::RuntimePlatform::Android, false,
         false, "latest"},
        {R"({"android_status":1})", "1.0", Engine::RuntimePlatform::Android, false, false, ""},
        {"null", "1.0", Engine::RuntimePlatform::Android, false, false, ""},
    };
    for (const auto& c : cases) {
        Preferences::SetString("config", std::string(R"({"latest_version":)") + c.latest + "}");
        // Set before the start and changed from case to case; the fixture's TearDown restores the
        // platform found before the test.
        Engine::Platform::SetCurrent(c.platform);
        Load(EnvironmentType::Production, c.appVersion);
        bool available = false, necessary = false;
        std::string target;
        manager->IsUpdateAvailable(available, necessary, target);
        EXPECT_EQ(available, c.available) << c.latest << " " << c.appVersion;
        EXPECT_EQ(necessary, c.necessary) << c.latest << " " << c.appVersion;
        EXPECT_EQ(target, c.target) << c.latest << " " << c.appVersion;
    }
}

} // namespace

namespace {

// Remote level lists that would leave nothing to play: none is used or cached,
// so a later start without remote values plays the built-in list.
TEST_F(ConfigTest, ARemoteLevelListThatLeavesNothingToPlayIsNeverKept) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        const char* name;
        std::string levels; // the remote "level_content_data", as JSON
    } cases[] = {
        {"empty list", "[]"},
        {"unknown room names", R"([{"level":1,"room_type":"Cafeteria","items":[{"item_type":"Laptop"}]}])"},
        {"a room this build cannot build",
         R"([{"level":1,"room_type":"Gym","items":[{"item_type":"Laptop"}]}])"},
        {"no item kind", R"([{"level":1,"room_type":"Classroom","items":[{"item_type":"Spoon"}]}])"},
        {"nested 100,000 deep", R"([{"level":1,"room_type":"Classroom","items":)" + deep + "}]"},
        {"huge numbers",
         R"([{"level":1e999,"room_type":"Classroom","items":[{"item_type":"Laptop","index":99999999999}]}])"},
        {"wrong types", R"({"level":1,"room_type":"Classroom"})"},
        {"a text that is no list", R"("[{\"level\":1")"},
    };
    // Gym is left out on purpose: it is a known room name, so that case tests the limit on
    // buildable rooms, whereas "Cafeteria" tests an unknown name.
    GameConfigManager::SetBuildableRoomKinds(std::vector{RoomType::Classroom, RoomType::Toilet});
    // The limit is static and would outlast the manager; the destructor lifts it even if the test
    // is left early.
    struct Reset {
        ~Reset() { GameConfigManager::SetBuildableRoomKinds(std::nullopt); }
    } reset;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::DeleteAll();
        // Handed over as a text holding JSON, as a server sends it (a deep JSON
        // value itself is refused with the whole remote file).
        std::string escaped;
        // Escaping quotes and backslashes is enough because the lists contain no control
        // characters. The last case is already a JSON text, so it ends up as a text within a text.
        for (const char ch : c.levels)
            escaped += (ch == '"' || ch == '\\') ? std::string("\\") + ch : std::string(1, ch);
        // The minimum of 1.0 is below the app's 1.3.0, so a list can be refused here for its
        // content but not for its version.
        const std::string remote =
            R"({"level_content_min_version":"1.0","level_content_data":")" + escaped + "\"}";
        Remote(remote);
        EXPECT_EQ(FirstRoom(*Load(EnvironmentType::Production)), RoomType::Classroom);
        EXPECT_FALSE(Preferences::HasKey("level_content_data"));

        // With the remote values gone, a second start would show a bad list that had been cached
        // by the first one.
        Engine::Sdk::RemoteConfig::Instance().Clear();
        EXPECT_EQ(FirstRoom(*Load(EnvironmentType::Production)), RoomType::Classroom);
    }
}

// Covers a list with no entries, a text that does not parse, and a list that parses but whose
// single room has no kind and no items. They share one outcome: the built-in list is played, the
// log says so, and the key is removed.
TEST_F(ConfigTest, AnUnusableCachedListIsDiscardedWithOneLine) {
    for (const char* cached : {"[]", "[{", R"([{"level":1,"room_type":"None","items":[]}])"}) {
        SCOPED_TRACE(cached);
        Preferences::DeleteAll();
        Preferences::SetString("level_content_data", cached);
        // Created before the start so that it catches the start's messages, and inside the loop so
        // that no message of an earlier case can satisfy the check.
        Engine::ScopedLogCapture log;
        EXPECT_EQ(FirstRoom(*Load(EnvironmentType::Production)), RoomType::Classroom);
        EXPECT_TRUE(log.Contains("The cached level list \"level_content_data\"")) << cached;
        EXPECT_FALSE(Preferences::HasKey("level_content_data"));
    }
}

} // namespace
