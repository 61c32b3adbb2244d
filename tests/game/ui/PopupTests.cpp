// The popup controller and the popups' opening and closing, stepped frame by
// frame: one popup at a time, the queue, close clicks and requester closes
// during the opening, and the settings popup's switches.

#include "../../engine/storage/TempFolder.h"
#include "data/GameConfigManager.h"
#include "data/SettingsManager.h"
#include "services/NotificationManager.h"
#include "ui/ButtonBase.h"
#include "ui/PopupController.h"
#include "ui/SettingsPopup.h"
#include "ui/ToggleBase.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/Storage/Preferences.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/UISystem.h>
#include <gtest/gtest.h>
#include <memory>

using namespace Game::Views;
using Engine::GameObject;

namespace {

// At thirty steps a second, 0.1 s is three frames and 0.4 s is twelve.
constexpr float Frame = 1.f / 30.f;

// Adds only a type to the popup base, so the tests exercise the base's own opening and closing.
// The type is a field because it is set after AddComponent has built the object.
class PlainPopup : public PopupBase {
public:
    PopupType kind = PopupType::Settings;
    PopupType Type() const override { return kind; }
};

// Holds a canvas with a controller over two popups, Settings and RateUs. The pointers are borrowed
// from objects in the world, and time passes only when a test steps it.
class PopupTest : public ::testing::Test {
protected:
    Engine::World world;
    PopupController* controller = nullptr;
    PlainPopup* settings = nullptr;
    PlainPopup* rate = nullptr;
    Game::UI::ButtonBase* close = nullptr;

    void SetUp() override {
        auto& canvas = Engine::UI::CreateCanvas(world, "Popups");
        GameObject& dimmer = Engine::UI::CreateElement("Dimmer", canvas.GetGameObject());
        auto& dim = dimmer.AddComponent<Engine::UI::Image>();
        GameObject& root = Engine::UI::CreateElement("Root", canvas.GetGameObject());
        settings = &Popup(root, "Settings", PopupType::Settings);
        rate = &Popup(root, "RateUs", PopupType::RateUs);
        // A child without a popup component, which the controller has to leave out of its count of
        // two.
        Engine::UI::CreateElement("NotAPopup", root);
        GameObject& closeObject = Engine::UI::CreateElement("Close", settings->GetGameObject());
        close = &closeObject.AddComponent<Game::UI::ButtonBase>();
        settings->SetCloseButton(close);
        controller = &canvas.GetGameObject().AddComponent<PopupController>();
        // The popups already stand under the root with their types set, since the controller
        // collects them from there.
        controller->SetUp(root.GetTransform(), dim, 0.6f);
        world.Step(Frame);
    }
    PlainPopup& Popup(GameObject& root, const char* name, PopupType type) {
        GameObject& go = Engine::UI::CreateElement(name, root);
        auto& p = go.AddComponent<PlainPopup>();
        p.kind = type;
        return p;
    }
    // Rounds up to whole frames: 0.15 s runs five, about 0.167 s. The 1e-4 margin keeps float
    // error in the summed t from adding a frame when the time is a whole number of frames.
    void Run(float seconds) {
        for (float t = 0.f; t < seconds - 1e-4f; t += Frame)
            world.Step(Frame);
    }
    static std::shared_ptr<PopupRequest> Request(PopupType type) {
        return std::make_shared<PopupRequest>(type);
    }
};

TEST_F(PopupTest, TheControllerCollectsItsPopupsHiddenAndShowsOneAtATime) {
    ASSERT_EQ(controller->AllPopups().size(), 2u);
    EXPECT_FALSE(settings->GetGameObject().ActiveSelf());
    EXPECT_FALSE(rate->GetGameObject().ActiveSelf());

    std::vector<PopupType> presented;
    controller->OnPopupPresented += [&](PopupType t) { presented.push_back(t); };
    // With nothing shown, Present acts at once: the popup is current and active before a frame has
    // run.
    controller->Present(Request(PopupType::Settings), false);
    EXPECT_EQ(controller->CurrentPopup(), settings);
    EXPECT_TRUE(settings->GetGameObject().ActiveSelf());
    // The same popup again, queued or not, does nothing; another unqueued one is dropped.
    controller->Present(Request(PopupType::Settings), true);
    controller->Present(Request(PopupType::Settings), false);
    controller->Present(Request(PopupType::RateUs), false);
    controller->Present(Request(PopupType::None), true);
    EXPECT_EQ(controller->QueuedCount(), 0u);
    EXPECT_EQ(presented, std::vector<PopupType>{PopupType::Settings});
}

TEST_F(PopupTest, AQueuedRequestShowsAFifthOfASecondAfterTheShownPopupStartsClosing) {
    auto first = Request(PopupType::Settings);
    controller->Present(first, false);
    controller->Present(Request(PopupType::RateUs), true);
    EXPECT_EQ(controller->QueuedCount(), 1u);
    Run(0.4f);
    ASSERT_TRUE(settings->IsVisible());
    first->Dismiss.SafeInvoke();
    // Three frames after the close began, 0.1 s is short of the 0.2 s gap, so Settings is still
    // current.
    Run(0.1f);
    EXPECT_FALSE(rate->GetGameObject().ActiveSelf());
    EXPECT_EQ(controller->CurrentPopup(), settings);
    // Five more frames make eight, about 0.267 s: past the 0.2 s gap but short of the 0.3 s
    // zoom-out, so both popups are active together.
    Run(0.15f);
    EXPECT_EQ(controller->CurrentPopup(), rate);
    EXPECT_TRUE(rate->GetGameObject().ActiveSelf());
    EXPECT_TRUE(settings->GetGameObject().ActiveSelf()); // its zoom-out takes 0.3 s
    // Eleven frames in all, about 0.367 s, are past the zoom-out.
    Run(0.1f);
    EXPECT_FALSE(settings->GetGameObject().ActiveSelf());
}

TEST_F(PopupTest, ACloseClickDuringTheOpeningIsIgnoredAndAcceptedOnceOpen) {
    auto request = Request(PopupType::Settings);
    int clicks = 0, dismissed = 0;
    request->OnCloseClicked += [&] { ++clicks; };
    request->OnDismissed += [&] { ++dismissed; };
    controller->Present(request, false);
    Run(2 * Frame);
    EXPECT_TRUE(settings->IsOpening());
    // This click is dropped, not kept for later: when the opening has ended the popup is still
    // visible and the count is 0. A requester's close, in the next test, is kept instead.
    settings->OnCloseClicked();
    Run(0.4f);
    EXPECT_TRUE(settings->IsVisible());
    EXPECT_EQ(clicks, 0);
    settings->OnCloseClicked();
    Run(0.4f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(settings->GetGameObject().ActiveSelf());
}

TEST_F(PopupTest, ARequestersCloseDuringTheOpeningClosesThePopupOnceItHasOpened) {
    auto request = Request(PopupType::Settings);
    int opened = 0, dismissed = 0;
    request->OnPresentEnded += [&] { ++opened; };
    request->OnDismissed += [&] { ++dismissed; };
    controller->Present(request, false);
    Run(2 * Frame);
    request->Dismiss.SafeInvoke(); // while it zooms in
    // With the two frames before, thirteen frames let the opening finish and the kept close begin.
    // The requester still gets its one report that the popup opened, even though it asked to close
    // before that.
    Run(0.35f);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(settings->IsVisible()); // closing now
    Run(0.4f);
    EXPECT_EQ(dismissed, 1);
    EXPECT_FALSE(settings->GetGameObject().ActiveSelf());
    EXPECT_EQ(controller->CurrentPopup(), nullptr);
}

TEST_F(PopupTest, ARequestersCloseWhileVisibleClosesExactlyOnce) {
    auto request = Request(PopupType::Settings);
    int dismissed = 0;
    std::vector<PopupType> closing;
    request->OnDismissed += [&] { ++dismissed; };
    controller->OnPopupDismissed += [&](PopupType t) { closing.push_back(t); };
    controller->Present(request, false);
    Run(0.4f);
    request->Dismiss.SafeInvoke();
    // Comes while the popup is already closing, and the third call below after it has closed.
    // Neither may start another close or report a second dismissal.
    request->Dismiss.SafeInvoke();
    Run(0.5f);
    request->Dismiss.SafeInvoke();
    Run(0.5f);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(closing, std::vector<PopupType>{PopupType::Settings});
    // Shown again later, it opens and closes as the first time.
    auto again = Request(PopupType::Settings);
    // The extra calls must leave no close pending that would shut the popup when a fresh request
    // opens it.
    controller->Present(again, false);
    Run(0.4f);
    EXPECT_TRUE(settings->IsVisible());
}

// The real settings popup over a settings manager and its stored record.
class SettingsPopupTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the folder outlives the manager and the world,
    // and the notifications outlive the manager that was given them.
    StorageTest::TempFolder folder;
    Game::Managers::NotificationManager notifications;
    Helpers::User::SettingsManager manager;
    Engine::World world;

    void SetUp() override {
        // The path has to be set before the reload, so that the preferences come from this test's
        // folder and not from an earlier one.
        Engine::Platform::SetPersistentDataPath(folder.Path());
        Engine::Storage::Preferences::Reload();
        manager.OnInstaller(notifications);
        manager.Initialize();
    }
    void TearDown() override { Engine::Storage::Preferences::Reload(); }
    Game::UI::ToggleBase& Toggle(GameObject& parent, const char* name) {
        GameObject& go = Engine::UI::CreateElement(name, parent);
        go.AddComponent<Game::UI::ButtonBase>();
        return go.AddComponent<Game::UI::ToggleBase>();
    }
};

TEST_F(SettingsPopupTest, TheSwitchesShowTheStoredSettingsAndStoreEachChange) {
    // Changed before the popup exists, so one switch has to differ from the three left at true. A
    // popup showing fixed states instead of the stored ones would fail.
    manager.VibrationStateChanged(false);
    auto& canvas = Engine::UI::CreateCanvas(world, "Popups");
    GameObject& popupObject = Engine::UI::CreateElement("Settings", canvas.GetGameObject());
    SettingsPopup::Parts parts;
    parts.musicToggle = &Toggle(popupObject, "Music");
    parts.soundToggle = &Toggle(popupObject, "Sound");
    parts.vibrationToggle = &Toggle(popupObject, "Vibration");
    parts.notificationToggle = &Toggle(popupObject, "Notification");
    auto& popup = popupObject.AddComponent<SettingsPopup>();
    popup.SetUp(parts);
    Game::Config::GameConfigManager config;
    config.GameVersion = "14.1.3.0";
    GameObject& version = Engine::UI::CreateElement("Version", popupObject);
    parts.versionText = &version.AddComponent<Engine::UI::Text>();
    // Set up again because the parts now also hold the version text, which must be in place before
    // Initialize.
    popup.SetUp(parts);
    popup.OnInstaller(manager, config);
    popup.Initialize();
    EXPECT_EQ(parts.versionText->GetText(), "14.1.3.0");
    EXPECT_TRUE(parts.musicToggle->State());
    EXPECT_TRUE(parts.soundToggle->State());
    EXPECT_FALSE(parts.vibrationToggle->State());
    EXPECT_TRUE(parts.notificationToggle->State());
    // The record is compared as text, so a renamed key or a changed key order fails here as well
    // as a wrong value.
    EXPECT_EQ(
        Engine::Storage::Preferences::GetString("settings"),
        R"({"music_state":true,"effects_state":true,"notification_state":true,"vibration_state":false})");

    // A tap on a switch flips it and stores it at once.
    parts.musicToggle->SetState(false, 1.f, true);
    // Only music and notification are switched, so effects stays true and vibration keeps its
    // false from the start.
    parts.notificationToggle->SetState(false, 1.f, true);
    EXPECT_FALSE(manager.Settings()->Music);
    EXPECT_FALSE(manager.Settings()->Notification);
    Engine::Storage::Preferences::Reload(); // as the next run reads it
    EXPECT_EQ(
        Engine::Storage::Preferences::GetString("settings"),
        R"({"music_state":false,"effects_state":true,"notification_state":false,"vibration_state":false})");
}

} // namespace
