#include <Engine/Core/GameObject.h>
#include <Engine/UI/CanvasGroup.h>

namespace Engine::UI {

GroupState GroupStateOf(const GameObject& object) {
    GroupState s;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* g = t->GetGameObject().GetComponent<CanvasGroup>();
        if (!g || !g->Enabled())
            continue;
        s.alpha *= g->GetAlpha();
        s.interactable = s.interactable && g->Interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->BlocksRaycasts;
        if (g->IgnoreParentGroups)
            break;
    }
    return s;
}

} // namespace Engine::UI
