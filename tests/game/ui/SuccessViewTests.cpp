// The success screen with its real collaborators (state machine, player data,
// configuration, the ad manager over the scripted provider) and a small
// screen of its own: button timings in frames, what each claim pays, and how
// the screen treats results it did not ask for.

#include "../data/DataTestSupport.h"
#include "FakeAdProvider.h"
#include "data/ConfigData.h"
#include "data/GameConfigManager.h"
#include "data/UserDataManager.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "flow/TransitionCanvas.h"
#include "level/LevelData.h"
#include "ui/ButtonBase.h"
#include "ui/CoinAnimation.h"
#include "ui/CoinDisplay.h"
#include "ui/InfoText.h"
#include "ui/SuccessView.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Input/Input.h>
#include <Engine/Storage/Resources.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/EventSystem.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/UISystem.h>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace Engine;
using Game::Managers::GameState;
using Game::UI::ButtonBase;
using Helpers::Ads::AdResult;
using Helpers::Config::EnvironmentType;

// Builds the success screen and walks the state machine up to it. Time passes only through Step,
// so a test counts frames instead of seconds. Start must come first, as the pointers below are
// null until then.
class SuccessViewTest : public DataTest::DataFixture {
protected:
    void SetUp() override {
        DataFixture::SetUp();
        // One canvas unit per pixel is assumed by the positions in this fixture, which are laid
        // out for a 1080 by 1920 screen.
        Screen::Set(1080, 1920, 0.f);
        // Makes each step advance the clock by the given amount, whatever the real time, so delays
        // end on the same frame in every run.
        world.SetDeterministicClock(true);
        const std::string root = folder.File("content");
        // The smallest content that lets the configuration load: a version, one level with one
        // item, and a shop holding the bare hand. It lives in the test's temporary folder.
        std::filesystem::create_directories(root + "/Config");
        DataTest::TempFolder::Write(root + "/Config/config_development.json", R"({"version":"dev:5"})");
        DataTest::TempFolder::Write(
            root + "/Config/level_content_data.json",
            R"([{"level":1,"room_type":"Classroom","items":[{"item_type":"Laptop"}]}])");
        DataTest::TempFolder::Write(root + "/Config/shop_config.json", R"({"items":[{"id":"empty"}]})");
        Resources::SetRoot(root);
    }
    void TearDown() override {
        // The screen goes before the services it follows, which this fixture owns.
        for (GameObject* root : roots)
            world.DestroyImmediate(*root);
        // The content root is a static setting that would outlive this test, so it is put back
        // before the base fixture cleans up.
        Resources::SetRoot({});
        DataFixture::TearDown();
    }

    // Builds the screen with these remote values and enters SuccessView for a level started with `coins`.
    void Start(const std::string& remote = "{}", std::int32_t coins = 1234) {
        // Remote values go in before the configuration is initialised, so a case's JSON can shape
        // the delays and offers. A failed ASSERT here returns from Start alone; the test body
        // still goes on.
        ASSERT_TRUE(Sdk::RemoteConfig::Instance().LoadText(remote));
        config = std::make_unique<Game::Config::GameConfigManager>();
        config->OnInitialize(EnvironmentType::Local);
        user = std::make_unique<Helpers::User::UserDataManager>(Environment());
        user->Initialize(config->GetConfig());
        // With the default, the record holds 1334 while the level remembers 1234. The gap lets the
        // counter start at the old amount while the balance is already paid.
        user->Progress->CoinAmount = coins + 100; // the level's plain earnings are already in
        ads.Initialize("user-1", 0.f, EnvironmentType::Local);
        // The scripted provider reports ready only after the manager has been initialised and can
        // hear it.
        fake->ReadySdk();

        auto& overlayObject = GameObject::Create("TransitionCanvas");
        roots.push_back(&overlayObject);
        GameObject::Create("Image", &overlayObject.GetTransform()).AddComponent<UI::Image>();
        auto& overlay = overlayObject.AddComponent<SceneUtils::TransitionCanvas>();
        overlay.OnInstaller();
        gsm.OnInject(overlay);
        // Subscribed before the game starts, so no change is missed. Step raises frame after the
        // world has run, so a change during a step carries the number of steps completed before
        // it.
        gsm.OnStateChanged += [this](GameState s) { states.push_back({s, frame}); };

        auto& lmObject = GameObject::Create("LevelManager");
        roots.push_back(&lmObject);
        lmObject.SetActive(false); // not composed: only its level record is read
        auto& lm = lmObject.AddComponent<Game::Managers::LevelManager>();
        // Shared between the level manager and the state machine below, so the screen and the flow
        // speak of the same level.
        level = std::make_shared<Game::Level::LevelData>(config->GetConfig(), 3, nullptr, coins);
        lm.CurrentLevelData = level;

        GameObject& events = GameObject::Create("EventSystem");
        events.AddComponent<UI::EventSystem>();
        UI::Canvas& canvas = UI::CreateCanvas(world, "SuccessView");
        GameObject& c = canvas.GetGameObject();
        roots.insert(roots.end(), {&events, &c});
        Game::Views::SuccessView::Parts parts;
        counterLabel = &Element(c, "Counter", {540, 1800}, {400, 120}).AddComponent<UI::Text>();
        counter = &Element(c, "CounterBox", {540, 1800}, {400, 120}).AddComponent<Game::UI::CoinDisplay>();
        counter->SetUp(*counterLabel, false);
        parts.coinDisplay = counter;
        parts.coinTarget = Element(c, "CoinIcon", {400, 1800}, {100, 100}).GetComponent<UI::RectTransform>();
        // Both claim buttons lie on the same spot. Since just one of them is shown in a run, a tap
        // at ClaimAt reaches whichever is in use.
        rewardedButton = &MakeButton(c, "ClaimRewarded", ClaimAt);
        plainButton = &MakeButton(c, "ClaimNoReward", ClaimAt);
        noThanks = &MakeButton(c, "NoThanks", NoThanksAt);
        parts.claimButtonRewarded = rewardedButton;
        parts.claimButtonNoReward = plainButton;
        parts.noThanksButton = noThanks;
        // The labels are added in the order rewarded, plain. The screen writes the same text to
        // both, also to the button it keeps hidden.
        for (ButtonBase* b : {rewardedButton, plainButton})
            parts.claimTexts.push_back(
                &Element(b->GetGameObject(), "Label", {0, 0}, {10, 10}).AddComponent<UI::Text>());
        parts.coinOriginRewarded = rewardedButton->GetGameObject().GetComponent<UI::RectTransform>();
        parts.coinOriginNoReward = plainButton->GetGameObject().GetComponent<UI::RectTransform>();
        // Coins start inactive and are placed under the canvas, whatever parent the caller passes
        // in.
        auto makeCoin = [&c](Transform&) -> UI::RectTransform& {
            GameObject& coin = UI::CreateElement("Coin", c);
            coin.SetActive(false);
            return *coin.GetComponent<UI::RectTransform>();
        };
        burst = &c.AddComponent<Game::UI::CoinAnimation>();
        // Hands over one ready coin together with the factory for making others.
        burst->SetUp({&makeCoin(c.GetTransform())}, makeCoin);
        parts.coinAnimation = burst;
        view = &c.AddComponent<Game::Views::SuccessView>();
        // The parts must be in place before OnInject connects the screen to the state machine and
        // the advertisements.
        view->SetUp(parts);
        view->OnInject(gsm, lm, ads, *user);

        // The screen is reached the way a player gets there: start, first touch, level won.
        // Leaving a level goes through the overlay's fade, so the state changes some frames later
        // and not inside LevelSuccess.
        gsm.OnGameStart();
        gsm.GameViewTouch(level);
        gsm.LevelSuccess();
        RunUntil([&] { return gsm.CurrentState() == GameState::SuccessView; }, 60);
        // RunUntil gives up silently at its limit, so the state is checked before the screen is
        // used.
        ASSERT_EQ(gsm.CurrentState(), GameState::SuccessView);
        // The zero point for the delays: the first Step after this is frame 1 of the screen.
        shownAt = frame;
    }

    // Places an element by its centre, measured from the parent's lower-left corner.
    GameObject& Element(GameObject& parent, const std::string& name, Vector2 centre, Vector2 size) {
        GameObject& go = UI::CreateElement(name, parent);
        go.GetComponent<UI::RectTransform>()->Place({0, 0}, size, centre, Vector2(0.5f, 0.5f));
        return go;
    }
    // At 500 by 180 the claim button spans y 410 to 590 and the no-thanks button 160 to 340, so a
    // tap on one never touches the other.
    ButtonBase& MakeButton(GameObject& canvas, const std::string& name, Vector2 at) {
        GameObject& go = Element(canvas, name, at, {500, 180});
        go.AddComponent<UI::Image>();
        return go.AddComponent<ButtonBase>();
    }
    // Thirty steps make one second: a delay of 5 s is 150 frames and one of 8 s is 240.
    void Step() {
        world.Step(1.f / 30.f);
        ++frame;
    }
    // Tests the condition before each step, so nothing runs if it already holds. Reaching the
    // limit is not reported; the caller has to check.
    template <class F> void RunUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            Step();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Step();
    }
    // A tap through the input path: pressed one frame, released the next.
    void Tap(Vector2 at) {
        InputSystem::Of(world).MouseMove(at);
        InputSystem::Of(world).MouseButtonEvent(MouseButton::Left, true);
        // The press needs a frame of its own, so a tap costs two frames in any count.
        Step();
        InputSystem::Of(world).MouseButtonEvent(MouseButton::Left, false);
        Step();
    }
    // Looks at the parents as well, so a button on a hidden screen does not count as shown.
    static bool Shown(const ButtonBase* b) { return b->GetGameObject().ActiveInHierarchy(); }
    std::string CounterText() const { return counterLabel->GetText(); }
    // The screen has ended when the state machine moves on to LevelLoad. Changes up to shownAt are
    // skipped, because a LevelLoad on the way to the screen is not its end. Returns -1 if it has
    // not ended.
    int SuccessEndedFrame() const {
        for (const auto& s : states)
            if (s.state == GameState::LevelLoad && s.frame > shownAt)
                return s.frame;
        return -1;
    }

    static constexpr Vector2 ClaimAt{540, 500};
    static constexpr Vector2 NoThanksAt{540, 250};

    // Declared before the ad manager, so the scripted provider is in place first and is destroyed
    // after it.
    Helpers::Ads::FakeAdProviderInstall fake;
    Helpers::Ads::AdManager ads;
    std::unique_ptr<Game::Config::GameConfigManager> config;
    std::unique_ptr<Helpers::User::UserDataManager> user;
    Game::Managers::GameStateManager gsm;
    std::shared_ptr<Game::Level::LevelData> level;
    Game::UI::CoinDisplay* counter = nullptr;
    UI::Text* counterLabel = nullptr;
    Game::UI::CoinAnimation* burst = nullptr;
    ButtonBase* rewardedButton = nullptr;
    ButtonBase* plainButton = nullptr;
    ButtonBase* noThanks = nullptr;
    Game::Views::SuccessView* view = nullptr;
    struct Change {
        GameState state;
        int frame;
    };
    std::vector<Change> states;
    // Destroyed in this order by TearDown, while the services declared above still exist.
    std::vector<GameObject*> roots;
    // Steps taken since the fixture was made, including those spent on reaching the screen.
    int frame = 0;
    int shownAt = 0;
};

// One remote configuration and what it should lead to. "rewarded" tells which of the two claim
// buttons is in use.
struct DelayCase {
    const char* remote;
    bool rewarded;
    int claimFrame;    // frames after the screen was shown
    int noThanksFrame; // -1: never within the run
    const char* label;
};

class SuccessViewDelays : public SuccessViewTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SuccessViewDelays, ButtonsShowAfterTheirDelaysCountedInFrames) {
    const DelayCase& c = GetParam();
    Start(c.remote);
    ButtonBase* claim = c.rewarded ? rewardedButton : plainButton;
    EXPECT_EQ(view->ClaimButton(), claim);
    EXPECT_EQ(view->OffersRewarded(), c.rewarded);
    EXPECT_EQ(CounterText(), "1,234") << "the counter starts at the coins held before the level";
    int claimAt = -1, noThanksAt = -1;
    bool otherShown = false;
    // Ten seconds, well past the longest expected delay of 240 frames. The first frame on which
    // each button is seen is kept.
    for (int i = 1; i <= 300; ++i) {
        Step();
        if (claimAt < 0 && Shown(claim))
            claimAt = i;
        if (noThanksAt < 0 && Shown(noThanks))
            noThanksAt = i;
        // Collected over all frames, so even a flash of the wrong button for a single frame fails
        // the test.
        otherShown |= Shown(c.rewarded ? plainButton : rewardedButton);
    }
    EXPECT_EQ(claimAt, c.claimFrame);
    EXPECT_EQ(noThanksAt, c.noThanksFrame);
    EXPECT_FALSE(otherShown) << "only the claim button in use is ever shown";
    for (ButtonBase* b : {rewardedButton, plainButton})
        EXPECT_EQ(b->GetGameObject()
                      .GetTransform()
                      .Find("Label")
                      ->GetGameObject()
                      .GetComponent<UI::Text>()
                      ->GetText(),
                  c.label);
}

// In the second case no-thanks asks for 3 s but shows at 150 with the claim button: it never comes
// before it. In the third, claiming pays the plain 100 without a video, so there is nothing to
// decline and the button stays away.
INSTANTIATE_TEST_SUITE_P(
    Remote, SuccessViewDelays,
    ::testing::Values(DelayCase{"{}", true, 150, 240, "Claim\n300"}, // defaults: 5 s and 8 s
                      DelayCase{R"({"claim_button_delay":5,"no_thanks_delay":3})", true, 150, 150,
                                "Claim\n300"},
                      DelayCase{R"({"claim_button_delay":2,"claim_rewarded_enabled":false})", false, 60, -1,
                                "Claim\n100"}));

// One way the video can go. When "ready" is false no video starts, so "result" is never used.
struct OutcomeCase {
    const char* what;
    bool ready;
    AdResult result;
    bool paid;
};

class SuccessViewOutcomes : public SuccessViewTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(SuccessViewOutcomes, OnlyACompletedVideoPaysTheExtraCoinsAndEndsTheScreen) {
    const OutcomeCase& c = GetParam();
    Start();
    // Set before the tap, because the tap is what asks for a video.
    fake->SetRewardedReady(c.ready);
    Frames(150); // the claim button is up
    Tap(ClaimAt);
    EXPECT_EQ(view->WaitingForRewarded(), c.ready);
    if (c.ready) {
        EXPECT_FALSE(rewardedButton->Enable) << "disabled while the video plays";
        fake->Answer(c.result);
    }
    Step();
    // A completed video brings the level's earnings to 300 in total. As 100 were credited
    // beforehand, the claim adds 200: 1334 becomes 1534, not 1634.
    EXPECT_EQ(user->Progress->CoinAmount, c.paid ? 1234 + 300 : 1234 + 100);
    EXPECT_EQ(view->Claimed(), c.paid);
    EXPECT_EQ(rewardedButton->Enable, !c.paid) << "buttons come back unless the video paid";
    // Enough for the 60 frames after the burst starts and the short fade that follows.
    Frames(70);
    EXPECT_EQ(SuccessEndedFrame() > 0, c.paid);
    if (c.paid) {
        EXPECT_EQ(CounterText(), "1,534");
        return;
    }
    // The plain amount still ends the screen.
    Frames(100);
    // By now 323 frames have passed since the screen was shown, beyond the 240 that no-thanks
    // waits for.
    ASSERT_TRUE(Shown(noThanks));
    Tap(NoThanksAt);
    Frames(70);
    EXPECT_GT(SuccessEndedFrame(), 0);
    // Declining adds nothing to the 100 credited before the screen opened.
    EXPECT_EQ(user->Progress->CoinAmount, 1234 + 100);
}

INSTANTIATE_TEST_SUITE_P(Results, SuccessViewOutcomes,
                         ::testing::Values(OutcomeCase{"Completed", true, AdResult::Completed, true},
                                           OutcomeCase{"Skipped", true, AdResult::Skipped, false},
                                           OutcomeCase{"DisplayFailed", true, AdResult::DisplayFailed, false},
                                           OutcomeCase{"NotReady", false, AdResult::Completed, false}),
                         [](const ::testing::TestParamInfo<OutcomeCase>& p) {
                             // These texts become part of the test names, so they must be unique
                             // and hold only letters, digits or underscores.
                             return std::string(p.param.what);
                         });

TEST_F(SuccessViewTest, ASecondTapAndResultsOfOtherRequestsChangeNothing) {
    Start();
    Frames(150);
    Tap(ClaimAt);
    Tap(ClaimAt); // falls on a disabled button
    EXPECT_EQ(ads.Requests().back(), "rewarded:success_view");
    std::size_t rewardedShows = 0;
    for (const std::string& r : ads.Requests())
        rewardedShows += r == "rewarded:success_view";
    // The request list holds one entry per show asked for, so a tap that slipped through would
    // make this 2.
    EXPECT_EQ(rewardedShows, 1u);

    // Somebody else's result reaches the screen's one-shot handler first: ignored, and the
    // screen still hears its own.
    Helpers::Ads::RewardedRequest other("shop", "item", "hat");
    // An id other than that of the screen's own request; the screen has to tell results apart by
    // the request, not by their arrival.
    other.Id = 999;
    // Raised on the manager directly, past the provider, so the screen's real video is still
    // running afterwards.
    ads.OnRewardedResult.SafeInvoke(AdResult::Completed, other);
    Step();
    EXPECT_EQ(user->Progress->CoinAmount, 1234 + 100);
    // A completed result was delivered, yet nothing was paid and the wait goes on.
    EXPECT_TRUE(view->WaitingForRewarded());
    Step();
    fake->Complete();
    Step();
    EXPECT_EQ(user->Progress->CoinAmount, 1234 + 300);
}

TEST_F(SuccessViewTest, SuccessEndsTwoSecondsAfterTheBurstStarts) {
    Start();
    // Eight seconds, the default delay of the no-thanks button.
    Frames(240);
    Tap(NoThanksAt);
    const int burstAt = frame - 1; // the click lands in the release frame's input phase
    // More than the roughly 66 frames expected below, so the end falls inside the run.
    Frames(80);
    const int ended = SuccessEndedFrame();
    ASSERT_GT(ended, 0);
    // 60 frames to SuccessEnded, then the overlay's fade-in before the state changes.
    const int fade = static_cast<int>(std::ceil(0.2f * 30.f));
    // About 66 frames in all; one frame of tolerance covers rounding at the step borders.
    EXPECT_NEAR(ended - burstAt, 60 + fade, 1);
    // The counter runs from 1234 up to the 1334 the record already held.
    EXPECT_EQ(CounterText(), "1,334");
    EXPECT_EQ(user->Progress->CoinAmount, 1334) << "the plain claim credits nothing more";
}

} // namespace
