#pragma once
// Alpha and hit settings for every element below it (groups multiply).

#include <Engine/Core/Component.h>

namespace Engine::UI {

class UISystem;

class CanvasGroup final : public Component {
public:
    float GetAlpha() const { return _alpha; }
    void SetAlpha(float a);
    bool Interactable = true;   // false: the elements below take no pointer events
    bool BlocksRaycasts = true; // false: hits pass through the elements below
    bool IgnoreParentGroups = false;

    // Whether IgnoreParentGroups changed since the last call (the draw list depends on it).
    bool TakeDrawChange();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _alpha = 1.f;
    bool _drawnIgnoreParentGroups = false;
    UISystem* _ui = nullptr; // set on Awake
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
