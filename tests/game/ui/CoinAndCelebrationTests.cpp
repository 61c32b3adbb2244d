// The success screen's pieces on their own: the coin counter and its number
// formats, the coin burst, the timed money effect and the four celebrations,
// stepped frame by frame on a canvas of the reference size.

#include "services/HapticManager.h"
#include "ui/ClaimAnimation.h"
#include "ui/CoinAnimation.h"
#include "ui/CoinDisplay.h"
#include "ui/SuccessViewAnimation.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Random.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/UISystem.h>
#include <Engine/UI/VerticalLayoutGroup.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using Game::Managers::HapticKind;
using Game::Managers::HapticManager;
using Game::UI::CoinDisplay;
using Game::Views::SuccessViewAnimation;

// The groups are counted from the right and the sign stays in front, as in -1,234. The last case
// is the largest 32-bit value, though the parameter table is 64-bit.
TEST(CoinFormats, N0HasGroupSeparatorsAndNoDecimals) {
    const std::pair<std::int64_t, const char*> cases[] = {{0, "0"},
                                                          {999, "999"},
                                                          {1000, "1,000"},
                                                          {1234, "1,234"},
                                                          {1234567, "1,234,567"},
                                                          {-1234, "-1,234"},
                                                          {2147483647, "2,147,483,647"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CoinDisplay::FormatN0(value), text) << value;
}

// Thousands are rounded to one decimal with halves going up, and a zero decimal is dropped: 1049
// is 1.049 and shows 1K, 1050 shows 1.1K and 1250 shows 1.3K. There is no larger unit, so 999950
// rounds to 1000K. Below 1000 the number is shown as it is.
TEST(CoinFormats, KFormatShortensFromOneThousand) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0"},         {999, "999"},       {1000, "1K"},     {1049, "1K"},
        {1050, "1.1K"},   {1240, "1.2K"},     {1250, "1.3K"},   {12000, "12K"},
        {48123, "48.1K"}, {999949, "999.9K"}, {999950, "1000K"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Game::Views::TextIncreaseBehaviour::FormatNumber(value), text) << value;
}

// A world with one canvas, a fixed frame length and a fixed random seed, so tests can state
// results by frame number.
class PiecesTest : public ::testing::Test {
protected:
    static constexpr float Frame = 1.f / 30.f;
    void SetUp() override {
        Screen::Set(540, 960, 0.f); // scale factor 0.5: canvas units are two per pixel
        world.SetDeterministicClock(true);
        Random::Seed(5);
        // The request list belongs to the class and not to a test, so entries from earlier tests
        // would spoil the counts.
        HapticManager::ClearRequests();
        canvas = &UI::CreateCanvas(world, "Canvas");
        UI::UISystem::Of(world).UpdateLayout();
    }
    // Goes under the canvas unless a parent is given. The pivot is in the middle, so the position
    // is the element's centre.
    GameObject& Element(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        GameObject& go = UI::CreateElement(name, parent ? *parent : canvas->GetGameObject());
        go.GetComponent<UI::RectTransform>()->Place({0, 0}, size, centre, Vector2(0.5f, 0.5f));
        return go;
    }
    // Thirty frames are one second; the tests below use this to stop one frame before an event and
    // then step onto it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(Frame);
    }
    UI::Text& Label(const std::string& name, GameObject* parent = nullptr) {
        return Element(name, {0, 0}, {400, 100}, parent).AddComponent<UI::Text>();
    }
    // Counts requests made to the manager, not vibrations a device has played.
    int Haptics(HapticKind kind) const {
        return static_cast<int>(std::count_if(HapticManager::Requests().begin(),
                                              HapticManager::Requests().end(),
                                              [kind](const auto& r) { return r.kind == kind; }));
    }

    World world;
    UI::Canvas* canvas = nullptr;
};

TEST_F(PiecesTest, ACountStepsLinearlyOverItsDurationAndEndsExactlyOnTheTarget) {
    auto& label = Label("Counter");
    // The display sits on its own element and only writes to the label it is given.
    auto& display = Element("Display", {0, 0}, {10, 10}).AddComponent<CoinDisplay>();
    display.SetUp(label, false, 0.5f);
    display.SetCoinText(100);
    int done = 0;
    display.AnimateText(
        400, [&] { ++done; }, 0.2f);
    std::vector<std::string> shown;
    // Entry i holds the label after frame i + 1, so index 5 is the 6th frame.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        shown.push_back(label.GetText());
        if (i == 19) {
            EXPECT_EQ(done, 0) << "the callback waits for the end of the count";
        }
    }
    // 0.2 s of delay (the count starts in the 6th frame), then 0.5 s of counting (15 frames) from 100
    // to 400: 20 coins a frame, truncated.
    EXPECT_EQ(shown[4], "100");
    EXPECT_EQ(shown[5], "100");
    // The first counted frame: 100 + 20. Index 13 is the eighth, 100 + 8 * 20 = 260, and index 19
    // the fourteenth, 100 + 14 * 20 = 380, one frame short of the target.
    EXPECT_EQ(shown[6], "120");
    EXPECT_EQ(shown[13], "260");
    EXPECT_EQ(shown[19], "380");
    EXPECT_EQ(shown[21], "400");
    EXPECT_EQ(shown.back(), "400");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(display.CurrentAmount(), 400);
}

TEST_F(PiecesTest, TheBurstSpreadsEightCoinsFliesThemInAndCompletesAfterTwoSeconds) {
    auto& label = Label("Counter");
    auto& display = Element("Display", {0, 0}, {10, 10}).AddComponent<CoinDisplay>();
    display.SetUp(label, false);
    display.SetCoinText(0);
    auto& origin = *Element("Origin", {540, 400}, {300, 150}).GetComponent<UI::RectTransform>();
    auto& target = *Element("Target", {200, 1800}, {90, 90}).GetComponent<UI::RectTransform>();
    // Builds the pool's coins. They start inactive and go straight under the canvas, whatever
    // parent is passed, because the check below looks for children named Coin there. Their size of
    // 10 differs from the target's 90, so the later size check proves they were resized.
    auto makeCoin = [this](Transform&) -> UI::RectTransform& {
        GameObject& coin = UI::CreateElement("Coin", canvas->GetGameObject());
        coin.GetComponent<UI::RectTransform>()->Place({0, 0}, {10, 10}, {0, 0}, Vector2(0.5f, 0.5f));
        coin.SetActive(false);
        return *coin.GetComponent<UI::RectTransform>();
    };
    auto& burst = canvas->GetGameObject().AddComponent<Game::UI::CoinAnimation>();
    burst.SetUp({&makeCoin(canvas->GetTransform())}, makeCoin);
    burst.CoinDisplay = &display;
    burst.CoinOrigin = &origin;
    burst.CoinTarget = &target;
    burst.Canvas = canvas;
    // The new elements need a layout pass before their screen rectangles are read.
    UI::UISystem::Of(world).UpdateLayout();
    // With the scale factor of 0.5, the centre (540, 400) becomes (270, 200) and the width 300
    // becomes 150.
    const Rect screen = Game::UI::CoinAnimation::RectTransformToScreenSpace(origin);
    EXPECT_NEAR(screen.x, 270.f, 1e-3f) << "pixels: canvas units times the scale factor";
    EXPECT_NEAR(screen.y, 200.f, 1e-3f);
    EXPECT_NEAR(screen.width, 150.f, 1e-3f);

    int completed = 0, completedAt = -1, frame = 0;
    // The handler reads the loop counter, which goes up only after a step returns. During the 60th
    // step it is still 59, hence the value expected below.
    burst.Completed += [&] {
        ++completed;
        completedAt = frame;
    };
    burst.AnimateCoins(300);
    EXPECT_EQ(burst.PoolSize(), 8u) << "the pool of one grew to the eight coins of a burst";
    EXPECT_EQ(burst.CoinsInFlight(), 8);
    // Seven frames are about 0.23 s, just past the spread.
    for (; frame < 7; ++frame)
        Frames(1);
    // After the spread (0.2 s): each coin on the circle of 200 units around the origin.
    std::vector<float> angles;
    for (Transform* child : canvas->GetTransform().Children()) {
        if (child->GetGameObject().Name() != "Coin")
            continue;
        const Vector2 p = child->GetGameObject().GetComponent<UI::RectTransform>()->AnchoredPosition();
        // The tolerance of 25 units leaves room for movement, since the spread is already over by
        // this frame.
        EXPECT_NEAR(glm::length(p - Vector2(540, 400)), 200.f, 25.f);
        EXPECT_NEAR(child->GetGameObject().GetComponent<UI::RectTransform>()->SizeDelta().x, 90.f, 1e-3f)
            << "coins take the target's size";
    }
    // Up to frame 24, or 0.8 s, which is after the last landing.
    for (; frame < 24; ++frame)
        Frames(1);
    EXPECT_EQ(burst.CoinsInFlight(), 0) << "every coin landed within 0.7 s";
    // One light impact is requested for each of the eight coins.
    EXPECT_EQ(Haptics(HapticKind::LightImpact), 8);
    // Runs 20 frames past the completion, so a second one would be counted.
    for (; frame < 80; ++frame)
        Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(completedAt, 59) << "raised in the 60th frame after the burst began";
    EXPECT_EQ(label.GetText(), "300");
}

TEST_F(PiecesTest, TheMoneyEffectPulsesTwiceThenCallsBackAndHides) {
    GameObject& fx = Element("ClaimAnimation", {540, 960}, {100, 100});
    auto& claim = fx.AddComponent<Game::UI::ClaimAnimation>();
    // As the checks show, the effect lasts 2 s in all, the second pulse comes after 0.5 + 0.5 s,
    // and that pulse lasts 0.4 s.
    claim.SetUp(2.f, 0.5f, 0.5f, 0.4f);
    // Hidden first, so the check after Play proves that Play itself activates the object.
    fx.SetActive(false);
    int called = 0;
    claim.Play([&] { ++called; });
    EXPECT_TRUE(fx.ActiveSelf());
    ASSERT_EQ(HapticManager::Requests().size(), 1u);
    EXPECT_FLOAT_EQ(HapticManager::Requests()[0].duration, 0.5f);
    // One frame short of 1 s, so a pulse that came early would show here.
    Frames(29);
    EXPECT_EQ(HapticManager::Requests().size(), 1u);
    Frames(1); // 1 s: appear + intermediate
    ASSERT_EQ(HapticManager::Requests().size(), 2u);
    EXPECT_FLOAT_EQ(HapticManager::Requests()[1].duration, 0.4f);
    Frames(29);
    EXPECT_EQ(called, 0);
    Frames(1); // 2 s
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(fx.ActiveSelf());
}

// Adds a comment feed in a vertical list to the canvas of PiecesTest. The base SetUp has to run
// first, because the elements are created under its canvas.
class CommentFeedTest : public PiecesTest {
protected:
    void SetUp() override {
        PiecesTest::SetUp();
        GameObject& list = Element("List", {540, 1200}, {900, 700});
        layout = &list.AddComponent<UI::VerticalLayoutGroup>();
        // Used for the template and also handed to the feed for making its comments, so both have
        // the same parts: a canvas group for fading and two texts named Handle and Message.
        auto make = [this](Transform& parent) -> GameObject& {
            GameObject& c = UI::CreateElement("Comment", parent.GetGameObject());
            c.GetComponent<UI::RectTransform>()->SetSizeDelta({900, 150});
            c.AddComponent<UI::CanvasGroup>();
            UI::CreateElement("Handle", c).AddComponent<UI::Text>();
            UI::CreateElement("Message", c).AddComponent<UI::Text>();
            return c;
        };
        GameObject& templ = make(list.GetTransform());
        anim = &Element("Feed", {0, 0}, {10, 10}).AddComponent<SuccessViewAnimation>();
        anim->SetType(SuccessViewAnimation::Type::Comment);
        // The last argument is the full height of a comment, which the first test expects once it
        // has grown.
        anim->Comments().SetUp(templ, *layout, make, 150.f);
        templateObject = &templ;
    }
    std::size_t OnScreen() { return anim->Comments().ActiveComments().size(); }

    // Plain pointers to objects that live in the world's scene; the fixture does not own them.
    UI::VerticalLayoutGroup* layout = nullptr;
    SuccessViewAnimation* anim = nullptr;
    GameObject* templateObject = nullptr;
};

TEST_F(CommentFeedTest, TheFirstCommentComesAfterOneSecondAndTheFeedStaysSmall) {
    anim->Show();
    EXPECT_FALSE(templateObject->ActiveSelf()) << "the template hides on Show";
    Frames(29);
    EXPECT_EQ(OnScreen(), 0u);
    Frames(1);
    // Asserted and not just expected, because the next line reads the first entry.
    ASSERT_EQ(OnScreen(), 1u);
    const auto* first = anim->Comments().ActiveComments()[0];
    // The text is picked from the feed's list, so the check asks for membership and not for a
    // certain message.
    EXPECT_NE(std::find(anim->Comments().Messages().begin(), anim->Comments().Messages().end(),
                        first->Message->GetText()),
              anim->Comments().Messages().end());
    EXPECT_EQ(first->Handle->GetText().front(), '@');
    // Half a second is enough for the height to reach 150 and the alpha 1.
    Frames(15); // grown and faded in
    EXPECT_NEAR(first->SceneObject->GetComponent<UI::RectTransform>()->SizeDelta().y, 150.f, 1e-3f);
    EXPECT_NEAR(first->CanvasGroup->GetAlpha(), 1.f, 1e-3f);

    // Two minutes of feed: never more than four on screen, a small pool, oldest on top.
    std::size_t most = 0;
    // 3600 frames are 120 s. Checking each frame catches a brief excess that a look at the end
    // would miss.
    for (int i = 0; i < 3600; ++i) {
        Frames(1);
        most = std::max(most, OnScreen());
        const auto active = anim->Comments().ActiveComments();
        // The active list runs from oldest to newest, and sibling indices must rise along it.
        // Reused comments therefore have to be moved behind the others, or they would appear at
        // their old place in the layout.
        for (std::size_t k = 1; k < active.size(); ++k)
            ASSERT_LT(active[k - 1]->SceneObject->GetTransform().SiblingIndex(),
                      active[k]->SceneObject->GetTransform().SiblingIndex());
    }
    EXPECT_LE(most, 4u);
    // Without a lower bound, a feed that stalled after one comment would pass.
    EXPECT_GE(most, 2u);
    // Dozens of frames pass for every comment, so a pool this small means that finished ones are
    // used again.
    EXPECT_LE(anim->Comments().PoolSize(), 4u);
}

TEST_F(CommentFeedTest, HidingEmptiesTheFeedAndShowingAgainStartsAfresh) {
    anim->Show();
    // Long enough, at about 6.7 s, for several comments, so Hide has something to remove.
    Frames(200);
    ASSERT_GT(anim->Comments().PoolSize(), 0u);
    anim->Hide();
    EXPECT_EQ(OnScreen(), 0u);
    // Ten seconds hidden; a timer left running would bring in a comment.
    Frames(300);
    EXPECT_EQ(OnScreen(), 0u) << "the feed stopped";
    anim->Show();
    EXPECT_EQ(OnScreen(), 0u);
    // The one-second wait starts over with the new Show: nothing after 29 frames, one comment
    // after 30.
    Frames(29);
    EXPECT_EQ(OnScreen(), 0u);
    Frames(1);
    EXPECT_EQ(OnScreen(), 1u);
}

TEST_F(PiecesTest, TheClimbingNumberStopsPastItsMaximum) {
    const struct {
        std::int32_t start, perSecond, max;
        int changes; // label changes after the first frame; -1: at least one
    } cases[] = {{5000, 1000, 100, 0}, {100, 3000, 2000, -1}};
    // In the first case 5000 is already above the maximum of 100, so the label gets one value and
    // stays. In the second, the way from 100 to 2000 at 3000 a second takes about 0.63 s, or 19
    // frames, well inside the 90 that are run.
    for (const auto& c : cases) {
        auto& label = Label("Likes");
        auto& anim = Element("Anim", {0, 0}, {10, 10}).AddComponent<SuccessViewAnimation>();
        anim.SetType(SuccessViewAnimation::Type::TextIncrease);
        anim.TextIncrease().SetUp(label, c.start, c.perSecond, c.max);
        anim.Show();
        // Read right after Show and before a frame has passed, so a change in the first frame
        // counts.
        const std::string first = label.GetText();
        int changes = 0;
        std::string last = first;
        for (int i = 0; i < 90; ++i) {
            Frames(1);
            // The comparison adds 1 for a frame that changed the label and 0 otherwise.
            changes += label.GetText() != last;
            last = label.GetText();
        }
        if (c.changes >= 0) {
            EXPECT_EQ(changes, c.changes) << "max below start: one value, then nothing";
        } else {
            EXPECT_GT(changes, 0);
            const std::string settled = label.GetText();
            // Two more seconds would add thousands if the climb went on.
            Frames(60);
            EXPECT_EQ(label.GetText(), settled) << "stopped once past the maximum";
            EXPECT_EQ(settled.back(), 'K') << "past a thousand the number is shortened";
        }
    }
}

TEST_F(PiecesTest, TheEmojiSwellsAndTiltsOnceASecondAndTheSunburstTurnsClockwise) {
    auto& image = Element("Emoji", {540, 960}, {300, 300}).AddComponent<UI::Image>();
    auto& caption = Label("Caption");
    auto& emoji = image.GetGameObject().AddComponent<SuccessViewAnimation>();
    emoji.SetType(SuccessViewAnimation::Type::Emoji);
    emoji.Emoji().SetUp(image, caption, {"a", "b"});
    GameObject& rays = Element("Rays", {540, 960}, {600, 600});
    auto& spin = rays.AddComponent<SuccessViewAnimation>();
    spin.SetType(SuccessViewAnimation::Type::Rotate);
    // One full turn takes 2 s, which is 6 degrees a frame.
    spin.Rotation().SetUp(rays.GetTransform(), 2.f);
    emoji.Show();
    spin.Show();
    // The sprite is drawn at random from the two given, so either is accepted.
    EXPECT_TRUE(image.Sprite() == "a" || image.Sprite() == "b");
    const auto& texts = emoji.Emoji().Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), caption.GetText()), texts.end());

    // Maps an angle above 180 to its negative equal, so a tilt read as 340 compares as -20.
    auto angle = [](const Transform& t) {
        float z = Math::ToEuler(t.LocalRotation()).z;
        return z > 180.f ? z - 360.f : z;
    };
    const struct {
        int frame;
        float scale, tilt, spin;
    } moments[] = {{0, 0.8f, -20.f, 0.f},      {9, 1.04f, 20.f, -54.f},  {15, 1.2f, 20.f, -90.f},
                   {24, 0.96f, -20.f, -144.f}, {30, 0.8f, -20.f, 180.f}, {45, 1.2f, 20.f, 90.f}};
    int at = 0; // frames since Show: each tween starts and advances in the first frame after it was made
    for (const auto& m : moments) {
        // Steps only the difference, since the frame numbers in the table count from Show.
        Frames(m.frame - at);
        at = m.frame;
        SCOPED_TRACE("frame " + std::to_string(m.frame));
        EXPECT_NEAR(image.GetTransform().LocalScale().x, m.scale, 0.02f);
        EXPECT_NEAR(angle(image.GetTransform()), m.tilt, 0.5f);
        // Sizes are compared without the sign, because half a turn can read as 180 or as -180.
        EXPECT_NEAR(std::fabs(angle(rays.GetTransform())), std::fabs(m.spin), 1.f);
    }
    emoji.Hide();
    spin.Hide();
    const float scale = image.GetTransform().LocalScale().x, turned = angle(rays.GetTransform());
    // Ten frames would turn the rays by 60 degrees if the tween were still alive.
    Frames(10);
    EXPECT_FLOAT_EQ(image.GetTransform().LocalScale().x, scale) << "hidden: the loop stopped";
    EXPECT_FLOAT_EQ(angle(rays.GetTransform()), turned);
}

} // namespace
