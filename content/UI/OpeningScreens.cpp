#include "UI/OpeningScreens.h"

#include "UI/GameSprites.h"
#include "UI/UIBuild.h"
#include "ui/ButtonBase.h"
#include "ui/SplashScreen.h"
#include "ui/UpdatePopup.h"
#include "ui/ZephSlider.h"

#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/EventSystem.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/Text.h>

namespace Content::UI {

namespace {
const Engine::Color Night = Engine::Color::Hex(0x2A1F6E);
const Engine::Color Violet = Engine::Color::Hex(0x5B4BDB);
const Engine::Color Gold = Engine::Color::Hex(0xFFD23F);
const Engine::Color Ink = Engine::Color::Hex(0x2B2D42);
const Engine::Color Cream = Engine::Color::Hex(0xFFF4E0);
} // namespace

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
    const Engine::Vector2 lights[] = {{0.18f, 0.86f}, {0.82f, 0.78f}, {0.12f, 0.3f}, {0.88f, 0.22f}, {0.5f, 0.93f}};
    for (const Engine::Vector2& at : lights)
        Image(card.GetTransform(), "Light", {at, {300.f, 300.f}}, Engine::Color(1.f, 1.f, 1.f, 0.08f), DiscSprite);
    Image(card.GetTransform(), "Badge", {{0.5f, 0.6f}, {420.f, 420.f}}, Engine::Color(1.f, 0.82f, 0.25f, 0.18f),
          DiscSprite);
    Label(card.GetTransform(), "Hand", {{0.5f, 0.6f}, {400.f, 300.f}}, "HALL", 150.f, Cream);
    Label(card.GetTransform(), "Name", {{0.5f, 0.48f}, {1000.f, 200.f}}, "Hall Pass Heist", 118.f, Gold);
    Label(card.GetTransform(), "Tagline", {{0.5f, 0.42f}, {1000.f, 100.f}}, "Steal everything. Get caught never.", 50.f,
          Cream, false);
    out.splash = &card.GetGameObject().AddComponent<Game::UI::SplashScreen>();
    out.splash->SetUp(card);

    // Loading bar near the bottom of the splash.
    Engine::GameObject& loadingCanvas = OverlayCanvas("Loading", 1);
    auto& track = Image(loadingCanvas.GetTransform(), "LoadingTrack", {{0.5f, 0.f}, {760.f, 64.f}, {0.f, 300.f}},
                        Engine::Color(0.08f, 0.05f, 0.2f, 0.55f), PanelSprite);
    auto& fill = Image(track.GetTransform(), "LoadingFill", {{0.5f, 0.5f}, {744.f, 48.f}}, Gold, PanelSprite);
    out.loadingBar = &fill.GetGameObject().AddComponent<Game::UI::ZephSlider>();
    Label(loadingCanvas.GetTransform(), "LoadingText", {{0.5f, 0.f}, {760.f, 80.f}, {0.f, 390.f}}, "Loading...", 52.f,
          Cream);

    // Update panel: hidden until the boot offers an update.
    Engine::GameObject& updateCanvas = OverlayCanvas("UpdatePopup", 5);
    auto& dimmer = FullScreenImage(updateCanvas.GetTransform(), "Dimmer", Engine::Color(0.02f, 0.02f, 0.08f, 0.f), true);
    auto& panel = Image(updateCanvas.GetTransform(), "Panel", {{0.5f, 0.5f}, {860.f, 860.f}}, Cream, PanelSprite, true);
    Image(panel.GetTransform(), "Header", {{0.5f, 1.f}, {860.f, 200.f}, {0.f, -100.f}}, Violet, PanelSprite);
    Label(panel.GetTransform(), "Title", {{0.5f, 1.f}, {800.f, 160.f}, {0.f, -100.f}}, "Update ready!", 84.f, Gold);
    Label(panel.GetTransform(), "Body", {{0.5f, 0.5f}, {760.f, 260.f}, {0.f, 90.f}},
          "A new version of the heist is out: new rooms, new loot.", 50.f, Ink, false);
    auto& update = Button(panel.GetTransform(), "UpdateButton", {{0.5f, 0.f}, {560.f, 150.f}, {0.f, 300.f}}, "Update",
                          Engine::Color::Hex(0x2EC27E), 64.f);
    auto& later = Button(panel.GetTransform(), "LaterButton", {{0.5f, 0.f}, {400.f, 120.f}, {0.f, 130.f}}, "Later",
                         Engine::Color::Hex(0x9A8FB8), 52.f);
    out.updatePopup = &panel.GetGameObject().AddComponent<Game::UI::UpdatePopup>();
    out.updatePopup->SetUp(later, update, dimmer);
    panel.GetGameObject().SetActive(false);
    return out;
}

} // namespace Content::UI
