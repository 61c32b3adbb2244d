#include <Engine/Core/GameObject.h>
#include <Engine/UI/Mask.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/RectTransformUtility.h>

namespace Engine::UI {

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const {
    const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    return !rect || RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}

} // namespace Engine::UI
