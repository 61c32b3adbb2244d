#pragma once
// Base of the components that place the children of their element (vertical
// list, grid). The UI system's layout pass calls Apply when the element, its
// children or the group's settings changed; the settings are plain fields, so
// the pass asks each enabled group whether they differ from the last Apply.

#include <Engine/Core/Component.h>

namespace Engine::UI {

class UISystem;

class LayoutGroup : public Component {
public:
    // Places the children now.
    virtual void Apply() = 0;
    // Whether a setting differs from the one the last Apply used.
    virtual bool SettingsChanged() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine::UI
