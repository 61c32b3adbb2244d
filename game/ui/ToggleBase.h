#pragma once
// ToggleBase: an on/off switch beside a ButtonBase. A tap flips it, reports
// the new state and slides the knob to the on or off mark over 0.2 s,
// tinting it (and the icon) with the active or disabled colour. Unscaled time.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/Object.h>
#include <Engine/Tween/Tween.h>
#include <functional>

namespace Engine {
class Transform;
namespace UI {
class Image;
}
} // namespace Engine

namespace Game::UI {

class ToggleBase : public Engine::Component {
public:
    struct Parts {
        Engine::Transform* onTransform = nullptr;     // where the knob sits when on
        Engine::Transform* offTransform = nullptr;    // ... and when off
        Engine::UI::Image* toggleObject = nullptr;    // the knob
        Engine::UI::Image* toggleTypeImage = nullptr; // an icon tinted with the knob; may be absent
        Engine::Color activeColor = Engine::Color::Hex(0x4CD964);
        Engine::Color disableColor = Engine::Color::Hex(0xB0B0B0);
    };
    // Scene set-up.
    void Setup(const Parts& parts);

    bool State() const { return _state; }
    // Called with the new state when it is set with invokeEvent.
    std::function<void(bool)> OnStateChanged;

    // Stores the state, reports it when `invokeEvent`, and animates the look over
    // time × 0.2 seconds (0: at once).
    void SetState(bool state, float time, bool invokeEvent);
    bool IsAnimating() const { return _sequence.IsActive(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Transform> _onTransform;
    Engine::Ref<Engine::Transform> _offTransform;
    Engine::Ref<Engine::UI::Image> _toggleObject;
    Engine::Ref<Engine::UI::Image> _toggleTypeImage;
    bool _state = false;
    Engine::Color _activeColor = Engine::Color::Hex(0x4CD964);
    Engine::Color _disableColor = Engine::Color::Hex(0xB0B0B0);
    Engine::Tween _sequence;
};

} // namespace Game::UI
