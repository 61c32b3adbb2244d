// A built room's static geometry merged per material: items and what moves keep
// their own renderers, merged parts keep their colliders, and what hides with a
// wall still hides with it.

#include "Rooms/RoomBuilder.h"
#include "foundation/EnumNames.h"
#include "gameplay/GameConstants.h"
#include "gameplay/Room.h"
#include "gameplay/StealItem.h"
#include "gameplay/Wall.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Physics/Colliders.h>
#include <Engine/Render/MeshRenderer.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

using Engine::GameObject;
using Engine::Render::MeshRenderer;
using Game::Components::Wall;

// Returns disabled renderers as well as enabled ones, which both tests rely on: a merged part
// shows up here as a renderer that is switched off.
std::vector<MeshRenderer*> RenderersUnder(const GameObject& go) {
    return go.GetComponentsInChildren<MeshRenderer>(true);
}

// Searches up through the parents, so a renderer on a nested piece of an item's model counts as
// the item's.
bool UnderAnItem(const MeshRenderer& r) {
    return r.GetGameObject().GetComponentInParent<Game::Components::StealItem>() != nullptr;
}

TEST(RoomBatching, ShippedRoomsMergeTheirStaticPartsAndLeaveItemsAlone) {
    Engine::World world;
    Game::GameConstants::Initialize();
    const auto templates = Content::Rooms::LoadRoomTemplates();
    EXPECT_EQ(templates.size(), 7u);
    for (const auto& roomTemplate : templates) {
        SCOPED_TRACE(Helpers::Utils::EnumToString(roomTemplate->Type));
        Game::Level::Room& room = roomTemplate->Build(nullptr);
        int merged = 0, batches = 0, items = 0; // draws: sub-meshes of merged renderers, batch renderers
        // Keyed by batch object and material together: a wall's batch and the room's batch may
        // share a material, but two renderers of one batch object may not.
        std::set<std::pair<const GameObject*, const Engine::Render::Material*>> batchMaterials;
        for (MeshRenderer* r : RenderersUnder(room.GetGameObject())) {
            // Batches are recognised by name before the item test, so a batch that ended up inside
            // an item fails here instead of being counted as an item. Enabled renderers that are
            // neither batch nor item fall through all three branches uncounted, since they were
            // left out of the merge.
            if (r->GetGameObject().Name() == "StaticBatch") {
                ++batches;
                EXPECT_TRUE(r->Enabled());
                EXPECT_FALSE(UnderAnItem(*r));
                EXPECT_TRUE(batchMaterials.insert({&r->GetGameObject(), r->SharedMaterial().get()}).second)
                    << "one mesh per material in a batch";
            } else if (UnderAnItem(*r)) {
                ++items;
                EXPECT_TRUE(r->Enabled()) << r->GetGameObject().Name() << ": items are stolen and animated";
            } else if (!r->Enabled()) {
                // Each sub-mesh is a draw of its own, so a merged renderer with three sub-meshes
                // adds three to the draws saved.
                merged += static_cast<int>(r->GetMesh()->SubMeshCount());
            }
        }
        EXPECT_GT(items, 0);
        // Asks for more than 1.3 merged draws per batch, in whole numbers: 10 batches give a limit
        // of 13, so at least 14 draws must have been merged. A room that merged nothing fails too,
        // because 0 is not greater than 0.
        EXPECT_GT(merged, batches * 13 / 10) << "draws of the static parts before and after";
        // What was merged still blocks: every collider of the room stays enabled on an active object.
        for (const Engine::Collider* c : room.GetGameObject().GetComponentsInChildren<Engine::Collider>(true))
            if (!c->GetGameObject().GetComponentInParent<Game::Components::StealItem>()) {
                EXPECT_TRUE(c->IsActiveAndEnabled()) << c->GetGameObject().Name();
            }
    }
}

// A 10 x 10 m room: a plain wall north with a shelf against it, a see-through one
// south with a poster on it, and a desk out in the room.
constexpr const char* TwoWallRoom = R"({
  "type": "Classroom", "size": [10, 10],
  "walls": [{"name": "North", "from": [-5, 5], "to": [5, 5]},
            {"name": "South", "from": [5, -5], "to": [-5, -5], "transparent": true}],
  "player_start": {"position": [0, 0, 0]},
  "props": [{"kind": "Bookshelf", "position": [2, 0, 4.74], "yaw": 180},
            {"kind": "Poster", "position": [-2, 0, -4.9], "yaw": 0, "obstacle": false},
            {"kind": "StudentDesk", "position": [0, 0, 1], "yaw": 0}],
  "items": []})";

// Hides one wall at a time and watches three batches: its own, the other wall's and the room's.
// Each merged part must be drawn by the batch whose visibility it shares, or a shelf would stay in
// view after its wall had gone.
TEST(RoomBatching, WhatHidesWithAWallIsMergedIntoABatchThatHidesWithIt) {
    Engine::World world;
    Game::GameConstants::Initialize();
    std::string error;
    const auto layout = Game::Level::ReadRoomLayout(TwoWallRoom, "two walls", error);
    ASSERT_TRUE(layout) << error;
    Game::Level::Room& room = Content::Rooms::BuildRoom(*layout, nullptr);
    Engine::Transform& root = room.GetTransform();

    Engine::Transform* roomBatch = root.Find("StaticBatch");
    ASSERT_NE(roomBatch, nullptr) << "floor and desk";
    for (const char* part : {"Floor", "Prop_StudentDesk"})
        for (const MeshRenderer* r : RenderersUnder(root.Find(part)->GetGameObject())) {
            EXPECT_FALSE(r->Enabled()) << part << " is drawn by the room's batch";
        }

    // The batches of the walls are looked up by path beneath their wall, while the room's batch is
    // a direct child of the root. All three have the same object name, so only the place in the
    // tree tells them apart.
    Wall* north = root.Find("Wall_North")->GetGameObject().GetComponent<Wall>();
    Wall* south = root.Find("Wall_South")->GetGameObject().GetComponent<Wall>();
    Engine::Transform* northBatch = root.Find("Wall_North/StaticBatch");
    Engine::Transform* southBatch = root.Find("Wall_South/StaticBatch");
    ASSERT_NE(northBatch, nullptr) << "the wall and its shelf";
    ASSERT_NE(southBatch, nullptr) << "the poster on the see-through wall";
    for (const char* part : {"Wall_North", "Prop_Bookshelf", "Prop_Poster"})
        for (const MeshRenderer* r : RenderersUnder(root.Find(part)->GetGameObject()))
            if (r->GetGameObject().Name() != "StaticBatch") {
                // The wall's own batch is among the renderers found under Wall_North and must be
                // enabled, hence the name filter. Wall_South is absent from the list because part
                // of it stays unmerged.
                EXPECT_FALSE(r->Enabled()) << part << " is drawn by its wall's batch";
            }
    // The see-through wall swaps its body's material: the body keeps its own renderer.
    const auto southParts = RenderersUnder(root.Find("Wall_South")->GetGameObject());
    // The batch is excluded by name here, otherwise the poster's enabled batch would satisfy the
    // check on its own.
    EXPECT_TRUE(std::any_of(southParts.begin(), southParts.end(), [](const MeshRenderer* r) {
        return r->Enabled() && r->GetGameObject().Name() != "StaticBatch";
    }));

    struct Case {
        Wall* wall;
        Engine::Transform* batch;
        Engine::Transform* other;
    };
    // Both walls are tried against each other, so a mix-up of the two batches shows whichever way
    // round it happens.
    for (const Case& c : {Case{north, northBatch, southBatch}, Case{south, southBatch, northBatch}}) {
        SCOPED_TRACE(c.wall->GetGameObject().Name());
        c.wall->SetRenderer(false);
        EXPECT_FALSE(c.batch->GetGameObject().ActiveInHierarchy());
        EXPECT_TRUE(c.other->GetGameObject().ActiveInHierarchy());
        EXPECT_TRUE(roomBatch->GetGameObject().ActiveInHierarchy());
        // Showing the wall again is checked in its own right and also restores the scene, because
        // the next case expects the other wall's batch to be active.
        c.wall->SetRenderer(true);
        EXPECT_TRUE(c.batch->GetGameObject().ActiveInHierarchy());
    }
}

} // namespace
