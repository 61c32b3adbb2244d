/*
 * Builds the settings and rate-us popups on one canvas, and the gear button that opens the
 * settings. Small helpers make the shared pieces (switch rows, links, panels, close buttons) and
 * return them, so BuildPopups can hand them to each popup's own component. The PopupController
 * comes last, once both panels hang under its root. BuildSettingsButton needs that controller, so
 * BuildPopups has to run first.
 */
#include "UI/PopupScreens.h"

#include "UI/GameSprites.h"
#include "UI/ScreenColors.h"
#include "UI/UIBuild.h"
#include "ui/ButtonBase.h"
#include "ui/PopupController.h"
#include "ui/SettingsPopup.h"
#include "ui/ToggleBase.h"
#include "ui/UrlButton.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>
#include <cmath>
#include <memory>

namespace Content::UI {
namespace {

using namespace Colors;

// A labelled switch row: the label on the left, a track with its knob on the right.
Game::UI::ToggleBase& SwitchRow(Engine::Transform& panel, const char* name, const char* label, float y) {
    Engine::GameObject& row = Engine::GameObject::Create(name, &panel);
    // y runs from the panel's top edge to the row's top edge, so it is negative going down.
    row.AddComponent<Engine::UI::RectTransform>().Place({0.5f, 1.f}, {740.f, 130.f}, {0.f, y});
    // Placements put the rectangle's own anchor point at the offset: the label's left
    // edge sits 40 in from the row's, the track's right edge 30 in from the row's.
    Label(row.GetTransform(), "Label", {{0.f, 0.5f}, {440.f, 110.f}, {40.f, 0.f}}, label, 58.f, Ink)
        .Alignment = Engine::UI::TextAnchor::MiddleLeft;
    auto& track = Image(row.GetTransform(), "Track", {{1.f, 0.5f}, {200.f, 96.f}, {-30.f, 0.f}},
                        Engine::Color(0.16f, 0.13f, 0.35f, 0.18f), PanelSprite, true);
    // On and Off have no picture; they only mark two spots, 50 to either side of the track's
    // centre. The knob is built on the On spot, where its radius of 42 leaves 8 to the track's
    // end.
    Engine::GameObject& on = Engine::GameObject::Create("On", &track.GetTransform());
    on.AddComponent<Engine::UI::RectTransform>().Place({0.5f, 0.5f}, {10.f, 10.f}, {50.f, 0.f});
    Engine::GameObject& off = Engine::GameObject::Create("Off", &track.GetTransform());
    off.AddComponent<Engine::UI::RectTransform>().Place({0.5f, 0.5f}, {10.f, 10.f}, {-50.f, 0.f});
    auto& knob = Image(track.GetTransform(), "Knob", {{0.5f, 0.5f}, {84.f, 84.f}, {50.f, 0.f}},
                       Engine::Color::Hex(0x4CD964), DiscSprite);
    // Button and toggle share the track's object, and the button's AnimationObject is the track
    // itself, the parent of the knob and both marks.
    auto& button = track.GetGameObject().AddComponent<Game::UI::ButtonBase>();
    button.AnimationObject = &track.GetTransform();
    auto& toggle = track.GetGameObject().AddComponent<Game::UI::ToggleBase>();
    Game::UI::ToggleBase::Parts parts;
    parts.onTransform = &on.GetTransform();
    parts.offTransform = &off.GetTransform();
    parts.toggleObject = &knob;
    toggle.Setup(parts);
    return toggle;
}

// A link whose face is also its button. `at` goes from the middle of the panel's bottom edge to
// the middle of the face's bottom edge: the two links at -180 and 180, each 330 wide, leave a gap
// of 30. Only the type is stored here, not the address it stands for.
Game::UI::UrlButton& LinkButton(Engine::Transform& panel, const char* name, const char* label,
                                Engine::Vector2 at, Game::UI::UrlType type) {
    auto& face = Image(panel, name, {{0.5f, 0.f}, {330.f, 90.f}, at},
                       Engine::Color(0.36f, 0.29f, 0.86f, 0.12f), PanelSprite, true);
    Label(face.GetTransform(), "Label", {{0.5f, 0.5f}, {330.f, 90.f}}, label, 40.f, Violet, false);
    auto& button = face.GetGameObject().AddComponent<Game::UI::UrlButton>();
    button.AnimationObject = &face.GetTransform();
    button.UrlType = type;
    return button;
}

// Returns the panel's image: callers hang the contents on its transform and the popup's component
// on its object. The header is 220 narrower than the panel, so 880 gives 660, with 110 free on
// each side.
Engine::UI::Image& Panel(Engine::Transform& root, const char* name, Engine::Vector2 size, const char* title) {
    auto& panel = Image(root, name, {{0.5f, 0.5f}, size}, Cream, PanelSprite, true);
    // A title badge across the top, inside the panel's rounded corners.
    auto& header = Image(panel.GetTransform(), "Header", {{0.5f, 1.f}, {size.x - 220.f, 150.f}, {0.f, -40.f}},
                         Violet, PanelSprite);
    Label(header.GetTransform(), "Title", {{0.5f, 0.5f}, {size.x - 240.f, 140.f}}, title, 80.f, Gold);
    return panel;
}

// Its top right corner sits 30 in from the panel's, whatever the panel's size.
Game::UI::ButtonBase& CloseButton(Engine::Transform& panel) {
    return Button(panel, "CloseButton", {{1.f, 1.f}, {110.f, 110.f}, {-30.f, -30.f}}, "X",
                  Engine::Color::Hex(0xFF6B6B), 56.f);
}

} // namespace

Game::Views::PopupController& BuildPopups(Engine::Transform& uiRoot) {
    Engine::GameObject& canvas = OverlayCanvas("Popups", 40, &uiRoot);
    // Starts fully transparent and is handed to the controller below. It is a sibling of
    // PopupRoot, not a child, so the root holds nothing but the popups.
    auto& dimmer =
        FullScreenImage(canvas.GetTransform(), "Dimmer", Engine::Color(0.02f, 0.02f, 0.1f, 0.f), true);
    Engine::GameObject& root = Engine::GameObject::Create("PopupRoot", &canvas.GetTransform());
    root.AddComponent<Engine::UI::RectTransform>().Stretch();

    // Settings.
    auto& settings = Panel(root.GetTransform(), "SettingsPopup", {880.f, 1260.f}, "Settings");
    Game::Views::SettingsPopup::Parts parts;
    parts.closeButton = &CloseButton(settings.GetTransform());
    // Rows from the top, 130 apart; the buttons from the bottom.
    parts.musicToggle = &SwitchRow(settings.GetTransform(), "Music", "Music", -230.f);
    parts.soundToggle = &SwitchRow(settings.GetTransform(), "Sound", "Sound", -360.f);
    parts.vibrationToggle = &SwitchRow(settings.GetTransform(), "Vibration", "Vibration", -490.f);
    // The last row ends 750 below the top, and the rate button begins at 800 (1260 - 320 - 140). A
    // fifth row would run into it, so the panel has to grow first.
    parts.notificationToggle = &SwitchRow(settings.GetTransform(), "Notification", "Notifications", -620.f);
    parts.rateUsButton =
        &Button(settings.GetTransform(), "RateUsButton", {{0.5f, 0.f}, {560.f, 140.f}, {0.f, 320.f}},
                "Rate us", Engine::Color::Hex(0xFF9F1C), 60.f);
    parts.termsOfUseButton = &LinkButton(settings.GetTransform(), "TermsOfUse", "Terms of use",
                                         {-180.f, 170.f}, Game::UI::UrlType::TermsUrl);
    parts.privacyPolicyButton = &LinkButton(settings.GetTransform(), "PrivacyPolicy", "Privacy policy",
                                            {180.f, 170.f}, Game::UI::UrlType::PrivacyUrl);
    parts.versionText = &Label(settings.GetTransform(), "Version", {{0.5f, 0.f}, {600.f, 70.f}, {0.f, 70.f}},
                               "", 38.f, Engine::Color(0.17f, 0.18f, 0.26f, 0.6f), false);
    // SetUp comes after the whole of `parts` is filled, as the struct carries plain pointers to
    // the pieces built above.
    settings.GetGameObject().AddComponent<Game::Views::SettingsPopup>().SetUp(parts);

    // Rate us.
    auto& rate = Panel(root.GetTransform(), "RateUsPopup", {860.f, 820.f}, "Enjoying it?");
    Label(rate.GetTransform(), "Stars", {{0.5f, 0.5f}, {700.f, 140.f}, {0.f, 120.f}}, "* * * * *", 96.f,
          Engine::Color::Hex(0xFFB703));
    Label(rate.GetTransform(), "Body", {{0.5f, 0.5f}, {720.f, 140.f}, {0.f, -10.f}},
          "Tell the school how good the heist is!", 48.f, Ink, false);
    auto& rateButton = Button(rate.GetTransform(), "RateButton", {{0.5f, 0.f}, {540.f, 140.f}, {0.f, 210.f}},
                              "Rate", Go, 64.f);
    // Covers 70 to 180 from the bottom, which leaves 30 below the rate button at 210.
    auto& later = Button(rate.GetTransform(), "LaterButton", {{0.5f, 0.f}, {400.f, 110.f}, {0.f, 70.f}},
                         "Later", Later, 50.f);
    // The order is close, later, rate. The last two are both plain buttons, so swapping them would
    // still compile.
    rate.GetGameObject().AddComponent<Game::Views::RateUsPopup>().SetUp(&CloseButton(rate.GetTransform()),
                                                                        later, rateButton);

    // Both panels are under the root by now; a further popup belongs above this line, so that
    // SetUp is still given the complete tree.
    auto& controller = canvas.AddComponent<Game::Views::PopupController>();
    controller.SetUp(root.GetTransform(), dimmer, 0.6f);
    return controller;
}

Game::UI::ButtonBase& BuildSettingsButton(Engine::Transform& gameCanvas,
                                          Game::Views::PopupController& controller) {
    // Mirrors the shop button: 150 in from the left edge, 440 down from the top.
    auto& button =
        Button(gameCanvas, "SettingsButton", {{0.f, 1.f}, {210.f, 210.f}, {150.f, -440.f}}, "", Violet);
    // A gear: eight teeth around a ring.
    for (int i = 0; i < 8; ++i) {
        // An eighth of a turn (pi / 4) per tooth. Tooth 1 lands at about (43.8, 43.8); the
        // distance 62 is half the ring's 124, so teeth are centred on its rim and stick out by
        // about 20.
        const float a = static_cast<float>(i) * 0.785398f;
        Image(button.GetTransform(), "Tooth",
              {{0.5f, 0.5f}, {40.f, 40.f}, {62.f * std::cos(a), 62.f * std::sin(a)}}, Engine::Color::White(),
              DiscSprite);
    }
    // The ring's hole has a radius of about 44 and the hub one of 30, so a band of the button's
    // violet shows between them.
    Image(button.GetTransform(), "Gear", {{0.5f, 0.5f}, {124.f, 124.f}}, Engine::Color::White(), RingSprite);
    Image(button.GetTransform(), "Hub", {{0.5f, 0.5f}, {60.f, 60.f}}, Engine::Color::White(), DiscSprite);
    // The handler holds a Ref and asks it at each click, so a click does nothing once the
    // controller is gone. A captured plain reference could not be tested that way.
    Engine::Ref<Game::Views::PopupController> target = &controller;
    button.OnClickEvent +=
        {&button, [target] {
             // Each click makes a new request rather than reusing one.
             if (Game::Views::PopupController* c = target.Get())
                 c->Present(std::make_shared<Game::Views::PopupRequest>(Game::Views::PopupType::Settings),
                            false);
         }};
    return button;
}

} // namespace Content::UI
