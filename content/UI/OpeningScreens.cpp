#include "UI/OpeningScreens.h"

#include "UI/GameSprites.h"
#include "UI/ScreenColors.h"
#include "UI/UIBuild.h"
#include "ui/ButtonBase.h"
#include "ui/SplashScreen.h"
#include "ui/UpdatePopup.h"
#include "ui/ZephSlider.h"

#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/EventSystem.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/Text.h>

namespace Content::UI {

using namespace Colors;

OpeningScreens BuildOpeningScreens() {
    OpeningScreens out;
    // Pointer events for the update panel's buttons (the game scene brings its own).
    Engine::GameObject::Create("EventSystem").AddComponent<Engine::UI::EventSystem>();

    // Splash: the title card, faded in over the night colour behind it.
    Engine::GameObject& splashCanvas = OverlayCanvas("Splash", 0);
    FullScreenImage(splashCanvas.GetTransform(), "Night", Night);
    Engine::UI::Image& card = FullScreenImage(splashCanvas.GetTransform(), "SplashImage", Violet);
    card.GetGameObject().AddComponent<Engine::UI::CanvasGroup>();
    // A few soft discs as a pattern of hall lights.
    const Engine::Vector2 lights[] = {
        {0.18f, 0.86f}, {0.82f, 0.78f}, {0.12f, 0.3f}, {0.88f, 0.22f}, {0.5f, 0.93f}};
    for (const Engine::Vector2& at : lights)
        Image(card.GetTransform(), "Light", {at, {300.f, 300.f}}, Engine::Color(1.f, 1.f, 1.f, 0.08f),
              DiscSprite);
    // The logo: a hall pass card with the word HEIST stamped below it.
    Image(card.GetTransform(), "Glow", {{0.5f, 0.6f}, {760.f, 760.f}},
          Engine::Color(1.f, 0.82f, 0.25f, 0.16f), DiscSprite);
    auto& pass = Image(card.GetTransform(), "Pass", {{0.5f, 0.65f}, {620.f, 250.f}}, Cream, PanelSprite);
    Image(pass.GetTransform(), "Stripe", {{0.5f, 1.f}, {620.f, 56.f}, {0.f, -28.f}},
          Engine::Color::Hex(0xFF6B6B), PanelSprite);
    Label(pass.GetTransform(), "PassText", {{0.5f, 0.42f}, {600.f, 170.f}}, "HALL PASS", 110.f, Night);
    Label(card.GetTransform(), "Heist", {{0.5f, 0.53f}, {1000.f, 240.f}}, "HEIST", 210.f, Gold);
    Label(card.GetTransform(), "Tagline", {{0.5f, 0.45f}, {1000.f, 100.f}},
          "Steal everything. Get caught never.", 52.f, Cream, false);
    out.splash = &card.GetGameObject().AddComponent<Game::UI::SplashScreen>();
    out.splash->SetUp(card);

    // Loading bar near the bottom of the splash.
    Engine::GameObject& loadingCanvas = OverlayCanvas("Loading", 1);
    auto& track =
        Image(loadingCanvas.GetTransform(), "LoadingTrack", {{0.5f, 0.f}, {760.f, 64.f}, {0.f, 300.f}},
              Engine::Color(0.08f, 0.05f, 0.2f, 0.55f), PanelSprite);
    auto& fill = Image(track.GetTransform(), "LoadingFill", {{0.5f, 0.5f}, {744.f, 48.f}}, Gold, PanelSprite);
    // The fill spans the track (8 units in at each end); the slider cuts its right edge back.
    auto* fillRect = fill.GetGameObject().GetComponent<Engine::UI::RectTransform>();
    fillRect->SetAnchors({0.f, 0.5f}, {1.f, 0.5f});
    fillRect->SetPivot({0.5f, 0.5f});
    fillRect->SetSizeDelta({-16.f, 48.f});
    fillRect->SetAnchoredPosition({0.f, 0.f});
    out.loadingBar = &fill.GetGameObject().AddComponent<Game::UI::ZephSlider>();
    Label(loadingCanvas.GetTransform(), "LoadingText", {{0.5f, 0.f}, {760.f, 80.f}, {0.f, 390.f}},
          "Loading...", 52.f, Cream);

    // Update panel: hidden until the boot offers an update.
    Engine::GameObject& updateCanvas = OverlayCanvas("UpdatePopup", 5);
    auto& dimmer =
        FullScreenImage(updateCanvas.GetTransform(), "Dimmer", Engine::Color(0.02f, 0.02f, 0.08f, 0.f), true);
    auto& panel =
        Image(updateCanvas.GetTransform(), "Panel", {{0.5f, 0.5f}, {860.f, 860.f}}, Cream, PanelSprite, true);
    // Placements put the rectangle's own anchor point at the offset (top edges here, bottom edges below).
    auto& header = Image(panel.GetTransform(), "Header", {{0.5f, 1.f}, {640.f, 150.f}, {0.f, -40.f}}, Violet,
                         PanelSprite);
    Label(header.GetTransform(), "Title", {{0.5f, 0.5f}, {620.f, 140.f}}, "Update ready!", 80.f, Gold);
    Label(panel.GetTransform(), "Body", {{0.5f, 0.5f}, {700.f, 260.f}, {0.f, 110.f}},
          "A new version of the heist is out: new rooms, new loot.", 50.f, Ink, false);
    auto& update = Button(panel.GetTransform(), "UpdateButton", {{0.5f, 0.f}, {560.f, 150.f}, {0.f, 230.f}},
                          "Update", Go, 64.f);
    auto& later = Button(panel.GetTransform(), "LaterButton", {{0.5f, 0.f}, {400.f, 120.f}, {0.f, 80.f}},
                         "Later", Later, 52.f);
    out.updatePopup = &panel.GetGameObject().AddComponent<Game::UI::UpdatePopup>();
    out.updatePopup->SetUp(later, update, dimmer);
    panel.GetGameObject().SetActive(false);
    return out;
}

} // namespace Content::UI
