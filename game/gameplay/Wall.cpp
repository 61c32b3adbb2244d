/*
 * Shows or hides a wall together with the objects attached to it. Both variants of SetRenderer
 * record the state in _shown and switch the attached objects first; they differ in what they then
 * do to the wall itself.
 */
#include "gameplay/Wall.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Render/MeshRenderer.h>

namespace Game::Components {

void Wall::SetUp(Engine::Render::MeshRenderer* renderer, bool deactivateSceneObject,
                 Engine::GameObject* sceneObject) {
    _renderer = renderer;
    _deactivateSceneObject = deactivateSceneObject;
    _sceneObject = sceneObject;
}

void Wall::Awake() {
    // Keeps a renderer that SetUp has already supplied.
    if (!_renderer)
        _renderer = GetGameObject().GetComponent<Engine::Render::MeshRenderer>();
}

void Wall::ShowAttached(bool active) {
    for (auto& ref : _attached)
        if (Engine::GameObject* go = ref.Get())
            go->SetActive(active);
}

void Wall::SetRenderer(bool active) {
    _shown = active;
    ShowAttached(active);
    // In this mode the renderer is left alone, even if the scene object is gone.
    if (_deactivateSceneObject) {
        if (Engine::GameObject* go = _sceneObject.Get())
            go->SetActive(active);
    } else if (Engine::Render::MeshRenderer* r = _renderer.Get()) {
        r->SetEnabled(active);
    }
}

void TransparentWall::SetRenderer(bool active) {
    _shown = active;
    // The wall only fades, but what stands against it would still block the view.
    ShowAttached(active);
    // The renderer stays enabled, and _deactivateSceneObject plays no part here.
    if (Engine::Render::MeshRenderer* r = _renderer.Get())
        r->SetSharedMaterial(active ? _materialOpaque : _materialTrans);
}

} // namespace Game::Components
