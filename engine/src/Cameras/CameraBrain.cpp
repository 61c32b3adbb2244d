/*
 * Drives a real camera from the live virtual camera of its world. Each Tick compares the live
 * camera with the one shown last, starts a blend or a cut when they differ, advances a running
 * blend otherwise, and passes the resulting view to Apply. Apply also stores the view in _output,
 * from which the next blend can start. One blend override is shared by all brains and is dropped
 * once its owner is gone.
 */
#include "CameraSystem.h"

#include <Engine/Cameras/CameraBrain.h>
#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/Transform.h>

namespace Engine {

namespace {

constexpr float kTimeTolerance = 1e-5f; // seconds: a blend ends when this close to its time

// owned separates a hook set without an owner, which stays until replaced or cleared, from one
// whose owner no longer resolves.
struct OverrideSlot {
    CameraBrain::BlendOverride hook;
    ObjectId owner{};
    bool owned = false;
};

OverrideSlot& Slot() {
    static OverrideSlot slot;
    return slot;
}

// The hook, unless its owner has been destroyed (then it is dropped).
const CameraBrain::BlendOverride* LiveOverride() {
    OverrideSlot& slot = Slot();
    if (slot.hook && slot.owned && !ObjectRegistry::Resolve(slot.owner))
        slot = OverrideSlot{};
    return slot.hook ? &slot.hook : nullptr;
}

} // namespace

void CameraBrain::SetBlendOverride(BlendOverride hook, const Object* owner) {
    OverrideSlot& slot = Slot();
    slot.hook = std::move(hook);
    slot.owned = owner != nullptr;
    slot.owner = owner ? owner->Id() : ObjectId{};
}

void CameraBrain::ClearBlendOverride() {
    Slot() = OverrideSlot{};
}

bool CameraBrain::HasBlendOverride() {
    return LiveOverride() != nullptr;
}

void CameraBrain::OnEnable() {
    GetWorld().Extension<CameraSystem>().Add(*this);
}

void CameraBrain::OnDisable() {
    if (auto* system = GetWorld().FindExtension<CameraSystem>())
        system->Remove(*this);
}

// Also true between a change of live camera and the next Tick, when _blending is not set yet.
bool CameraBrain::IsBlending() const {
    if (_blending)
        return true;
    const auto* system = GetWorld().FindExtension<CameraSystem>();
    const VirtualCamera* live = system && IsActiveAndEnabled() ? system->LiveCamera() : nullptr;
    return live && live != _active.Get();
}

void CameraBrain::Tick(float scaledDeltaTime, float unscaledDeltaTime) {
    const auto* system = GetWorld().FindExtension<CameraSystem>();
    VirtualCamera* live = system ? system->LiveCamera() : nullptr;
    VirtualCamera* previous = _active.Get();
    if (live != previous) {
        // Without an earlier output there is no view to start from, so the first camera appears at
        // once.
        if (live && _hasOutput) {
            CameraBlend blend = DefaultBlend;
            // The hook can receive a null previous camera, for example after a time with no live
            // camera.
            if (const BlendOverride* hook = LiveOverride())
                blend = (*hook)(previous, live, DefaultBlend, *this);
            if (blend.IsCut()) {
                _blending = false;
            } else {
                // A switch in the middle of a blend starts from the view of this moment.
                _fromCamera = _blending ? nullptr : previous;
                _from = _output;
                _blend = blend;
                _elapsed = 0.f;
                _blending = true;
            }
        } else {
            _blending = false; // the first camera, or none left: nothing to blend
        }
        _active = live;
    } else if (_blending) {
        // Not reached in the frame of the switch, so a blend shows its start first.
        _elapsed += IgnoreTimeScale ? unscaledDeltaTime : scaledDeltaTime;
        // Summed frame times can end just short: at 0.499995 of 0.5 seconds the blend is over,
        // without one more frame.
        if (_elapsed + kTimeTolerance >= _blend.time)
            _blending = false;
    }
    if (!live)
        return; // the camera keeps its last view
    CameraState shown = live->State();
    if (_blending) {
        const VirtualCamera* from = _fromCamera.Get();
        // Follows the old camera while it is enabled; if it is switched off or destroyed, the
        // blend goes on from the stored view.
        const CameraState start = from && from->IsActiveAndEnabled() ? from->State() : _from;
        shown = CameraState::Lerp(start, shown, _blend.Weight(_elapsed));
    }
    Apply(shown);
}

void CameraBrain::Apply(const CameraState& state) {
    GetTransform().SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = GetGameObject().GetComponent<Camera>()) {
        camera->FieldOfView = state.fieldOfView;
    } else if (!_warnedNoCamera) {
        _warnedNoCamera = true;
        Log::Warning("CameraBrain on \"" + GetGameObject().Name() +
                         "\" has no Camera beside it: it moves the object but sets no lens; add a Camera",
                     &GetGameObject());
    }
    _output = state;
    _hasOutput = true;
}

} // namespace Engine
