/*
 * Times the claim effect with two delayed calls, both counted from Play: the second haptic train,
 * and the end that calls back and hides the object.
 */
#include "ui/ClaimAnimation.h"

#include "foundation/ZephTaskHost.h"
#include "services/HapticManager.h"

#include <Engine/Core/GameObject.h>

namespace Game::UI {

using Game::Managers::HapticManager;

void ClaimAnimation::Play(Engine::Action callback) {
    GetGameObject().SetActive(true);
    HapticManager::LightImpact(_moneyAppearDuration, false);
    // With the default timings this train starts at 1.3 s and lasts until 1.8 s, before the end at
    // 2 s.
    Helpers::Utils::InvokeWithDelay(*this, _moneyAppearDuration + _intermediateDuration,
                                    [this] { HapticManager::LightImpact(_moneyDisappearDuration, false); });
    _callback = std::move(callback);
    Helpers::Utils::InvokeWithDelay(*this, _totalDuration, [this] {
        Engine::Action done = std::move(_callback);
        _callback = {};
        if (done)
            done();
        GetGameObject().SetActive(false);
    });
}

} // namespace Game::UI
