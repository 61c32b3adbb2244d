/*
 * Both components add unscaled frame time to a running value in Update and draw the result in
 * Apply, which works from that value alone.
 */
#include "ui/TutorialAnimations.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/UI/Image.h>
#include <Engine/UI/RectTransform.h>
#include <cmath>
#include <numbers>

namespace Game::Views {

void TutorialRing::SetTrigger(std::string_view trigger) {
    if (trigger != "one" && trigger != "idle")
        return;
    _trigger = std::string(trigger);
    _elapsed = 0.f;
    Apply();
}

void TutorialRing::OnEnable() {
    Apply();
}

void TutorialRing::Update() {
    _elapsed += Engine::Time::UnscaledDeltaTime();
    Apply();
}

void TutorialRing::Apply() {
    if (!_ring)
        return;
    // Until a first trigger arrives, alpha 0 keeps the ring invisible.
    float scale = 1.f, alpha = 0.f;
    if (_trigger == "one") {
        // At 0.2 s t is 0.5, giving scale 1.0 and alpha 0.45; past the pulse t stays at 1, so the
        // ring remains fully faded.
        const float t = std::min(_elapsed / PulseSeconds, 1.f);
        scale = 0.6f + 0.8f * t;
        alpha = 0.9f * (1.f - t);
    } else if (_trigger == "idle") {
        const float phase = std::fmod(_elapsed, IdleCycleSeconds) / IdleCycleSeconds;
        // The cosine gives 0 at the ends of a cycle and 1 in the middle, so scale swings between
        // 0.9 and 1.15 without a jump.
        const float wave = 0.5f - 0.5f * std::cos(phase * 2.f * std::numbers::pi_v<float>);
        scale = 0.9f + 0.25f * wave;
        alpha = 0.55f + 0.35f * wave;
    }
    _ring->GetTransform().SetLocalScale(Engine::Vector3(scale, scale, 1.f));
    _ring->SetAlpha(alpha);
}

void TutorialOrbit::OnEnable() {
    _angle = 0.f;
    Apply();
}

void TutorialOrbit::Update() {
    // A turn time of zero would divide by zero, so the angle then stands still.
    if (_turnSeconds > 0.f)
        _angle = std::fmod(_angle + Engine::Time::UnscaledDeltaTime() / _turnSeconds * 2.f *
                                        std::numbers::pi_v<float>,
                           2.f * std::numbers::pi_v<float>);
    Apply();
}

void TutorialOrbit::Apply() {
    if (_mover)
        _mover->SetAnchoredPosition({_radius * std::cos(_angle), _radius * std::sin(_angle)});
}

} // namespace Game::Views
