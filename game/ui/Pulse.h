#pragma once
// Makes its object breathe while it is shown: the scale swells to `scale` and
// back, over `period` seconds, for as long as the object is active (the tap
// prompt of scripted steals). Starts from the resting scale on every showing.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <Engine/Tween/Tween.h>

namespace Game::UI {

class Pulse final : public Engine::Component {
public:
    void SetUp(float scale, float period) {
        _scale = scale;
        _period = period;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _scale = 1.12f; // the largest scale, times the resting one
    float _period = 0.6f; // seconds of one swell and return
    Engine::Tween _tween;
};

} // namespace Game::UI
