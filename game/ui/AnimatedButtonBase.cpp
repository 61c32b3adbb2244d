/*
 * Runs the shine as a chain of single sweeps: StartShine builds one delayed tween, and its
 * completion calls StartShine again. That lets the first delay differ from the later ones.
 * OnEnable and Setup both enter the chain, and OnDisable breaks it. With the default timings the
 * first sweep starts after 1 s and the next ones follow 2.6 s apart.
 */
#include "ui/AnimatedButtonBase.h"

#include <Engine/Core/GameObject.h>
#include <Engine/UI/Mask.h>
#include <Engine/UI/RectTransform.h>

namespace Game::UI {

void AnimatedButtonBase::Setup(Engine::Transform& shineObject, const Settings& s) {
    _shineObject = &shineObject;
    _startDelay = s.startDelay;
    _loopDelay = s.loopDelay;
    _animationDuration = s.animationDuration;
    _autoScale = s.autoScale;
    _scaleFactor = s.scaleFactor;
    _scaleDuration = s.scaleDuration;
    // On a button that is already active, OnEnable has run without a stripe and returned early, so
    // the chain has to start here.
    if (IsActiveAndEnabled())
        StartShine();
}

void AnimatedButtonBase::Awake() {
    // The stripe must only show inside the button.
    if (!GetGameObject().GetComponent<Engine::UI::Mask>())
        GetGameObject().AddComponent<Engine::UI::Mask>();
}

float AnimatedButtonBase::Width() const {
    const auto* rect = GetGameObject().GetComponent<Engine::UI::RectTransform>();
    return rect ? rect->GetRect().width : 0.f;
}

void AnimatedButtonBase::OnEnable() {
    StartShine();
}

void AnimatedButtonBase::StartShine() {
    // Setup can arrive while a sweep is running; without this, two chains would move the same
    // stripe.
    _shineAnimation.Kill();
    Engine::Transform* shine = _shineObject.Get();
    if (!shine)
        return;
    const float w = Width();
    // A button 200 wide sends the stripe from x = -200 to x = 200.
    shine->SetLocalPosition({-w, 0, 0});
    const float delay = _isAnimationStarted ? _loopDelay : _startDelay;
    _shineAnimation =
        Engine::Tweens::LocalMove(*shine, {w, 0, 0}, _animationDuration)
            .SetDelay(delay)
            .SetUpdate(true)
            .OnStart([this] {
                if (!_autoScale)
                    return;
                Engine::Transform& self = GetTransform();
                // Two yoyo loops are one trip out and one back: 0.25 s each by default, 0.5 s in
                // all.
                _scaleTween = Engine::Tweens::Scale(self, _scaleFactor, _scaleDuration)
                                  .SetLoops(2, Engine::LoopType::Yoyo)
                                  .SetEase(Engine::Ease::OutBack)
                                  .SetUpdate(true);
                Engine::Tweens::PunchLocalRotation(self, {0, 0, 10}, 1.f, 10, 1.f).SetUpdate(true);
            })
            .OnComplete([this] { StartShine(); });
    _isAnimationStarted = true;
}

void AnimatedButtonBase::OnDisable() {
    ButtonBase::OnDisable();
    // The next activation waits startDelay again instead of loopDelay.
    _isAnimationStarted = false;
    _scaleTween.Kill();
    _shineAnimation.Kill();
    if (Engine::Transform* shine = _shineObject.Get())
        shine->SetLocalPosition({-Width(), 0, 0});
}

} // namespace Game::UI
