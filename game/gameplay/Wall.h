#pragma once
// A room wall that may come between the camera and the hand; the camera
// controller hides it while it is in the way. What hangs on the wall or stands
// against it (a blackboard, a door, a shelf) hides with it, or it would fill
// the view where the wall was.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Render/Material.h>
#include <vector>

namespace Engine::Render {
class MeshRenderer;
}

namespace Game::Components {

class Wall : public Engine::Component {
public:
    // Scene set-up: with `deactivateSceneObject`, hiding switches `sceneObject`
    // off instead of the renderer. `renderer` null: the one on the wall's object.
    void SetUp(Engine::Render::MeshRenderer* renderer, bool deactivateSceneObject = false,
               Engine::GameObject* sceneObject = nullptr);
    // Shows (true) or hides (false) the wall.
    virtual void SetRenderer(bool active);
    bool IsShown() const { return _shown; }
    // Objects that belong to the wall: deactivated while it is hidden.
    void AddAttached(Engine::GameObject& object) { _attached.emplace_back(&object); }
    const std::vector<Engine::Ref<Engine::GameObject>>& Attached() const { return _attached; }
    // The object hiding switches off, or null when hiding only disables the renderer.
    Engine::GameObject* HiddenObject() const { return _deactivateSceneObject ? _sceneObject.Get() : nullptr; }

protected:
    void Awake() override;

    Engine::Ref<Engine::Render::MeshRenderer> _renderer;
    bool _deactivateSceneObject = false;
    Engine::Ref<Engine::GameObject> _sceneObject;
    std::vector<Engine::Ref<Engine::GameObject>> _attached;
    bool _shown = true;

    void ShowAttached(bool active);
};

// A wall that turns see-through instead of vanishing.
class TransparentWall : public Wall {
public:
    void SetMaterials(Engine::Render::MaterialPtr opaque, Engine::Render::MaterialPtr transparent) {
        _materialOpaque = std::move(opaque);
        _materialTrans = std::move(transparent);
    }
    void SetRenderer(bool active) override;

private:
    Engine::Render::MaterialPtr _materialOpaque;
    Engine::Render::MaterialPtr _materialTrans;
};

} // namespace Game::Components
