#pragma once
// The tutorial overlay of the game scene: its canvas, the pointing hand (two
// pictures drawn here: lifted and pressed), the ring under the finger, the
// joystick and the circle-drawing finger.

namespace Engine {
class Camera;
}
namespace Game::Views {
class TutorialManager;
}

namespace Content::UI {

inline constexpr const char* TutorialHandUpSprite = "ui/tutorial_hand_up";
inline constexpr const char* TutorialHandDownSprite = "ui/tutorial_hand_down";
// Sort order of the overlay's canvas: above the screens, below popups and the transition cover.
inline constexpr int TutorialSortOrder = 40;

void RegisterTutorialSprites();
Game::Views::TutorialManager& BuildTutorialOverlay(Engine::Camera* camera);

} // namespace Content::UI
