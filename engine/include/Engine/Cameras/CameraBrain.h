#pragma once
// CameraBrain: sits on the real camera (beside Engine::Camera) and shows the
// live virtual camera (see VirtualCamera for which one is live).
//
// Each frame in FramePhase::Camera, after the virtual cameras moved, the brain
// looks at which virtual camera is live. When it changed, it blends from what
// the camera showed to the new one: with DefaultBlend, or with what the global
// blend override returns (every blend passes through it). A cut switches in the
// same frame. A blend starts in the frame of the switch (showing the old view)
// and ends once its time has passed, showing the new camera from then on; a
// switch during a blend starts from the view of that moment. The brain writes
// the camera's position, rotation and field of view.

#include <Engine/Cameras/CameraBlend.h>
#include <Engine/Core/Component.h>
#include <Engine/Core/InplaceFunction.h>

namespace Engine {

class VirtualCamera;

class CameraBrain final : public Component {
public:
    // Called for every blend with the outgoing camera (null if it is gone), the
    // incoming one, the blend DefaultBlend proposes and the brain; returns the blend to use.
    using BlendOverride = InplaceFunction<CameraBlend(const VirtualCamera* from, const VirtualCamera* to,
                                                      const CameraBlend& proposed, const CameraBrain& brain)>;

    CameraBlend DefaultBlend{BlendStyle::EaseInOut, 2.f}; // when no override is set
    bool IgnoreTimeScale = false;                         // blends run on unscaled time

    // The one global hook (a later call replaces it). With an `owner`, the hook is
    // dropped once that object is destroyed, so it never calls into a dead object.
    static void SetBlendOverride(BlendOverride hook, const Object* owner = nullptr);
    static void ClearBlendOverride();
    static bool HasBlendOverride();

    // A blend is under way, or a newly live camera waits for the brain's next update.
    bool IsBlending() const;
    // The virtual camera the brain shows (blends to), or null.
    VirtualCamera* ActiveVirtualCamera() const { return _active.Get(); }
    // The blend under way (meaningful while IsBlending()), and seconds into it.
    const CameraBlend& ActiveBlend() const { return _blend; }
    float BlendElapsed() const { return _elapsed; }
    // What the brain last wrote to the camera.
    const CameraState& Output() const { return _output; }

    // One update; the camera system calls it after the virtual cameras moved.
    void Tick(float scaledDeltaTime, float unscaledDeltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(const CameraState& state);

    Ref<VirtualCamera> _active;
    Ref<VirtualCamera> _fromCamera; // a blend's outgoing camera while it stays live
    CameraState _from;              // the view a blend started from
    CameraState _output;
    CameraBlend _blend{BlendStyle::Cut, 0.f};
    float _elapsed = 0.f;
    bool _blending = false;
    bool _hasOutput = false;
    bool _warnedNoCamera = false;
};

} // namespace Engine
