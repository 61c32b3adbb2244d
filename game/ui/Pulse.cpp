/*
 * Runs an endless yoyo scale tween from enable to disable and resets the scale to 1 at both ends.
 */
#include "ui/Pulse.h"

#include <Engine/Core/Transform.h>

namespace Game::UI {

void Pulse::OnEnable() {
    GetTransform().SetLocalScale(Engine::Vector3(1.f));
    // Each leg lasts half the period: 0.3 s out and 0.3 s back by default.
    _tween = Engine::Tweens::Scale(GetTransform(), _scale, _period * 0.5f)
                 .SetEase(Engine::Ease::InOutSine)
                 .SetLoops(-1, Engine::LoopType::Yoyo)
                 .SetTarget(&GetTransform());
}

void Pulse::OnDisable() {
    _tween.Kill(false);
    GetTransform().SetLocalScale(Engine::Vector3(1.f));
}

} // namespace Game::UI
