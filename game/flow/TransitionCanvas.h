#pragma once
// The full-screen overlay that fades in to cover a screen change and fades out
// to reveal the new screen. Lives in the opening scene and survives scene loads.

#include "foundation/ZephEvent.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/InplaceFunction.h>
#include <Engine/Core/Object.h>
#include <Engine/Tween/Tween.h>
#include <Engine/UI/Image.h>

namespace SceneUtils {

class TransitionCanvas : public Engine::Component {
public:
    // Marks the overlay to survive scene loads, hides it, finds its image among its children.
    void OnInstaller();
    // Length of each fade, seconds (0.2 unless set). Returns the overlay for chaining.
    TransitionCanvas& SetDuration(float duration);
    float Duration() const { return _animationDuration; }
    // Fades in from transparent; `onComplete` (may be empty) runs when fully opaque.
    // Cancels a running fade, whose completion then never runs.
    void Show(Engine::Action onComplete = {});
    // Fades out from the current alpha; when transparent runs `onComplete`, then
    // OnHideCompleted, then hides the overlay. Cancels a running fade.
    void Hide(Engine::Action onComplete = {});
    bool IsFading() const { return _anim.IsActive(); }
    Engine::UI::Image* Image() const { return _image.Get(); }

    // Raised after every completed fade-out.
    Helpers::Utils::ZephEvents::ZephEvent<> OnHideCompleted;

private:
    float _animationDuration = 0.2f;
    Engine::Ref<Engine::UI::Image> _image;
    Engine::Tween _anim;
};

} // namespace SceneUtils
