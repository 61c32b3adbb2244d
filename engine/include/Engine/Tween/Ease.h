#pragma once
// Easing curves: each maps normalised time t in [0, 1] to progress (0 at 0, 1 at 1;
// back and elastic curves overshoot in between).

#include <cstdint>

namespace Engine {

enum class Ease : std::uint8_t {
    Unset = 0, // the tween's default: OutQuad for tweens, Linear for sequences
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease a tween gets when none is set.
inline constexpr Ease DefaultTweenEase = Ease::OutQuad;
inline constexpr Ease DefaultSequenceEase = Ease::Linear;
// Overshoot of the back eases (about 10 %).
inline constexpr float DefaultOvershoot = 1.70158f;

float EvaluateEase(Ease ease, float t, float overshoot = DefaultOvershoot);

} // namespace Engine
