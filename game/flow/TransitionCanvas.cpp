/*
 * Covers and reveals the screen by fading one image, with a single tween handle shared by both
 * directions so that a new fade replaces the running one. Without an image, both calls finish at
 * once and still run their callbacks, so callers waiting on them carry on.
 */
#include "flow/TransitionCanvas.h"

#include "foundation/LogManager.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/UI/UITweens.h>

namespace SceneUtils {

void TransitionCanvas::OnInstaller() {
    GetWorld().DontDestroyOnLoad(GetGameObject());
    GetGameObject().SetActive(false);
    _image = GetGameObject().GetComponentInChildren<Engine::UI::Image>(true);
    if (!_image)
        LogSystem::LogManager::LogError(this,
                                        "No Image under the overlay; add one as a child to make it visible");
}

TransitionCanvas& TransitionCanvas::SetDuration(float duration) {
    _animationDuration = duration;
    return *this;
}

void TransitionCanvas::Show(Engine::Action onComplete) {
    Engine::UI::Image* image = _image.Get();
    // Reset before the object is activated, so an alpha left from an earlier fade never shows.
    if (image)
        image->SetAlpha(0.f);
    GetGameObject().SetActive(true);
    _anim.Kill(false);
    if (!image) {
        if (onComplete)
            onComplete();
        return;
    }
    _anim = Engine::Tweens::Fade(*image, 1.f, _animationDuration).OnComplete(std::move(onComplete));
}

void TransitionCanvas::Hide(Engine::Action onComplete) {
    _anim.Kill(false);
    Engine::UI::Image* image = _image.Get();
    // Shared by the faded and the immediate path, so both keep the same order: callback, event,
    // then deactivation.
    auto finish = [this, onComplete] {
        if (onComplete)
            onComplete();
        OnHideCompleted.SafeInvoke();
        GetGameObject().SetActive(false);
    };
    if (!image) {
        finish();
        return;
    }
    _anim = Engine::Tweens::Fade(*image, 0.f, _animationDuration).OnComplete(finish);
}

} // namespace SceneUtils
