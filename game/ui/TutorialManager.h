#pragma once
// The hand-gesture overlay that teaches a control: an animated hand (or a
// joystick or circle animation) at a point of the screen, on a canvas of its
// own. Nine gestures (TutorialType); a point not given takes the gesture's
// default (DefaultStart / DefaultEnd, screen pixels, origin lower left).
//
// Every fade and loop runs on unscaled time, so the overlay moves while the
// game is paused. A Show kills the running loop and starts over (the parts a
// previous gesture showed stay until Hide); Hide stops the hand where it is
// and fades the overlay out in 0.2 s, then hides every part.
//
// The parts are built by the scene (TutorialParts); the ring under the finger,
// the joystick and the circle-drawing finger animate themselves
// (TutorialAnimations.h).

#include "ui/TutorialType.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/Object.h>
#include <Engine/Tween/Tween.h>
#include <optional>
#include <string>

namespace Engine {
class Camera;
class GameObject;
class Transform;
namespace UI {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace UI
} // namespace Engine

namespace Game::Views {

class TutorialRing;

// What the scene builds for the overlay.
struct TutorialParts {
    Engine::UI::RectTransform* handPos = nullptr; // carries the hand; anchored at the canvas's lower left
    Engine::UI::Image* handImage = nullptr;
    std::string handUp, handDown; // sprites of the hand lifted and pressed
    Engine::UI::Text* text = nullptr;
    TutorialRing* circleAnim = nullptr;             // ring under the finger: triggers "one" and "idle"
    Engine::GameObject* joystick = nullptr;         // the joystick animation
    Engine::GameObject* circleFingerAnim = nullptr; // the circle-drawing finger animation
    Engine::UI::CanvasGroup* canvasGroup = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    Engine::Camera* camera = nullptr; // turns scene positions into screen points
};

class TutorialManager : public Engine::Component {
public:
    // Seconds of the fade in and of the fade out.
    static constexpr float FadeInSeconds = 0.5f;
    static constexpr float FadeOutSeconds = 0.2f;

    void SetUp(const TutorialParts& parts) { _parts = parts; }
    // Called once by the composition: the overlay hidden and transparent, its animations off.
    void OnInject();

    void Show(TutorialType type, const Engine::Transform& initialPosition);
    void Show(TutorialType type, const Engine::Transform& initialPosition,
              const Engine::Transform& finalPosition);
    // The main entry: points in screen pixels (x and y count), missing ones take the defaults.
    void Show(TutorialType type, std::optional<Engine::Vector2> initialScreenPosition = std::nullopt,
              std::optional<Engine::Vector2> finalScreenPosition = std::nullopt);
    void Hide();

    // Default points of a gesture on a screen of `w` × `h` pixels.
    static Engine::Vector2 DefaultStart(TutorialType type, float w, float h);
    static Engine::Vector2 DefaultEnd(TutorialType type, float w, float h);

    // Read-only views for tests and tools.
    const TutorialParts& Parts() const { return _parts; }
    bool Looping() const { return _loop.IsActive(); }
    // The anchored start and end of the gesture being shown (canvas units).
    Engine::Vector2 StartPoint() const { return _start; }
    Engine::Vector2 EndPoint() const { return _end; }

private:
    enum class Variant { Tap, TapAndHold, HoldAndDrag, LeftAndRight, Joystick, Circle };
    static Variant VariantOf(TutorialType type);
    Engine::Vector2 ScreenPoint(const Engine::Transform& t) const;
    void PlaceHand(Engine::Vector2 at);
    void PlaceAt(Engine::GameObject& object, Engine::Vector2 at);
    void SetHand(bool down);
    void StartLoop(Variant variant);
    void KillAnim();

    TutorialParts _parts;
    Engine::Vector2 _start{0.f}, _end{0.f};
    Engine::Tween _fade; // the running fade (in or out)
    Engine::Tween _loop; // the running gesture loop
};

} // namespace Game::Views
