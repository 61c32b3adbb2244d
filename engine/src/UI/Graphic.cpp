#include <Engine/Core/GameObject.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/Graphic.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/RectTransformUtility.h>
#include <Engine/UI/UISystem.h>

namespace Engine::UI {

void Graphic::Awake() {
    if (!GetGameObject().GetComponent<RectTransform>())
        GetGameObject().AddComponent<RectTransform>();
}

// What is drawn changes: the draw list is made again.
void Graphic::OnEnable() {
    UISystem::Of(GetWorld()).MarkDrawListStale();
}
void Graphic::OnDisable() {
    UISystem::Of(GetWorld()).MarkDrawListStale();
}

RectTransform& Graphic::GetRectTransform() const {
    RectTransform* r = GetGameObject().GetComponent<RectTransform>();
    if (!r) // before Awake (an inactive object): add it now so callers always get one
        r = &GetGameObject().AddComponent<RectTransform>();
    return *r;
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

bool Graphic::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
    return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, camera);
}

} // namespace Engine::UI
