/*
 * Drives the small interface widgets inside a running World: touches go in through the input
 * system, time moves in fixed steps, and the tests read back transforms, callbacks and recorded
 * haptic requests. WidgetTest supplies the canvas and the helpers to press, release and wait;
 * InfoTextTest adds a message banner to it. Screen size, haptic requests, the link opener and the
 * link settings are static and outlive a test, so they are set at the start or put back at the
 * end. The density and safe area tests need no world and set only the screen.
 */
#include "services/HapticManager.h"
#include "ui/AnimatedButtonBase.h"
#include "ui/ButtonBase.h"
#include "ui/InfoText.h"
#include "ui/SafeAreaUtil.h"
#include "ui/ScrollBarBase.h"
#include "ui/ToggleBase.h"
#include "ui/UIDragBase.h"
#include "ui/UrlButton.h"
#include "ui/UrlSettings.h"
#include "ui/ZephSlider.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Input/Input.h>
#include <Engine/Platform/Platform.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/EventSystem.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/Mask.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <Engine/UI/UISystem.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using Game::Managers::HapticKind;
using Game::Managers::HapticManager;
namespace GUI = Game::UI;

namespace {

constexpr float Frame = 1.f / 30.f;

// Base for the widget tests. Press and Release each use up one frame, which counts towards any
// delay being measured.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::Set(1080, 1920, 0.f);
        // Requests from earlier tests are still in the static list and would spoil the counts.
        HapticManager::ClearRequests();
        events = &GameObject::Create("EventSystem").AddComponent<UI::EventSystem>();
        canvas = &UI::CreateCanvas(world, "Canvas");
    }
    // A test's opener may capture its local variables, which are gone once the body returns, so it
    // must not stay installed.
    void TearDown() override { Platform::SetURLOpener({}); }

    // Places an element on the canvas by its centre, in pixels from the lower-left corner.
    GameObject& Element(const std::string& name, Vector2 centre, Vector2 size) {
        GameObject& go = UI::CreateElement(name, canvas->GetGameObject());
        go.GetComponent<UI::RectTransform>()->Place({0, 0}, size, centre, Vector2(0.5f, 0.5f));
        go.AddComponent<UI::Image>();
        return go;
    }
    // Makes a 200 by 100 button of the wanted class. It animates its own transform, so a test
    // reads the press scale straight from the button.
    template <class B = GUI::ButtonBase> B& Button(const std::string& name, Vector2 centre) {
        GameObject& go = Element(name, centre, {200, 100});
        B& b = go.AddComponent<B>();
        b.AnimationObject = &go.GetTransform();
        return b;
    }
    // Waits in whole frames, rounding up: 0.3 s is 9 frames and 0.15 s is 5. The small margin
    // keeps the rounding error of the summed floats from adding an extra frame.
    void Run(float seconds) {
        for (float t = 0.f; t < seconds - 1e-4f; t += Frame)
            world.Step(Frame);
    }
    void Press(int finger, Vector2 p) {
        InputSystem::Of(world).FingerDown(finger, p);
        world.Step(Frame);
    }
    // The position counts: a click needs the finger to come up over the button it went down on.
    void Release(int finger, Vector2 p) {
        InputSystem::Of(world).FingerUp(finger, p);
        world.Step(Frame);
    }
    int Haptics(HapticKind kind) const {
        int n = 0;
        for (const auto& r : HapticManager::Requests())
            n += r.kind == kind;
        return n;
    }

    // Owns the objects, so the pointers below are valid only as long as it lives.
    World world;
    UI::EventSystem* events = nullptr;
    UI::Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, ATapClicksOnceTicksAndScalesWhilePressed) {
    auto& button = Button("play", {540, 960});
    int clicks = 0;
    button.OnClickEvent += [&] { ++clicks; };
    Press(0, {540, 960});
    // Long enough for the press animation to settle at nine tenths of the size.
    Run(0.3f);
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 0.9f, 1e-3f);
    Release(0, {540, 960});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Haptics(HapticKind::Selection), 1);
    // The button stays selected after its click, which is what makes other buttons refuse theirs
    // until the next press.
    EXPECT_EQ(events->CurrentSelectedGameObject(), &button.GetGameObject());
    Run(0.3f);
    EXPECT_NEAR(button.GetTransform().LocalScale().x, 1.f, 1e-3f);
}

TEST_F(WidgetTest, ADisabledButtonReportsOnlyOnClickNotEnable) {
    auto& button = Button("shop", {540, 960});
    // Enable is the widget's own switch; the object stays active and still receives the touch,
    // which is how it can report the refusal.
    button.Enable = false;
    int clicks = 0, refused = 0, downs = 0;
    button.OnClickEvent += [&] { ++clicks; };
    button.OnClickNotEnable += [&] { ++refused; };
    button.OnPointerDownEvent += [&] { ++downs; };
    Press(0, {540, 960});
    Run(0.3f);
    EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, 1.f) << "no press animation";
    Release(0, {540, 960});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(downs, 0);
    EXPECT_TRUE(HapticManager::Requests().empty());
    // A refused click must not select the button, or it would block the others.
    EXPECT_FALSE(events->HasSelection());
}

TEST_F(WidgetTest, AClickIsIgnoredWhileAnotherButtonIsSelected) {
    auto& a = Button("a", {300, 960});
    auto& b = Button("b", {800, 960});
    // Needed for the second finger to be seen while the first one rests.
    InputSystem::Of(world).SetMultiTouchEnabled(true);
    int aClicks = 0, bClicks = 0;
    a.OnClickEvent += [&] { ++aClicks; };
    b.OnClickEvent += [&] { ++bClicks; };
    Press(0, {800, 960}); // a finger rests on b ...
    Press(1, {300, 960}); // ... while another taps a, which becomes selected
    Release(1, {300, 960});
    Release(0, {800, 960});
    EXPECT_EQ(aClicks, 1);
    // Finger 0 went down and up on b, which would be a click, but a had been selected in between.
    EXPECT_EQ(bClicks, 0);
    EXPECT_EQ(Haptics(HapticKind::Selection), 1);
    // The next press clears the selection, and b clicks again.
    Press(0, {800, 960});
    Release(0, {800, 960});
    // The count was 0 before, so this single click comes from the second tap.
    EXPECT_EQ(bClicks, 1);
}

TEST_F(WidgetTest, ATapFlipsTheToggleReportsOnceAndAnimatesForAFifthOfASecond) {
    auto& button = Button("music", {540, 960});
    button.AnimationObject = nullptr; // keep the marks still: the knob moves to where they are at the tap
    GameObject& on = UI::CreateElement("on", button.GetGameObject());
    on.GetTransform().SetLocalPosition({60, 0, 0});
    GameObject& off = UI::CreateElement("off", button.GetGameObject());
    off.GetTransform().SetLocalPosition({-60, 0, 0});
    GameObject& knobGo = UI::CreateElement("knob", button.GetGameObject());
    auto& knob = knobGo.AddComponent<UI::Image>();
    auto& toggle = button.GetGameObject().AddComponent<GUI::ToggleBase>();
    GUI::ToggleBase::Parts parts;
    parts.onTransform = &on.GetTransform();
    parts.offTransform = &off.GetTransform();
    parts.toggleObject = &knob;
    parts.activeColor = Color(0, 1, 0);
    parts.disableColor = Color(0.5f, 0.5f, 0.5f);
    // Hands over the marks, the knob and the colours that SetState needs to place and tint the
    // knob.
    toggle.Setup(parts);
    toggle.SetState(false, 0.f, false);
    EXPECT_EQ(knobGo.GetTransform().Position(), off.GetTransform().Position())
        << "time 0 sets the look at once";
    std::vector<bool> reported;
    // Attached after the starting state is set, so the list holds reports of the tap alone.
    toggle.OnStateChanged = [&](bool s) { reported.push_back(s); };

    Press(0, {540, 960});
    Release(0, {540, 960});
    EXPECT_TRUE(toggle.State());
    EXPECT_EQ(reported, std::vector<bool>{true});
    // Three frames into an animation of 0.2 s; the five that follow bring it to about 0.27 s, past
    // its end.
    Run(0.1f);
    EXPECT_TRUE(toggle.IsAnimating());
    Run(0.15f);
    EXPECT_FALSE(toggle.IsAnimating());
    // Compared in world space, so it holds whatever parent the knob and the mark have.
    EXPECT_NEAR(knobGo.GetTransform().Position().x, on.GetTransform().Position().x, 1e-3f);
    EXPECT_EQ(knob.GetColor(), Color(0, 1, 0));
}

TEST_F(WidgetTest, UrlButtonsOpenTheirConfiguredLinkAndZeroOpensNothing) {
    std::vector<std::string> opened;
    // Catches the addresses in a list in place of opening them; returning true reports the link as
    // opened.
    Platform::SetURLOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    auto& terms = Button<GUI::UrlButton>("terms", {300, 960});
    terms.UrlType = GUI::UrlType::TermsUrl;
    // Its UrlType is left untouched, and a click on it opens nothing.
    auto& none = Button<GUI::UrlButton>("none", {800, 960});
    Press(0, {800, 960});
    Release(0, {800, 960});
    EXPECT_TRUE(opened.empty());
    Press(0, {300, 960});
    Release(0, {300, 960});
    // The address is the site from the current settings followed by the page's path, so a new
    // Website moves the links along.
    EXPECT_EQ(opened, std::vector<std::string>{GUI::UrlSettings::Current().Website + "/terms-of-use/"});
    (void)none;
    GUI::UrlSettings custom;
    custom.Website = "https://studio.example";
    GUI::UrlSettings::Set(custom);
    EXPECT_EQ(GUI::UrlSettings::Current().AddressOf(GUI::UrlType::PrivacyUrl),
              "https://studio.example/privacy-policy/");
    // Zero names no page, so the address is empty rather than the bare site.
    EXPECT_EQ(GUI::UrlSettings::Current().AddressOf(static_cast<GUI::UrlType>(0)), "");
    // Puts the default settings back, as they are shared by the whole process.
    GUI::UrlSettings::Set({});
}

// Adds the message banner. Its canvas group and label are complete before OnInstaller runs, so the
// installer finds the whole object.
class InfoTextTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        GameObject& bannerGo = UI::CreateElement("InfoText", canvas->GetGameObject());
        bannerGo.AddComponent<UI::CanvasGroup>();
        GameObject& label = UI::CreateElement("Label", bannerGo);
        label.GetComponent<UI::RectTransform>()->Place({0.5f, 1}, {800, 120}, {0, 0});
        label.AddComponent<UI::Text>();
        banner = &bannerGo.AddComponent<GUI::InfoText>();
        // Registers the banner as the shared instance and hides it; until then Show has nothing to
        // work with.
        banner->OnInstaller();
        text = label.GetComponent<UI::Text>();
        rect = label.GetComponent<UI::RectTransform>();
    }
    GUI::InfoText* banner = nullptr;
    UI::Text* text = nullptr;
    UI::RectTransform* rect = nullptr;
};

TEST_F(InfoTextTest, TheInstallerMakesTheOneHiddenBanner) {
    EXPECT_EQ(GUI::InfoText::Instance.Get(), banner);
    EXPECT_FALSE(banner->GetGameObject().ActiveSelf());
    // In the persistent scene the banner survives a change of scene, so any screen can use it.
    EXPECT_EQ(banner->GetTransform().Root().GetGameObject().GetScene(), &world.PersistentScene());
}

TEST_F(InfoTextTest, AMessageSlidesInStaysAndHidesAfterOnePointThreeSeconds) {
    banner->Show(GUI::InfoText::Type::NoRewarded);
    EXPECT_TRUE(banner->GetGameObject().ActiveSelf());
    EXPECT_EQ(text->GetText(), "Video can't be loaded at this time.");
    // The label starts 100 units below its resting place and slides up to 0.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -100.f);
    Run(0.5f);
    EXPECT_NEAR(rect->AnchoredPosition().y, 0.f, 1e-3f);
    banner->Show(GUI::InfoText::Type::NoRewarded); // the same message while shown: no restart
    // 1.2 s after the first call, just before the end. Had the second call started the time again,
    // the banner would stay until 1.8 s and the check at 1.4 s would fail.
    Run(0.7f);
    EXPECT_TRUE(banner->GetGameObject().ActiveSelf());
    Run(0.2f);
    EXPECT_FALSE(banner->GetGameObject().ActiveSelf());
    // The repeated message gives no second vibration.
    EXPECT_EQ(Haptics(HapticKind::Warning), 1);
}

TEST_F(InfoTextTest, ADifferentMessageReplacesTheTextAndStartsOver) {
    banner->Show(GUI::InfoText::Type::NoRewarded);
    Run(0.8f);
    banner->Show(GUI::InfoText::Type::InsufficientFunds);
    EXPECT_EQ(text->GetText(), "You don't have enough coins!");
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -100.f);
    // 2.0 s after the first message, whose 1.3 s are long over, but only 1.2 s after the second.
    Run(1.2f);
    EXPECT_TRUE(banner->GetGameObject().ActiveSelf()) << "1.3 s from the second message, not the first";
    Run(0.2f);
    EXPECT_FALSE(banner->GetGameObject().ActiveSelf());
    // One for each message, since the second text is new.
    EXPECT_EQ(Haptics(HapticKind::Warning), 2);
    // Once hidden, the same message shows again.
    banner->Show(GUI::InfoText::Type::InsufficientFunds);
    EXPECT_TRUE(banner->GetGameObject().ActiveSelf());
}

TEST_F(WidgetTest, SliderClampsHidesAtZeroAndCutsTheFillToItsShare) {
    // The fill stretches over this 800 wide bar, which makes the expected widths easy to check:
    // 0.25 gives 200.
    GameObject& bar = Element("bar", {540, 960}, {800, 40});
    GameObject& fillGo = UI::CreateElement("fill", bar);
    fillGo.GetComponent<UI::RectTransform>()->Stretch();
    auto& fill = fillGo.AddComponent<GUI::ZephSlider>();
    std::vector<float> reported;
    fill.OnValueChanged = [&](float v) { reported.push_back(v); };
    auto width = [&] { return fillGo.GetComponent<UI::RectTransform>()->GetRect().width; };

    fill.SetValue(0.25f);
    EXPECT_NEAR(width(), 200.f, 1e-3f);
    // The full width of the bar, not that of the visible part.
    EXPECT_NEAR(fill.SliderWidth(), 800.f, 1e-3f);
    fill.SetValue(0.f);
    EXPECT_FALSE(fillGo.ActiveSelf());
    // The fill's object is inactive at this point, so SetValue has to work on a hidden slider and
    // show it again.
    fill.SetValue(1.5f);
    EXPECT_TRUE(fillGo.ActiveSelf());
    EXPECT_NEAR(width(), 800.f, 1e-3f);
    EXPECT_FLOAT_EQ(fill.GetValue(), 1.f);
    // The callback gets the clamped value: 1.5 is reported as 1.
    EXPECT_EQ(reported, (std::vector<float>{0.25f, 0.f, 1.f}));
}

// A screen density, the banner height it should give in pixels, and the density the widgets should
// work with.
struct DensityCase {
    float dpi;
    float banner;
    float dpiRead;
};

class BannerHeight : public ::testing::TestWithParam<DensityCase> {};

TEST_P(BannerHeight, FiftyDensityIndependentPixels) {
    Screen::Set(1080, 1920, GetParam().dpi);
    EXPECT_FLOAT_EQ(GUI::SafeAreaUtil::BannerHeight(), GetParam().banner);
    EXPECT_FLOAT_EQ(GUI::SafeAreaUtil::Dpi(), GetParam().dpiRead);
}

// The height is density * 50 / 160, so 480 gives 150 and 25 gives 7.8125. Densities below 25 or
// above 1000 are not believed and count as 160, which gives 50; both limits themselves are
// accepted.
INSTANTIATE_TEST_SUITE_P(Widgets, BannerHeight,
                         ::testing::Values(DensityCase{480, 150, 480}, DensityCase{0, 50, 160},
                                           DensityCase{24.9f, 50, 160}, DensityCase{25, 7.8125f, 25},
                                           DensityCase{1000, 312.5f, 1000}, DensityCase{1001, 50, 160},
                                           DensityCase{160, 50, 160}));

TEST(SafeArea, HeightsAroundTheSafeArea) {
    // The safe area starts at 102 and is 2202 high, which leaves 132 above it on a screen of 2436.
    Screen::Set(1125, 2436, 458.f, Rect{0, 102, 1125, 2436 - 102 - 132});
    EXPECT_FLOAT_EQ(GUI::SafeAreaUtil::TopAreaHeight(), 132.f);
    EXPECT_FLOAT_EQ(GUI::SafeAreaUtil::BottomAreaHeight(), 102.f);
    // 143.125 pixels at this density.
    const float banner = 458.f * 50.f / 160.f;
    EXPECT_FLOAT_EQ(GUI::SafeAreaUtil::BottomAreaHeightIncBanner(), 102.f + banner);
    const Rect s = GUI::SafeAreaUtil::SafeAreaIncludingBanner();
    // The banner takes its room from the bottom: the area starts at 245.125 and shrinks to
    // 2058.875, while its upper edge stays where it was.
    EXPECT_FLOAT_EQ(s.y, 102.f + banner);
    EXPECT_FLOAT_EQ(s.height, 2436.f - 102.f - 132.f - banner);
    // No safe area is passed this time.
    Screen::Set(540, 960, 0.f);
    EXPECT_EQ(GUI::SafeAreaUtil::SafeArea(), (Rect{0, 0, 540, 960})) << "desktop: the whole window";
}

TEST_F(WidgetTest, TheShineSweepsAcrossAndRepeatsWhileActive) {
    auto& button = Button<GUI::AnimatedButtonBase>("claim", {540, 960});
    EXPECT_NE(button.GetGameObject().GetComponent<UI::Mask>(), nullptr)
        << "the stripe shows only inside the button";
    GameObject& shine = UI::CreateElement("shine", button.GetGameObject());
    // With these times the first sweep runs from 0.5 s to 1.0 s and, after a pause of 1 s, the
    // next one starts at 2.0 s.
    GUI::AnimatedButtonBase::Settings s;
    s.startDelay = 0.5f;
    s.loopDelay = 1.f;
    s.animationDuration = 0.5f;
    button.Setup(shine.GetTransform(), s);
    // The stripe waits one button width, 200, to the left, where the mask hides it.
    EXPECT_FLOAT_EQ(shine.GetTransform().LocalPosition().x, -200.f);
    Run(0.4f);
    EXPECT_FLOAT_EQ(shine.GetTransform().LocalPosition().x, -200.f) << "waits its start delay";
    // Brings the time to 1.1 s, inside the pause between two sweeps.
    Run(0.7f);
    EXPECT_FLOAT_EQ(shine.GetTransform().LocalPosition().x, -200.f) << "swept across and back at the start";
    // Brings the time to just under 2.07 s, a few hundredths into the second sweep.
    Run(0.95f);
    EXPECT_GT(shine.GetTransform().LocalPosition().x, -200.f) << "the next sweep after the loop delay";
    // Deactivating must stop the loop and put the stripe back, or it would stand halfway across
    // when the button returns.
    button.GetGameObject().SetActive(false);
    EXPECT_FALSE(button.IsAnimationStarted());
    EXPECT_FLOAT_EQ(shine.GetTransform().LocalPosition().x, -200.f);
}

TEST_F(WidgetTest, ScrollBarValueIsClampedAndPlacesTheHandle) {
    GameObject& track = Element("track", {540, 960}, {40, 600});
    auto& bar = track.AddComponent<GUI::ScrollBarBase>();
    GameObject& handle = UI::CreateElement("handle", track);
    bar.SetHandle(*handle.GetComponent<UI::RectTransform>());
    bar.SetValue(1.5f);
    EXPECT_FLOAT_EQ(bar.Value(), 1.f);
    // The track is 40 wide around 540, so its edges are at 520 and 560. The value 1 lies on the
    // left edge and 0 on the right.
    EXPECT_NEAR(handle.GetTransform().Position().x, 520.f, 1e-3f); // the lower-left corner's x
    EXPECT_FLOAT_EQ(handle.GetTransform().LocalPosition().y, 0.f);
    bar.SetValue(-1.f);
    // Clamped at the lower end as well, and the handle moves to the other edge.
    EXPECT_FLOAT_EQ(bar.Value(), 0.f);
    EXPECT_NEAR(handle.GetTransform().Position().x, 560.f, 1e-3f);
}

TEST_F(WidgetTest, ADraggedPanelFollowsThePointerOnlyWhenItMayBeDragged) {
    GameObject& panel = Element("panel", {540, 960}, {400, 400});
    auto& drag = panel.AddComponent<GUI::UIDragBase>();
    int started = 0, finished = 0;
    drag.OnDragStarted = [&] { ++started; };
    drag.OnDragFinished = [&] { ++finished; };
    InputSystem& input = InputSystem::Of(world);
    // Takes hold of the panel at its exact centre, so afterwards the panel's position equals the
    // finger's.
    Press(0, {540, 960});
    input.FingerMove(0, {600, 1000});
    world.Step(Frame);
    // The drag begins with the movement, and the panel has already followed within the same frame.
    EXPECT_TRUE(drag.IsDragging());
    EXPECT_NEAR(panel.GetTransform().Position().x, 600.f, 1e-3f);
    EXPECT_NEAR(panel.GetTransform().Position().y, 1000.f, 1e-3f);
    Release(0, {600, 1000});
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);

    // Turned off between two drags; the second one repeats the gesture from where the panel now
    // lies.
    drag.CanDrag = false;
    Press(0, {600, 1000});
    input.FingerMove(0, {700, 1100});
    world.Step(Frame);
    Release(0, {700, 1100});
    EXPECT_NEAR(panel.GetTransform().Position().x, 600.f, 1e-3f);
    // Still the count from the first drag: a refused drag is not reported as started.
    EXPECT_EQ(started, 1);
}

} // namespace
