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

// The faces of `meshes` that look along `axis` (+Y: up, +Z: a wall's room side), flattened
// onto the plane across it, and how many points along lines over that plane none covers.
// A line runs along one flat coordinate (`along` 0 or 1) at `at` on the other, over
// [-half, half] (or [lo, hi]). Lines pick out the faces that reach them first.
class Coverage {
public:
    struct Face {
        Vector2 a, b, c;
        float height; // along the axis
    };
    Coverage(const std::vector<const Render::Mesh*>& meshes, int axis) {
        auto flat = [&](Vector3 p) { return axis == 1 ? Vector2(p.x, p.z) : Vector2(p.x, p.y); };
        for (const Render::Mesh* mesh : meshes)
            for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
                const Render::Vertex& a = mesh->vertices[mesh->indices[i]];
                if (a.normal[axis] > 0.5f)
                    faces.push_back({flat(a.position), flat(mesh->vertices[mesh->indices[i + 1]].position),
                                     flat(mesh->vertices[mesh->indices[i + 2]].position), a.position[axis]});
            }
    }
    int Uncovered(int along, float at, float lo, float hi) const {
        std::vector<Face> near;
        for (const Face& f : faces) {
            const int o = 1 - along;
            if (std::min({f.a[o], f.b[o], f.c[o]}) <= at && at <= std::max({f.a[o], f.b[o], f.c[o]}))
                near.push_back(f);
        }
        int uncovered = 0;
        for (float t = lo; t <= hi; t += 0.0017f) {
            const Vector2 p = along == 0 ? Vector2(t, at) : Vector2(at, t);
            uncovered += std::none_of(near.begin(), near.end(), [&](const Face& f) { return Inside(f, p); });
        }
        return uncovered;
    }
    std::vector<Face> faces;

private:
    static bool Inside(const Face& f, Vector2 p) {
        auto side = [](Vector2 o, Vector2 e, Vector2 q) {
            return (e.x - o.x) * (q.y - o.y) - (e.y - o.y) * (q.x - o.x);
        };
        const float s0 = side(f.a, f.b, p), s1 = side(f.b, f.c, p), s2 = side(f.c, f.a, p);
        return (s0 >= 0.f && s1 >= 0.f && s2 >= 0.f) || (s0 <= 0.f && s1 <= 0.f && s2 <= 0.f);
    }
};

std::vector<const Render::Mesh*> MeshesOf(const Models::PropModel& model) {
    std::vector<const Render::Mesh*> meshes;
    for (const Render::MeshRenderer* r : model.root->GetComponentsInChildren<Render::MeshRenderer>(true))
        meshes.push_back(r->GetMesh().get());
    return meshes;
}

// Seen from above, every point of a floor meets its pattern or the darker layer in its
// gaps (within 1 mm of the top), never the body under them: the body's top is left out,
// so a point the pattern missed would show the sky. Sampled along lines across the
// boards' sides and ends and the tiles' edges, off the 0.2 m and 0.5 m grids.
TEST_F(Props, FloorsLeaveNothingUncoveredWithoutTheBodysTop) {
    struct Case {
        Models::FloorPattern pattern;
        Vector2 size;
    };
    for (const Case& c :
         {Case{Models::FloorPattern::Planks, {14.f, 18.f}}, Case{Models::FloorPattern::Planks, {5.3f, 7.1f}},
          Case{Models::FloorPattern::Checker, {9.f, 11.3f}},
          Case{Models::FloorPattern::Plain, {6.f, 4.5f}}}) {
        SCOPED_TRACE(testing::Message()
                     << "pattern " << static_cast<int>(c.pattern) << ", " << c.size.x << " x " << c.size.y);
        const Models::PropModel floor =
            Models::BuildFloor(room.GetTransform(), c.size, Color::Hex(0xE3B57A), c.pattern);
        const Coverage top(MeshesOf(floor), 1);
        for (const Coverage::Face& f : top.faces)
            EXPECT_GT(f.height, -0.0015f) << "a face looking up lies under the pattern";
        const float hx = c.size.x * 0.5f - 1e-4f, hz = c.size.y * 0.5f - 1e-4f;
        for (float z : {-hz, -1.37f, 0.61f, hz})
            EXPECT_EQ(top.Uncovered(0, z, -hx, hx), 0) << "along x at z " << z;
        for (float x : {-hx, -0.33f, 0.97f, hx})
            EXPECT_EQ(top.Uncovered(1, x, -hz, hz), 0) << "along z at x " << x;
        Destroy(*floor.root);
    }
}

// A tiled wall's room side: its body shows only above the tiles, and every point of the
// side, seen from the room, still meets the body, the tiles or the skirting.
TEST_F(Props, TiledWallsShowTheirBodyOnlyAboveTheTiles) {
    const Vector3 size{7.3f, 4.f, 0.2f};
    const Models::PropModel wall =
        Models::BuildWall(room.GetTransform(), size, Color::Hex(0xF4E7C8), Color::Hex(0x4F8FDB));
    const Coverage side(MeshesOf(wall), 2);
    for (const Coverage::Face& f : side.faces) {
        if (std::abs(f.height) < 1e-5f) { // the body's own
            EXPECT_GT(std::min({f.a.y, f.b.y, f.c.y}), 1.2f);
        }
    }
    const float hx = size.x * 0.5f - 1e-4f;
    for (float y : {0.001f, 0.5f, 1.23f, 1.27f, 1.31f, 2.9f, size.y - 1e-4f})
        EXPECT_EQ(side.Uncovered(0, y, -hx, hx), 0) << "along x at height " << y;
    for (float x : {-hx, 0.97f, hx})
        EXPECT_EQ(side.Uncovered(1, x, 1e-4f, size.y - 1e-4f), 0) << "up at x " << x;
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
