#include <Engine/Core/GameObject.h>
#include <Engine/UI/LayoutGroup.h>
#include <Engine/UI/UISystem.h>

namespace Engine::UI {

void LayoutGroup::OnEnable() {
    UISystem::Of(GetWorld()).Register(*this);
}

void LayoutGroup::OnDisable() {
    // Disabled, the group leaves its children where they are.
    UISystem::Of(GetWorld()).Unregister(*this);
}

} // namespace Engine::UI
