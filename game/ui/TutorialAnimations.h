#pragma once
// The tutorial overlay's own small animations, all on unscaled time:
//   TutorialRing  the ring under the finger: "one" plays one pulse (grows and
//                 fades in 0.4 s), "idle" pulses gently until the next trigger.
//   TutorialOrbit moves a child around its object's centre: the joystick's
//                 knob (radius and turn time of the joystick) or the finger
//                 that draws a circle.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <string>
#include <string_view>

namespace Engine::UI {
class Image;
class RectTransform;
} // namespace Engine::UI

namespace Game::Views {

class TutorialRing : public Engine::Component {
public:
    static constexpr float PulseSeconds = 0.4f;
    static constexpr float IdleCycleSeconds = 1.f;

    void SetUp(Engine::UI::Image& ring) { _ring = &ring; }
    // "one" or "idle"; other names are ignored.
    void SetTrigger(std::string_view trigger);
    const std::string& LastTrigger() const { return _trigger; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    Engine::UI::Image* _ring = nullptr;
    std::string _trigger;
    float _elapsed = 0.f;
};

class TutorialOrbit : public Engine::Component {
public:
    // `mover` goes round a circle of `radius` canvas units once every `turnSeconds`.
    void SetUp(Engine::UI::RectTransform& mover, float radius, float turnSeconds) {
        _mover = &mover;
        _radius = radius;
        _turnSeconds = turnSeconds;
    }
    float Angle() const { return _angle; } // radians, from the right, counter-clockwise

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    Engine::UI::RectTransform* _mover = nullptr;
    float _radius = 60.f, _turnSeconds = 1.6f, _angle = 0.f;
};

} // namespace Game::Views
