#pragma once
// What a virtual camera shows (CameraState) and how the brain goes from one
// camera to the next (CameraBlend).

#include <Engine/Core/Math.h>
#include <Engine/Tween/Ease.h>
#include <cstdint>

namespace Engine {

// A camera's pose and lens.
struct CameraState {
    Vector3 position{0.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    float fieldOfView = 60.f; // vertical, degrees

    // `weight` 0 gives a, 1 gives b; the rotation takes the shorter arc.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float weight);
};

// The game relies on the values of Cut (0) and EaseInOut (1).
enum class BlendStyle : std::uint8_t {
    Cut = 0,       // switch at once, whatever the time
    EaseInOut = 1, // slow, fast, slow (smoothstep)
    Linear = 2,
    Custom = 3, // along CameraBlend::customCurve
};

struct CameraBlend {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.f;                   // seconds of scaled time (unscaled if the brain ignores time scale)
    Ease customCurve = Ease::InOutSine; // the curve of BlendStyle::Custom

    bool IsCut() const { return style == BlendStyle::Cut || !(time > 0.f); }
    // Weight of the incoming camera `elapsed` seconds into the blend, 0..1.
    float Weight(float elapsed) const;
};

} // namespace Engine
