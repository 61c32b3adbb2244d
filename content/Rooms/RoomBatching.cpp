/*
 * Merges a finished room's still renderers into batches: one pass for geometry marked as static,
 * then one per wall for its body and whatever is attached to it. Both passes discard renderers
 * that can move before handing the rest to the engine's Combine. A wall's batch is attached to
 * that wall in turn, so it must run after props have been attached.
 */
#include "Rooms/RoomBatching.h"

#include "gameplay/Room.h"
#include "gameplay/Wall.h"

#include <Engine/Animation/Animator.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/Render/StaticBatching.h>
#include <algorithm>

namespace Content::Rooms {

namespace {

using Engine::Render::MeshRenderer;
namespace Batching = Engine::Render::StaticBatching;

// Moved by physics or by an animation: on the renderer's object or above it, up to `top`.
bool Moves(const MeshRenderer& r, const Engine::Transform& top) {
    // `top` itself is checked before the walk stops, so a Rigidbody or Animator on the room's root
    // would keep everything out of the batches.
    for (const Engine::Transform* t = &r.GetTransform(); t; t = t->Parent()) {
        const Engine::GameObject& go = t->GetGameObject();
        if (go.GetComponent<Engine::Rigidbody>() || go.GetComponent<Engine::Animator>())
            return true;
        if (t == &top)
            break;
    }
    return false;
}

// Takes the list by value because it erases from it; the caller's `out` is only appended to.
void AddStill(std::vector<MeshRenderer*> found, const Engine::Transform& top,
              std::vector<MeshRenderer*>& out) {
    std::erase_if(found, [&](const MeshRenderer* r) { return Moves(*r, top); });
    out.insert(out.end(), found.begin(), found.end());
}

void AddStillUnder(Engine::GameObject& object, const Engine::Transform& top,
                   std::vector<MeshRenderer*>& out) {
    std::vector<MeshRenderer*> found = object.GetComponentsInChildren<MeshRenderer>();
    // Drops renderers the engine cannot merge; the survivors still have to pass the movement test.
    std::erase_if(found, [](const MeshRenderer* r) { return !Batching::CanMerge(*r); });
    AddStill(std::move(found), top, out);
}

} // namespace

void BatchStaticGeometry(Game::Level::Room& room) {
    Engine::GameObject& root = room.GetGameObject();
    std::vector<MeshRenderer*> still;
    AddStill(Batching::CollectMarked(root), root.GetTransform(), still);
    Batching::Combine(still, root);

    for (Game::Components::Wall* wall : root.GetComponentsInChildren<Game::Components::Wall>()) {
        std::vector<MeshRenderer*> parts;
        // A see-through wall swaps its body's material: the body keeps its own renderer.
        Engine::GameObject* body = wall->HiddenObject();
        // Props attached to a see-through wall are still merged below; just its body is left out.
        if (body && !dynamic_cast<Game::Components::TransparentWall*>(wall))
            AddStillUnder(*body, root.GetTransform(), parts);
        for (const auto& attached : wall->Attached())
            if (Engine::GameObject* go = attached.Get())
                AddStillUnder(*go, root.GetTransform(), parts);
        // With nothing to merge there may be no batch object, hence the test before attaching it.
        const Engine::Render::StaticBatch batch = Batching::Combine(parts, wall->GetGameObject());
        // Hidden and shown with the wall, as the parts it stands for were.
        if (batch.object)
            wall->AddAttached(*batch.object);
    }
}

} // namespace Content::Rooms
