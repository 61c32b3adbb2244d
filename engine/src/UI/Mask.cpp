/*
 * Limits raycasts to the mask's rectangle, letting all points through if there is none, and is
 * registered with the UI system while enabled.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/UI/Mask.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/RectTransformUtility.h>
#include <Engine/UI/UISystem.h>
#include <utility>

namespace Engine::UI {

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const {
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    return !rect || RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}

// Stores the current value as it compares, so a change is reported once. OnEnable sets the same
// baseline.
bool Mask::TakeDrawChange() {
    return std::exchange(_drawnShowMaskGraphic, ShowMaskGraphic) != ShowMaskGraphic;
}

void Mask::OnEnable() {
    _drawnShowMaskGraphic = ShowMaskGraphic;
    UISystem::Of(GetWorld()).Register(*this);
}

void Mask::OnDisable() {
    UISystem::Of(GetWorld()).Unregister(*this);
}

} // namespace Engine::UI
