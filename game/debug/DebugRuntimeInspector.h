#pragma once
// The runtime inspector: a panel that lists every loaded scene's objects (the
// game scene and the objects that survive scene loads) as a tree, with their
// active flags and their components by type name. The selected object's
// transform can be edited, its active flag switched, and its components'
// public values read (InspectorValues.h says which types show which values).
//
// One instance: a second one made while one lives destroys its own object.
// The instance survives scene loads; closing it (the panel's close button,
// Close, or the console's "Hide") deactivates its object, and "Show"
// activates it again.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <cstdint>

namespace Engine {
class GameObject;
class Scene;
} // namespace Engine

namespace Game::Debug {

class DebugRuntimeInspector : public Engine::Component {
public:
    ~DebugRuntimeInspector() override;
    static DebugRuntimeInspector* Instance;
    // The inspector object of the debug console: made inactive, named "RuntimeInspector".
    static DebugRuntimeInspector& Create();
    // Activates or deactivates the instance's object (nothing when there is none).
    static void SetShown(bool shown);

    void Close();
    void Select(Engine::GameObject* object) { _selected = object; }
    Engine::GameObject* Selected() const { return _selected.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnGui();
    void SceneTree(const char* label, Engine::Scene& scene);
    void ObjectNode(Engine::GameObject& object);
    void Details(Engine::GameObject& object);

    Engine::Ref<Engine::GameObject> _selected;
    std::uint32_t _panel = 0;
    bool _duplicate = false;
};

} // namespace Game::Debug
