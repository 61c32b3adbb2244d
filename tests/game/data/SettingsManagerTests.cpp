/*
 * Checks how the four player switches are loaded, changed, stored and announced. Initialize reads
 * one JSON text under the key "settings"; a change then updates the shared record, writes the text
 * back and raises OnSettingsChanged, which the fixture counts. The notification switch depends on
 * the platform as well, so those tests also watch its callback. Preferences and the current
 * platform are shared by the whole process.
 */
#include "DataTestSupport.h"
#include "data/PrefsManager.h"
#include "data/SettingsManager.h"
#include "services/NotificationManager.h"

using namespace DataTest;
using Engine::Storage::Preferences;
using Helpers::User::SettingsData;
using Helpers::User::SettingsManager;

namespace {

class SettingsTest : public DataFixture {
protected:
    Game::Managers::NotificationManager notifications;
    SettingsManager settings;
    int changes = 0;

    void SetUp() override {
        // Overriding SetUp hides the base version, so it has to be called by hand, and before the
        // managers are wired to each other.
        DataFixture::SetUp();
        settings.OnInstaller(notifications);
        notifications.OnInstaller(settings);
        // Subscribed before any test calls Initialize, so a count of 0 after it shows that loading
        // alone announces nothing.
        settings.OnSettingsChanged += [this](const SettingsData&) { ++changes; };
    }
    static std::string Stored() { return Preferences::GetString("settings"); }
};

TEST_F(SettingsTest, FirstStartHasEverySwitchOnAndStoresNothing) {
    settings.Initialize();
    const SettingsData& s = *settings.Settings();
    EXPECT_TRUE(s.Music && s.Effects && s.Notification && s.Vibration);
    EXPECT_FALSE(Preferences::HasKey("settings"));
    EXPECT_EQ(changes, 0);
}

TEST_F(SettingsTest, EachChangeIsStoredAtOnceAndAnnounced) {
    settings.Initialize();
    auto record = settings.Settings();
    settings.MusicStateChanged(false);
    // The exact text is compared: all four switches are written in this order, even when only one
    // has changed.
    EXPECT_EQ(
        Stored(),
        R"({"music_state":false,"effects_state":true,"notification_state":true,"vibration_state":true})");
    EXPECT_EQ(changes, 1);
    settings.SoundStateChanged(false);
    settings.VibrationStateChanged(false);
    EXPECT_EQ(changes, 3);
    // The pointer was taken before the changes, so callers may keep it: switches change inside the
    // record, and it is not replaced.
    EXPECT_EQ(settings.Settings(), record); // the same record for good
    EXPECT_FALSE(record->Effects);
    // Stored through the preferences file, so a new start reads it back.
    Preferences::Reload();
    SettingsManager again;
    again.Initialize();
    EXPECT_FALSE(again.Settings()->Music);
    EXPECT_FALSE(again.Settings()->Vibration);
    EXPECT_TRUE(again.Settings()->Notification);
}

TEST_F(SettingsTest, StoredTextsAreReadByTheRecordsRules) {
    // A missing switch reads as on, and key names match regardless of case. One value of the wrong
    // type discards the whole text, not just that switch.
    const struct {
        const char* stored;
        bool music, vibration;
    } cases[] = {
        {R"({"vibration_state":false})", true, false},
        {R"({"MUSIC_STATE":false})", false, true},
        {R"({"music_state":"off"})", true, true}, // does not parse: all on
        {"not json", true, true},
    };
    for (const auto& c : cases) {
        Preferences::SetString("settings", c.stored);
        SettingsManager s;
        s.Initialize();
        EXPECT_EQ(s.Settings()->Music, c.music) << c.stored;
        EXPECT_EQ(s.Settings()->Vibration, c.vibration) << c.stored;
        EXPECT_TRUE(s.Settings()->Effects) << c.stored;
    }
}

TEST_F(SettingsTest, NotificationSwitchOnAndroidIsStoredWithoutTheCallback) {
    settings.Initialize();
    int called = 0;
    settings.NotificationStateChanged(false, [&](bool) { ++called; });
    EXPECT_FALSE(settings.Settings()->Notification);
    settings.NotificationStateChanged(true, [&](bool) { ++called; });
    EXPECT_TRUE(settings.Settings()->Notification);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(SettingsTest, SwitchingNotificationsOnOnIosChangesNothing) {
    Engine::Platform::SetCurrent(Engine::RuntimePlatform::IPhone);
    settings.Initialize();
    // Switching off needs no permission, so it takes effect at once and accounts for the single
    // change counted below.
    settings.NotificationStateChanged(false, {});
    int called = 0;
    settings.NotificationStateChanged(true, [&](bool) { ++called; });
    EXPECT_FALSE(settings.Settings()->Notification); // the permission request never answers
    EXPECT_EQ(called, 0);
    EXPECT_EQ(changes, 1);
    // The platform is global, so it is put back for later tests. The checks above are EXPECTs,
    // which let a failing run still reach this line.
    Engine::Platform::SetCurrent(Engine::RuntimePlatform::Android);
}

} // namespace
