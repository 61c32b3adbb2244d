/*
 * Maps a tween's progress t to an eased fraction, with no state between calls. EvaluateEase pins
 * both ends to exactly 0 and 1, then picks a formula by ease. The elastic and bounce families are
 * all built from their Out curve by mirroring and halving. Back and elastic curves leave the 0 to
 * 1 range on the way, so callers must not rely on it; s affects only the Back cases.
 */
#include <Engine/Core/Math.h>
#include <Engine/Tween/Ease.h>
#include <cmath>

namespace Engine {
namespace {

// Four parabolas of the same steepness, each lifted so that it meets its neighbour at 1. At t =
// 2/d the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d)
        return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // At t = 1 the formula below gives about 1.0005, so the end has to be pinned.
    if (t <= 0.f || t >= 1.f)
        return t <= 0.f ? 0.f : 1.f;
    constexpr float period = 0.3f;
    // The quarter-period shift starts the sine at -1, which cancels the + 1 at t = 0.
    return std::pow(2.f, -10.f * t) * std::sin((t - period / 4.f) * (2.f * Math::Pi) / period) + 1.f;
}

} // namespace

float EvaluateEase(Ease ease, float t, float s) {
    if (t <= 0.f)
        return 0.f;
    if (t >= 1.f)
        return 1.f;
    constexpr float halfPi = Math::Pi / 2.f;
    switch (ease) {
    case Ease::Unset:
    case Ease::OutQuad:
        return t * (2.f - t);
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.f - std::cos(t * halfPi);
    case Ease::OutSine:
        return std::sin(t * halfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Math::Pi * t) - 1.f);
    case Ease::InQuad:
        return t * t;
    case Ease::InOutQuad:
        // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
        return t < 0.5f ? 2.f * t * t : -1.f + (4.f - 2.f * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        const float u = t - 1.f;
        return u * u * u + 1.f;
    }
    case Ease::InOutCubic:
        return t < 0.5f ? 4.f * t * t * t : (t - 1.f) * (2.f * t - 2.f) * (2.f * t - 2.f) + 1.f;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        const float u = t - 1.f;
        return 1.f - u * u * u * u;
    }
    case Ease::InOutQuart: {
        if (t < 0.5f)
            return 8.f * t * t * t * t;
        const float u = t - 1.f;
        return 1.f - 8.f * u * u * u * u;
    }
    case Ease::InExpo:
        // Tends to 2^-10, about 0.001, near t = 0; the early return supplies the true 0.
        return std::pow(2.f, 10.f * (t - 1.f));
    case Ease::OutExpo:
        return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? 0.5f * std::pow(2.f, 20.f * t - 10.f)
                        : 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
    case Ease::InBack:
        // Negative while (s + 1) * t < s: with s = 1 and t = 0.25 it gives 0.0625 * -0.5 =
        // -0.03125.
        return t * t * ((s + 1.f) * t - s);
    case Ease::OutBack: {
        const float u = t - 1.f;
        return u * u * ((s + 1.f) * u + s) + 1.f;
    }
    case Ease::InOutBack: {
        const float s2 = s * 1.525f;
        if (t < 0.5f) {
            const float u = 2.f * t;
            return 0.5f * (u * u * ((s2 + 1.f) * u - s2));
        }
        const float u = 2.f * t - 2.f;
        return 0.5f * (u * u * ((s2 + 1.f) * u + s2) + 2.f);
    }
    case Ease::InElastic:
        // In is Out turned around: time runs backwards and the result is taken from 1.
        return 1.f - OutElastic(1.f - t);
    case Ease::OutElastic:
        return OutElastic(t);
    case Ease::InOutElastic:
        return t < 0.5f ? 0.5f * (1.f - OutElastic(1.f - 2.f * t)) : 0.5f * OutElastic(2.f * t - 1.f) + 0.5f;
    case Ease::InBounce:
        return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // The first half squeezes the In form into 0 to 0.5, the second the Out form into 0.5 to
        // 1. At t = 0.25, OutBounce(0.5) = 0.765625, giving about 0.117.
        return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t)) : 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
    }
    // Reached only by a value outside the listed eases, which then runs linearly.
    return t;
}

} // namespace Engine
