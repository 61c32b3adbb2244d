#pragma once
// AnimatedButtonBase: a button with a shine stripe that sweeps across it
// (clipped by the Mask its object always carries), repeating every
// loopDelay + animationDuration seconds, and an optional attention pulse
// (scale out and back with a rotation punch) each time the sweep starts.
// Runs while the button is active; unscaled time.

#include "ui/ButtonBase.h"

namespace Game::UI {

class AnimatedButtonBase : public ButtonBase {
public:
    struct Settings {
        float startDelay = 1.f;         // seconds before the first sweep after activation
        float loopDelay = 2.f;          // seconds between sweeps
        float animationDuration = 0.6f; // seconds of one sweep
        bool autoScale = false;         // pulse the button when a sweep starts
        float scaleFactor = 1.1f;       // scale at the top of the pulse
        float scaleDuration = 0.25f;    // seconds out (and as many back)
    };
    // Scene set-up: the stripe (a child of the button) and the timings.
    void Setup(Engine::Transform& shineObject, const Settings& settings);

    bool IsAnimationStarted() const { return _isAnimationStarted; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartShine();
    float Width() const;

    Engine::Ref<Engine::Transform> _shineObject;
    float _startDelay = 1.f;
    float _loopDelay = 2.f;
    float _animationDuration = 0.6f;
    bool _autoScale = false;
    float _scaleFactor = 1.1f;
    float _scaleDuration = 0.25f;
    Engine::Tween _shineAnimation;
    Engine::Tween _scaleTween;
    bool _isAnimationStarted = false;
};

} // namespace Game::UI
