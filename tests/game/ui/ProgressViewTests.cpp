// The progress screen: the visit percentages, the choice of the accessory in
// progress, and a whole run of visits through the state machine with the fill,
// the claim through a video, the miss, and a quit while the claim video plays.

#include "ShopFixture.h"
#include "flow/GameStateManager.h"
#include "flow/LevelManager.h"
#include "flow/TransitionCanvas.h"
#include "level/LevelData.h"
#include "ui/ButtonBase.h"
#include "ui/ProgressDisplay.h"
#include "ui/ProgressView.h"

#include <Engine/Core/Log.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>

using namespace ShopTest;
using Game::Managers::GameState;
using Game::UI::ProgressView;

namespace {

TEST(ProgressPercentages, EachVisitStartsFromTheLevelsWonAndStepsByOneShare) {
    struct Case {
        int levelCount;
        std::vector<std::pair<int, int>> visits;
    };
    // Neighbouring visits need not join up. With three levels the step is 34: the second visit
    // ends at 68 but the third starts at 67, and 67 + 34 = 101 is held at 100. With five, the
    // third visit ends at 60 and the fourth starts at 61. A change to the rounding shows up here
    // as a difference of one.
    const Case cases[] = {
        {1, {{0, 100}}},
        {2, {{0, 50}, {50, 100}}},
        {3, {{0, 34}, {34, 68}, {67, 100}}},
        {4, {{0, 25}, {25, 50}, {50, 75}, {75, 100}}},
        {5, {{0, 20}, {20, 40}, {40, 60}, {61, 81}, {80, 100}}},
    };
    for (const Case& c : cases)
        for (std::size_t v = 0; v < c.visits.size(); ++v) {
            // Starting at 7 makes sure that the difference of the levels counts and not the level
            // itself. With four levels the third visit is at level 9: two of four are won, so it
            // runs from 50 to 75.
            const int startLevel = 7;
            const auto visit =
                ProgressView::VisitPercentages(startLevel + static_cast<int>(v), startLevel, c.levelCount);
            EXPECT_EQ(std::make_pair(visit.start, visit.end), c.visits[v])
                << c.levelCount << " levels, visit " << v + 1;
        }
}

TEST(ProgressPercentages, StayWithinZeroToAHundred) {
    struct Case {
        const char* what;
        int level, startLevel, levelCount;
        int start, end;
    };
    // Both ends are clamped: 10 - 7 = 3 of 3 levels is already 100, and 3 - 9 = -6 gives 0 for
    // start and end. A level count of 0 must still give numbers in range, here 0 to 100.
    const Case cases[] = {
        {"a visit after the picture was full (it was not left)", 10, 7, 3, 100, 100},
        {"long after", 40, 7, 2, 100, 100},
        {"a start level above the level (an edited save)", 3, 9, 4, 0, 0},
        {"no level count (never offered, see ChooseAccessory)", 5, 5, 0, 0, 100},
    };
    for (const Case& c : cases) {
        const auto visit = ProgressView::VisitPercentages(c.level, c.startLevel, c.levelCount);
        EXPECT_EQ(visit.start, c.start) << c.what;
        EXPECT_EQ(visit.end, c.end) << c.what;
    }
}

// Adds the screen flow to the shop world: a state manager with its overlay, a level manager and
// the progress screen. A test saves a record, calls Make, plays levels with WinLevel and Click,
// and reads the percentages from shown. Save must come before Make, because Build loads the user
// from the record.
class ProgressFixture : public SpendingFixture {
protected:
    // Can run again after TearDown and SetUp, as it builds the whole flow anew. Each item also
    // gets a hand accessory under its id, so Worn can tell what the player has put on.
    void Make(const std::vector<Item>& items, int missDelay = 3) {
        std::vector<std::string> ids;
        for (const Item& i : items)
            ids.emplace_back(i.id);
        Build(Catalogue(items), ids, missDelay);
        // The catalogue and data reach the accessories as the shop hands them out.
        hand->Initialize(*config.GetConfig()->ShopConfig, *user);

        states = std::make_unique<Game::Managers::GameStateManager>();
        auto& overlayObject = Engine::GameObject::Create("TransitionCanvas", &Root());
        Engine::GameObject::Create("Image", &overlayObject.GetTransform()).AddComponent<Engine::UI::Image>();
        overlay = &overlayObject.AddComponent<SceneUtils::TransitionCanvas>();
        overlay->OnInstaller();
        states->OnInject(*overlay);
        levels =
            &Engine::GameObject::Create("LevelManager", &Root()).AddComponent<Game::Managers::LevelManager>();

        auto& screen = Engine::GameObject::Create("ProgressView", &Root());
        auto& displayObject = Engine::GameObject::Create("Display", &screen.GetTransform());
        Game::UI::ProgressDisplay::Parts parts;
        auto image = [&](const char* name) -> Engine::UI::Image& {
            return Engine::GameObject::Create(name, &displayObject.GetTransform())
                .AddComponent<Engine::UI::Image>();
        };
        parts.emptyImage = &image("Outline");
        parts.emptyImage->GetRectTransform().Place({0.5f, 0.f}, {600.f, 600.f});
        parts.filledImage = &image("Filled");
        parts.separator = &image("Separator");
        auto& mask = Engine::GameObject::Create("Mask", &displayObject.GetTransform());
        parts.maskRect = &mask.AddComponent<Engine::UI::RectTransform>();
        parts.maskRect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
        parts.progressText = &Engine::GameObject::Create("Percent", &displayObject.GetTransform())
                                  .AddComponent<Engine::UI::Text>();
        display = &displayObject.AddComponent<Game::UI::ProgressDisplay>();
        display->SetUp(parts);
        ProgressView::Parts view;
        view.progressDisplay = display;
        auto button = [&](const char* name) {
            return &Engine::GameObject::Create(name, &screen.GetTransform())
                        .AddComponent<Game::UI::ButtonBase>();
        };
        view.continueButton = button("Continue");
        view.claimButton = button("Claim");
        view.missButton = button("Miss");
        progress = &screen.AddComponent<ProgressView>();
        progress->SetUp(view);
        // The screen gets its state manager before the handler below is added, so its own handler
        // runs first and the display already holds the visit's starting percentage.
        progress->OnInject(*states, *levels, *user, *player, config, ads);
        // After the screen's own handler: the percentage a visit starts from.
        states->OnStateChanged += [this](GameState s) {
            // The -1 stands for an end not read yet; WinLevel replaces it after the fill.
            if (s == GameState::ProgressView)
                shown.emplace_back(display->Shown(), -1);
        };
        // Comes last, when the screen and the recording handler are both in place.
        states->OnGameStart();
    }

    // Wins level `level` and plays through the success screen; true when the progress screen follows.
    bool WinLevel(int level) {
        auto data = std::make_shared<Game::Level::LevelData>();
        data->Level = level;
        // The progress screen is given the level manager, so the level has to be set there before
        // the win.
        levels->CurrentLevelData = data;
        states->GameViewTouch(data);
        states->LevelSuccess();
        Frames(20);
        EXPECT_EQ(states->CurrentState(), GameState::SuccessView);
        states->SuccessEnded();
        Frames(20);
        // With no accessory to work on, the progress screen is left out and this visit gets no
        // entry in shown.
        if (states->CurrentState() != GameState::ProgressView)
            return false;
        Frames(40); // the fill
        // The state handler added an entry when the screen came up, so the last one belongs to
        // this visit.
        shown.back().second = display->Shown();
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Fires the click event directly, without a pointer, so the test first checks that the player
    // could press the button. A failed ASSERT leaves only this helper, not the calling test.
    void Click(Game::UI::ButtonBase* button) {
        ASSERT_TRUE(button->GetGameObject().ActiveSelf())
            << button->GetGameObject().Name() << " is not shown";
        ASSERT_TRUE(button->Enable);
        button->OnClickEvent.SafeInvoke();
        Frames(20); // covered change to the next level
    }

    // The state manager is owned here and lives until the next Make replaces it. The raw pointers
    // below lead to objects under Root, so they are invalid from TearDown until Make sets them
    // again.
    std::unique_ptr<Game::Managers::GameStateManager> states;
    SceneUtils::TransitionCanvas* overlay = nullptr;
    Game::Managers::LevelManager* levels = nullptr;
    Game::UI::ProgressDisplay* display = nullptr;
    ProgressView* progress = nullptr;
    std::vector<std::pair<int, int>> shown; // per visit: the percentage at its start and at its end
};

// robot is listed before tattoo, but tattoo comes first because its progress order is 1 against 2.
// It takes three levels to fill, robot two.
const std::vector<Item> TwoGradual = {
    {"empty"}, {"robot", 1500, false, 0, 2, true, 2, 2}, {"tattoo", 600, false, 0, 1, true, 1, 3}};

TEST_F(ProgressFixture, TheOrderFirstAccessoryFillsStepByStepIsClaimedThroughAVideoAndWorn) {
    Save(0, {{"empty", true}});
    Make(TwoGradual);
    ASSERT_TRUE(WinLevel(4));
    EXPECT_EQ(progress->ProgressAccessory()->Id(), "tattoo");
    Click(progress->ContinueButton());
    ASSERT_TRUE(WinLevel(5));
    Click(progress->ContinueButton());
    ASSERT_TRUE(WinLevel(6));
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 34}, {34, 68}, {67, 100}}));
    EXPECT_TRUE(progress->IsFull());
    EXPECT_FALSE(progress->ContinueButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(progress->MissButton()->GetGameObject().ActiveSelf()) << "the miss button waits";
    // The delay is the default of 3. The button was still hidden after the 40 fill frames in
    // WinLevel; these 45 take it past the delay.
    Frames(45); // 3 s after the screen showed
    EXPECT_TRUE(progress->MissButton()->GetGameObject().ActiveSelf());

    // A skipped video gives the buttons back; a completed one gives the accessory.
    Click(progress->ClaimButton());
    fake->Skip();
    EXPECT_EQ(states->CurrentState(), GameState::ProgressView);
    // A skipped video must leave the claim usable, or the player could only miss the full
    // accessory.
    EXPECT_TRUE(progress->ClaimButton()->Enable);
    Click(progress->ClaimButton());
    fake->Complete();
    Frames(20);
    EXPECT_EQ(states->CurrentState(), GameState::GameView);
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(In(*saved, "tattoo")->Owned && In(*saved, "tattoo")->Selected);
    // The level of the first visit is kept, not level 6, where the accessory was claimed.
    EXPECT_EQ(In(*saved, "tattoo")->ProgressStartLevel, 4);
    EXPECT_EQ(Worn(*hand), (std::vector<std::string>{"tattoo"}));

    // The next in order starts from 0 on the next won level.
    shown.clear();
    // Level 7 becomes robot's own start level. Levels won for tattoo do not count, so the first of
    // its two levels runs from 0 to 50.
    ASSERT_TRUE(WinLevel(7));
    EXPECT_EQ(progress->ProgressAccessory()->Id(), "robot");
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 50}}));
}

TEST_F(ProgressFixture, AMissedAccessoryIsCompletedNotOwnedAndTheNextStartsFromZero) {
    Save(0, {{"empty", true}});
    // A level count of 1 fills the picture in one visit, and the miss delay of 0 brings the miss
    // button up without a long wait.
    Make({{"empty"}, {"tattoo", 600, false, 0, 1, true, 1, 1}, {"robot", 1500, false, 0, 2, true, 2, 2}}, 0);
    ASSERT_TRUE(WinLevel(2));
    Frames(2);
    Click(progress->MissButton());
    auto saved = Saved();
    ASSERT_TRUE(saved);
    // Completed but not owned: the accessory is not offered again, and the player goes on wearing
    // what was worn before.
    EXPECT_TRUE(In(*saved, "tattoo")->ProgressCompleted);
    EXPECT_FALSE(In(*saved, "tattoo")->Owned);
    EXPECT_EQ(Worn(*hand), (std::vector<std::string>{"empty"}));
    shown.clear();
    ASSERT_TRUE(WinLevel(3));
    EXPECT_EQ(progress->ProgressAccessory()->Id(), "robot");
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 50}}));
}

// A quit (or crash) while the claim video plays must not lose the accessory:
// completion is saved only when the player leaves the full picture, so the next
// start offers it again, full.
TEST_F(ProgressFixture, AQuitWhileTheClaimVideoPlaysOffersTheFullAccessoryAgain) {
    Save(0, {{"empty", true}});
    Make({{"empty"}, {"tattoo", 600, false, 0, 1, true, 1, 1}});
    ASSERT_TRUE(WinLevel(3));
    Click(progress->ClaimButton()); // the video starts and never ends: the game is quit
    // Copied before TearDown, because the record is carried over to the second run by hand.
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(In(*saved, "tattoo")->ProgressCompleted);
    EXPECT_FALSE(In(*saved, "tattoo")->Owned);
    EXPECT_EQ(In(*saved, "tattoo")->ProgressStartLevel, 3);

    // The next run, one level on: the same accessory, full at once, claimable.
    TearDown();
    fake->Fail(); // the old run's show goes with it (this fixture keeps one ad manager)
    SetUp();
    shown.clear();
    // Must be written before Make, which loads the user from it; the start level of 3 comes along
    // with it.
    Helpers::User::PrefsManager(Environment()).SaveUserData(*saved);
    Make({{"empty"}, {"tattoo", 600, false, 0, 1, true, 1, 1}});
    // One level past the start level of 3 with a level count of 1 is already full, so the visit
    // starts and ends at 100.
    ASSERT_TRUE(WinLevel(4));
    EXPECT_EQ(progress->ProgressAccessory()->Id(), "tattoo");
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{100, 100}}));
    Click(progress->ClaimButton());
    fake->Complete();
    EXPECT_TRUE(Data("tattoo")->Owned);
}

TEST_F(ProgressFixture, AccessoriesWithoutAPositiveLevelCountAreSkippedWithAWarning) {
    Save(0, {{"empty", true}});
    // Opened before Make, so warnings from the building and from the later choice are both caught.
    Engine::ScopedLogCapture log;
    // The zero and negative entries have the lowest progress orders, 1 and 2, so either would be
    // chosen ahead of tattoo if it were not skipped.
    Make({{"empty"},
          {"zero", 0, false, 0, 1, true, 1, 0},
          {"negative", 0, false, 0, 2, true, 2, -2},
          {"tattoo", 600, false, 0, 3, true, 3, 2}});
    ASSERT_TRUE(WinLevel(2));
    EXPECT_EQ(progress->ProgressAccessory()->Id(), "tattoo");
    EXPECT_TRUE(log.Contains("\"zero\" has progress_level_count 0"));
    EXPECT_TRUE(log.Contains("\"negative\" has progress_level_count -2"));
}

TEST_F(ProgressFixture, TheChoiceOfTheAccessoryInProgress) {
    struct Case {
        const char* what;
        std::vector<Item> items;
        std::vector<std::pair<const char*, bool>> owned; // owned ids (selected flag)
        const char* started;                             // an id already started at level 1, or null
        const char* completed;                           // an id already completed, or null
        const char* chosen;                              // null: none, the next level follows
    };
    // a is listed first but has progress order 2, while b has 1, so list order and progress order
    // give different answers. c has a level count but is not active for progress, so it must not
    // be offered.
    const Item a{"a", 0, false, 0, 1, true, 2, 3}, b{"b", 0, false, 0, 2, true, 1, 3},
        c{"c", 0, false, 0, 3, false, 0, 3};
    const Case cases[] = {
        {"lowest progress order first", {{"empty"}, a, b}, {{"empty", true}}, nullptr, nullptr, "b"},
        {"one already started goes on", {{"empty"}, a, b}, {{"empty", true}}, "a", nullptr, "a"},
        {"owned ones are left out (bought in the shop)",
         {{"empty"}, a, b},
         {{"empty", true}, {"b", false}},
         nullptr,
         nullptr,
         "a"},
        {"completed ones are left out", {{"empty"}, a, b}, {{"empty", true}}, nullptr, "b", "a"},
        {"none earned gradually", {{"empty"}, c}, {{"empty", true}}, nullptr, nullptr, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case gets its own user and record, so nothing owned, started or completed carries
        // over from the case before.
        SetUp();
        Save(0, k.owned);
        Make(k.items);
        // Set on the loaded record after Make, because Save writes only which items are owned and
        // selected.
        if (k.started)
            Data(k.started)->ProgressStartLevel = 1;
        if (k.completed)
            Data(k.completed)->ProgressCompleted = true;
        // Level 2 is one past the start level of 1, so an accessory already started is in the
        // middle of its three levels.
        const bool shownScreen = WinLevel(2);
        EXPECT_EQ(shownScreen, k.chosen != nullptr);
        if (k.chosen) {
            EXPECT_EQ(progress->ProgressAccessory()->Id(), k.chosen);
        }
        // The test framework runs TearDown once more after the loop, so it has to work when the
        // shop is already gone.
        TearDown();
    }
}

} // namespace
