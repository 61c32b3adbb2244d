// Room props and the bag: each prop builds with renderers and reports the box
// its obstacle collider needs, standing on the floor or flat on its wall; walls
// and floors take their size; an unknown name is reported; the bag's mouth.

#include "Models/Models.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <Engine/Render/MeshRenderer.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Engine;
namespace Models = Content::Models;

namespace {

bool OnWall(std::string_view kind) {
    return kind == "Blackboard" || kind == "Window" || kind == "Door" || kind == "Poster" ||
           kind == "NoticeBoard" || kind == "Certificate";
}
// Fixed to the wall above the floor, standing out into the room.
bool HungOnWall(std::string_view kind) {
    return kind == "Urinal" || kind == "BasketballHoop";
}
// Painted or laid on the floor: as large as a court, barely any height.
bool FlatOnFloor(std::string_view kind) {
    return kind == "Rug" || kind == "CourtLines" || kind == "ParkingBays" || kind == "Sidewalk" ||
           kind == "Crossing";
}

class Props : public ::testing::Test {
protected:
    World world;
    GameObject& room = world.CreateGameObject("Room");
};

// Copies share a prop's mesh while one of them lives; once the last is gone (a
// room left, a probe measured and removed) the mesh is freed, and a later copy builds it anew.
TEST_F(Props, AMeshIsSharedWhileUsedAndFreedWithItsLastCopy) {
    const Models::PropModel first = Models::BuildProp("Bookshelf", room.GetTransform());
    const Models::PropModel second = Models::BuildProp("Bookshelf", room.GetTransform());
    ASSERT_FALSE(first.renderers.empty());
    std::weak_ptr<Render::Mesh> watched = first.renderers[0]->GetMesh();
    EXPECT_EQ(second.renderers[0]->GetMesh(), watched.lock());
    const std::size_t vertices = watched.lock()->vertices.size();
    world.DestroyImmediate(*first.root);
    EXPECT_FALSE(watched.expired()) << "the second copy still holds it";
    world.DestroyImmediate(*second.root);
    EXPECT_TRUE(watched.expired()) << "nothing draws it any more";
    const Models::PropModel later = Models::BuildProp("Bookshelf", room.GetTransform());
    ASSERT_NE(later.renderers[0]->GetMesh(), nullptr);
    EXPECT_EQ(later.renderers[0]->GetMesh()->vertices.size(), vertices) << "the same shape, built again";
}

TEST_F(Props, EveryKindBuildsAndReportsItsBox) {
    const auto kinds = Models::PropKinds();
    for (const char* expected :
         {"StudentDesk",    "StudentChair", "TeacherDesk",   "Bookshelf",    "Blackboard",    "Window",
          "Door",           "Floor",        "Wall",          "CeilingLight", "Plant",         "WasteBin",
          "Poster",         "ToiletStall",  "SinkCounter",   "Urinal",       "Lockers",       "Bench",
          "NoticeBoard",    "ShowerBay",    "PrincipalDesk", "Armchair",     "FilingCabinet", "WallBars",
          "BasketballHoop", "GymMat",       "Car",           "BusStop",      "ParkingBays"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), expected), kinds.end()) << expected;
    for (std::string_view kind : kinds) {
        SCOPED_TRACE(std::string(kind));
        ScopedLogCapture log;
        Models::PropModel p = Models::BuildProp(kind, room.GetTransform());
        EXPECT_TRUE(log.Lines().empty());
        ASSERT_NE(p.root, nullptr);
        EXPECT_EQ(p.root->GetTransform().Parent(), &room.GetTransform());
        ASSERT_FALSE(p.renderers.empty());
        EXPECT_EQ(p.renderers, p.root->GetComponentsInChildren<Render::MeshRenderer>(true));
        for (const auto* r : p.renderers) {
            ASSERT_TRUE(r->GetMesh());
            EXPECT_GT(r->GetMesh()->TriangleCount(), 0u);
            EXPECT_GE(r->SharedMaterials().size(), r->GetMesh()->SubMeshCount());
        }
        const Vector3 lo = p.center - p.size * 0.5f, hi = p.center + p.size * 0.5f;
        if (FlatOnFloor(kind)) {
            EXPECT_NEAR(lo.y, 0.f, 0.003f) << "lies on the floor";
            EXPECT_LT(hi.y, 0.03f) << "flat, nothing to trip over";
            EXPECT_GT(std::min(p.size.x, p.size.z), 1.f);
            continue;
        }
        EXPECT_GT(std::min({p.size.x, p.size.y, p.size.z}), 0.005f);
        EXPECT_LT(std::max({p.size.x, p.size.y, p.size.z}), 5.f);
        if (HungOnWall(kind)) {
            EXPECT_NEAR(lo.z, 0.f, 0.005f) << "fixed to the wall";
            EXPECT_GT(lo.y, 0.3f) << "clear of the floor";
        } else if (OnWall(kind)) {
            EXPECT_NEAR(lo.z, 0.f, 0.005f) << "flat on the wall, standing into the room";
            EXPECT_LT(hi.z, 0.2f);
            EXPECT_GE(lo.y, -0.001f);
        } else if (kind == "CeilingLight") {
            EXPECT_NEAR(hi.y, 0.f, 0.001f) << "hangs down from its origin";
        } else if (kind == "Floor") {
            EXPECT_NEAR(hi.y, 0.f, 0.001f) << "its top is the floor";
        } else {
            EXPECT_NEAR(lo.y, 0.f, 0.003f) << "stands on the floor";
        }
    }
}

TEST_F(Props, FurnitureHasClassroomSizes) {
    // Name, axis and range in metres.
    const struct {
        const char* kind;
        int axis;
        float lo, hi;
    } cases[] = {{"StudentDesk", 1, 0.65f, 0.8f}, {"StudentChair", 1, 0.75f, 0.9f},
                 {"TeacherDesk", 0, 1.2f, 1.6f},  {"Bookshelf", 1, 1.4f, 1.9f},
                 {"Door", 1, 2.0f, 2.3f},         {"Blackboard", 0, 2.f, 3.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const Models::PropModel p = Models::BuildProp(c.kind, room.GetTransform());
        EXPECT_GE(p.size[c.axis], c.lo);
        EXPECT_LE(p.size[c.axis], c.hi);
    }
}

TEST_F(Props, WallsAndFloorsTakeTheirSize) {
    const Models::PropModel wall = Models::BuildWall(room.GetTransform(), {5.f, 3.f, 0.25f});
    EXPECT_NEAR(wall.size.x, 5.f, 1e-4f);
    EXPECT_NEAR(wall.size.y, 3.f, 1e-4f);
    EXPECT_NEAR(wall.center.y, 1.5f, 1e-4f);
    // The body lies behind the origin; only the trim stands a little into the room.
    EXPECT_NEAR(wall.center.z - wall.size.z * 0.5f, -0.25f, 1e-4f);
    EXPECT_LT(wall.center.z + wall.size.z * 0.5f, 0.03f);
    ASSERT_GE(wall.renderers.size(), 2u);
    EXPECT_EQ(&wall.renderers[0]->GetGameObject(), wall.root) << "the body is the wall object's own renderer";
    EXPECT_EQ(wall.renderers[0]->SharedMaterials().size(), 1u);
    EXPECT_NE(wall.root->GetTransform().Find("Trim"), nullptr);

    const Models::PropModel floor = Models::BuildFloor(room.GetTransform(), {6.f, 4.5f});
    EXPECT_NEAR(floor.size.x, 6.f, 1e-4f);
    EXPECT_NEAR(floor.size.z, 4.5f, 1e-4f);
    EXPECT_NEAR(floor.center.y + floor.size.y * 0.5f, 0.f, 1e-4f);
}

TEST_F(Props, BadNamesAndSizesAreReportedAndStillBuild) {
    {
        ScopedLogCapture log;
        const Models::PropModel p = Models::BuildProp("Piano", room.GetTransform());
        ASSERT_NE(p.root, nullptr);
        EXPECT_FALSE(p.renderers.empty());
        EXPECT_TRUE(log.Contains("no prop named \"Piano\""));
        EXPECT_TRUE(log.Contains("StudentDesk")) << "the message lists the known props";
    }
    {
        ScopedLogCapture log;
        const Models::PropModel wall = Models::BuildWall(room.GetTransform(), {-1.f, 3.f, 0.2f});
        EXPECT_GT(wall.size.x, 0.f);
        EXPECT_TRUE(log.Contains("a wall needs a positive size"));
    }
}

TEST(Bag, ItsOpeningIsAtTheMouth) {
    World world;
    GameObject& stage = world.CreateGameObject("Stage");
    const Models::BagModel bag = Models::BuildBag(stage.GetTransform());
    ASSERT_NE(bag.root, nullptr);
    ASSERT_NE(bag.opening, nullptr);
    EXPECT_TRUE(bag.opening->IsChildOf(bag.root->GetTransform()));
    const auto renderers = bag.root->GetComponentsInChildren<Render::MeshRenderer>(true);
    ASSERT_FALSE(renderers.empty());
    float top = -1.f, width = 0.f;
    for (const auto* r : renderers) {
        const auto [lo, hi] = r->GetMesh()->Bounds();
        top = std::max(top, hi.y);
        width = std::max(width, hi.x - lo.x);
    }
    const Vector3 mouth = bag.opening->LocalPosition();
    EXPECT_NEAR(mouth.x, 0.f, 1e-4f);
    EXPECT_NEAR(mouth.z, 0.f, 1e-4f);
    EXPECT_GT(mouth.y, 0.5f);
    EXPECT_LE(mouth.y, top + 1e-3f);
    EXPECT_GT(mouth.y, top - 0.06f) << "the opening is at the top of the sack";
    EXPECT_GT(bag.openingRadius, 0.12f) << "wide enough for a globe's ball";
    EXPECT_LT(bag.openingRadius, width * 0.5f);
}

} // namespace
