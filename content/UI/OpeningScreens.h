#pragma once
// The opening scene's screens: the splash, the loading screen with its bar,
// and the update panel above them.

namespace Game::UI {
class SplashScreen;
class UpdatePopup;
class ZephSlider;
} // namespace Game::UI

namespace Content::UI {

struct OpeningScreens {
    Game::UI::SplashScreen* splash = nullptr;
    Game::UI::ZephSlider* loadingBar = nullptr;
    Game::UI::UpdatePopup* updatePopup = nullptr;
};

OpeningScreens BuildOpeningScreens();

} // namespace Content::UI
