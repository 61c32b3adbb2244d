/*
 * Lets a group fade or disable everything below it, combining nested groups on the way up the
 * hierarchy.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/UISystem.h>
#include <utility>

namespace Engine::UI {

void CanvasGroup::SetAlpha(float a) {
    a = a < 0.f ? 0.f : (a > 1.f ? 1.f : a);
    if (a == _alpha)
        return;
    _alpha = a;
    if (_ui)
        _ui->MarkDrawListStale();
}

// Reports a change of the public field once: the exchange stores the current value, so the next
// call returns false until it changes again.
bool CanvasGroup::TakeDrawChange() {
    return std::exchange(_drawnIgnoreParentGroups, IgnoreParentGroups) != IgnoreParentGroups;
}

void CanvasGroup::Awake() {
    _ui = &UISystem::Of(GetWorld());
}
void CanvasGroup::OnEnable() {
    _drawnIgnoreParentGroups = IgnoreParentGroups;
    _ui->Register(*this);
}
void CanvasGroup::OnDisable() {
    _ui->Unregister(*this);
}

GroupState GroupStateOf(const GameObject& object) {
    GroupState s;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* g = t->GetGameObject().GetComponent<CanvasGroup>();
        if (!g || !g->Enabled())
            continue;
        s.alpha *= g->GetAlpha();
        s.interactable = s.interactable && g->Interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->BlocksRaycasts;
        // The break comes after this group's own values are applied, so only the groups above it
        // are ignored.
        if (g->IgnoreParentGroups)
            break;
    }
    return s;
}

} // namespace Engine::UI
