/*
 * Mixes two camera views by a clamped weight and turns the elapsed time of a blend into that
 * weight.
 */
#include <Engine/Cameras/CameraBlend.h>

namespace Engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float weight) {
    const float w = Math::Clamp01(weight);
    return {Math::Lerp(a.position, b.position, w), Math::Slerp(a.rotation, b.rotation, w),
            Math::Lerp(a.fieldOfView, b.fieldOfView, w)};
}

float CameraBlend::Weight(float elapsed) const {
    if (IsCut())
        return 1.f;
    const float t = Math::Clamp01(elapsed / time);
    switch (style) {
    case BlendStyle::Cut:
        return 1.f;
    case BlendStyle::EaseInOut:
        // Smoothstep: flat at both ends, so 0.25 gives 0.0625 * 2.5 = 0.156 and 0.5 stays 0.5.
        return t * t * (3.f - 2.f * t);
    case BlendStyle::Linear:
        return t;
    case BlendStyle::Custom:
        return EvaluateEase(customCurve, t);
    }
    return t;
}

} // namespace Engine
