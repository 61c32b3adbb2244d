#pragma once
// Alpha and hit settings for every element below it (groups multiply).

#include <Engine/Core/Component.h>

namespace Engine::UI {

class CanvasGroup final : public Component {
public:
    float GetAlpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a < 0.f ? 0.f : (a > 1.f ? 1.f : a); }
    bool Interactable = true;   // false: the elements below take no pointer events
    bool BlocksRaycasts = true; // false: hits pass through the elements below
    bool IgnoreParentGroups = false;

private:
    float _alpha = 1.f;
};

// Product of the alphas of the groups above (and on) `object`, and whether hits may land there.
struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const class GameObject& object);

} // namespace Engine::UI

namespace Engine {
using UI::GroupStateOf;
}
