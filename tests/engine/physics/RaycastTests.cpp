/*
 * Casts rays at colliders placed at known positions and compares distance, point, normal and
 * collider with values worked out from the geometry. Most queries run without stepping the world
 * first, so they depend on a cast picking up objects, transforms and shapes as they stand at the
 * time of the call. The parameterised part reuses the same fixture to check where the surface of
 * each shape lies once its centre and scale are applied.
 */
#include "PhysicsTestSupport.h"

#include <Engine/Core/Log.h>
#include <cmath>

using namespace Engine;
using namespace PhysicsTest;

namespace {

class RaycastTest : public PhysicsFixture {
protected:
    const int wallLayer = Layers::NameToLayer("Wall");
    // Starts at x = 0 with unit length, so a hit's distance equals the x of the surface it meets.
    const Ray alongX{{0, 1, 0}, {1, 0, 0}};
};

TEST_F(RaycastTest, ThreeWallsOnTheRayYieldTheTwoNearestInOrder) {
    // Made far to near, so that the order of the result is the cast's, not the world's.
    BoxCollider& far = MakeBox("Far", {6, 1, 0}, {0.2f, 4, 4}, wallLayer);
    BoxCollider& middle = MakeBox("Middle", {4, 1, 0}, {0.2f, 4, 4}, wallLayer);
    BoxCollider& near = MakeBox("Near", {2, 1, 0}, {0.2f, 4, 4}, wallLayer);

    // Room for two of the three walls: the nearest two must be kept, not the first two found.
    RaycastHit hits[2];
    const int n = Physics::RaycastNonAlloc(alongX, hits, 10.f, LayerMask::Of(wallLayer));
    ASSERT_EQ(n, 2);
    EXPECT_EQ(hits[0].collider, &near);
    EXPECT_EQ(hits[1].collider, &middle);
    // The wall is centred at 2 and 0.2 thick, so its near face lies at 2 - 0.1 = 1.9.
    EXPECT_NEAR(hits[0].distance, 1.9f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 3.9f, 1e-3f);
    EXPECT_NEAR(hits[0].point.x, 1.9f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1.f, 1e-3f);

    RaycastHit all[4];
    // With room to spare the result is the number of hits, 3, not the size of the buffer.
    ASSERT_EQ(Physics::RaycastNonAlloc(alongX, all, 10.f, LayerMask::Of(wallLayer)), 3);
    EXPECT_EQ(all[2].collider, &far);
    EXPECT_EQ(Physics::RaycastNonAlloc(alongX, all, 3.f, LayerMask::Of(wallLayer)), 1)
        << "cut at the distance";
}

TEST_F(RaycastTest, OnlyTheMaskedLayersAndNoTriggersUnlessAsked) {
    MakeBox("Obstacle", {2, 1, 0}, {0.2f, 4, 4}, Layers::NameToLayer("Object"));
    BoxCollider& zone = MakeBox("Zone", {3, 1, 0}, {0.2f, 4, 4}, wallLayer);
    zone.SetTrigger(true);
    BoxCollider& wall = MakeBox("Wall", {4, 1, 0}, {0.2f, 4, 4}, wallLayer);
    RaycastHit hit;
    // The zone at x = 3 is nearer and on the same layer, but as a trigger it is passed over until
    // the next query asks for triggers. The obstacle at x = 2 is left out by the mask.
    ASSERT_TRUE(Physics::Raycast(alongX, hit, 10.f, LayerMask::Of(wallLayer)));
    EXPECT_EQ(hit.collider, &wall);
    ASSERT_TRUE(Physics::Raycast(alongX, hit, 10.f, LayerMask::Of(wallLayer), TriggerQuery::Collide));
    EXPECT_EQ(hit.collider, &zone);
    ASSERT_TRUE(Physics::Raycast(alongX, hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Obstacle");
}

TEST_F(RaycastTest, SeesWhereTransformsWereMovedThisFrame) {
    BoxCollider& wall = MakeBox("Wall", {2, 1, 0}, {0.2f, 4, 4});
    // Lets the physics world take in the wall at x = 2 first, so the query below must notice a
    // later move rather than a new object.
    world.Step(kFrame);
    wall.GetTransform().SetPosition({5, 1, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(alongX, hit));
    EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
    // Scaling rebuilds the shape.
    wall.GetTransform().SetLocalScale({10, 1, 1});
    ASSERT_TRUE(Physics::Raycast(alongX, hit));
    // Ten times 0.2 makes the wall 2 thick, so its near face is at 5 - 1 = 4.
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
    // A collider disabled this frame is gone at once.
    wall.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(alongX, hit));
}

TEST_F(RaycastTest, ReportsTheColliderOfABodyWithSeveralShapes) {
    auto& cart = GameObject::Create("Cart");
    cart.GetTransform().SetPosition({4, 1, 0});
    auto& front = cart.AddComponent<BoxCollider>();
    front.SetCenter({-1, 0, 0});
    front.SetSize(Vector3(0.5f));
    auto& back = cart.AddComponent<SphereCollider>();
    back.SetCenter({1, 0, 0});
    auto& body = cart.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    RaycastHit hits[2];
    ASSERT_EQ(Physics::RaycastNonAlloc(alongX, hits), 2);
    // Each hit names the shape that was struck, although both belong to one body. The box is
    // centred at 4 - 1 = 3 with half size 0.25, giving 2.75; the sphere's near side is at 4.5.
    EXPECT_EQ(hits[0].collider, &front);
    EXPECT_EQ(hits[1].collider, &back);
    EXPECT_EQ(front.AttachedRigidbody(), &body);
    EXPECT_NEAR(hits[0].distance, 2.75f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 4.5f, 1e-3f);
}

TEST_F(RaycastTest, DegenerateQueriesFindNothing) {
    MakeBox("Wall", {2, 1, 0}, {0.2f, 4, 4});
    MakeBox("Around", {0, 1, 0}, Vector3(1)); // contains the ray's origin: not reported
    RaycastHit hits[2];
    // No room for results, a direction of zero length and a cast of zero distance each return 0.
    // The ordinary query after them finds the wall, which shows that the scene was not simply
    // empty.
    EXPECT_EQ(Physics::RaycastNonAlloc(alongX, std::span<RaycastHit>{}), 0);
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray{{0, 1, 0}, {0, 0, 0}}, hits), 0);
    EXPECT_EQ(Physics::RaycastNonAlloc(alongX, hits, 0.f), 0);
    ASSERT_EQ(Physics::RaycastNonAlloc(alongX, hits), 1);
    EXPECT_EQ(hits[0].collider->GetGameObject().Name(), "Wall");
}

// Fields that a kind does not use are left at zero or empty and never reach the collider. The name
// labels the object and the failure messages.
struct ShapeCase {
    const char* name;
    int kind; // 0 box, 1 sphere, 2 capsule
    Vector3 size;
    float radius, height;
    int axis;
    Vector3 center, scale;
    float distance; // from x = -5 to the near surface
};

class ShapeTest : public RaycastTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ShapeTest, ShapesWithCentreAndScaleHaveTheirSurfaceWhereExpected) {
    const ShapeCase c = GetParam();
    auto& go = GameObject::Create(c.name);
    go.GetTransform().SetLocalScale(c.scale);
    Collider* collider = nullptr;
    if (c.kind == 0) {
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(c.size);
        collider = &box;
    } else if (c.kind == 1) {
        auto& sphere = go.AddComponent<SphereCollider>();
        sphere.SetRadius(c.radius);
        collider = &sphere;
    } else {
        auto& capsule = go.AddComponent<CapsuleCollider>();
        capsule.SetRadius(c.radius);
        capsule.SetHeight(c.height);
        capsule.SetDirection(c.axis);
        collider = &capsule;
    }
    // Set through the base class, as all three shapes share it. The centre is in local space, so
    // the object's scale applies to it too.
    collider->SetCenter(c.center);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{-5, 0, 0}, {1, 0, 0}}, hit)) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
    EXPECT_EQ(hit.collider, collider);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    ::testing::Values(ShapeCase{"box scaled", 0, {1, 1, 1}, 0, 0, 1, {0, 0, 0}, {2, 1, 1}, 4.f},
                      ShapeCase{"box with centre", 0, {1, 1, 1}, 0, 0, 1, {-1, 0, 0}, {1, 1, 1}, 3.5f},
                      ShapeCase{
                          "sphere takes the largest scale", 1, {}, 0.5f, 0, 1, {0, 0, 0}, {1, 3, 1}, 3.5f},
                      ShapeCase{"capsule along x", 2, {}, 0.5f, 3.f, 0, {0, 0, 0}, {1, 1, 1}, 3.5f},
                      ShapeCase{"capsule along y", 2, {}, 0.5f, 3.f, 1, {0, 0, 0}, {1, 1, 1}, 4.5f},
                      ShapeCase{"scaled centre", 0, {1, 1, 1}, 0, 0, 1, {-1, 0, 0}, {2, 2, 2}, 2.f}),
    [](const auto& param) { return std::string("Case") + std::to_string(param.index); });

TEST_F(RaycastTest, MeshColliderIsItsConvexHull) {
    auto& go = GameObject::Create("Wedge");
    go.GetTransform().SetPosition({3, 0, 0});
    auto& mesh = go.AddComponent<MeshCollider>();
    // A wedge: its slanted face rises from x = -1 (height 0) to x = 1 (height 2).
    mesh.SetPoints({{-1, 0, -1}, {1, 0, -1}, {1, 2, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 2, 1}});
    RaycastHit hit;
    // Falls through the middle of the wedge, where the slope has risen to height 1. The face
    // climbs 2 over a width of 2, so it is at 45 degrees and its normal's y is the square root of
    // one half.
    ASSERT_TRUE(Physics::Raycast(Ray{{3, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_NEAR(hit.point.y, 1.f, 0.05f);
    EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 0.02f);

    // Opened before the points are replaced, so the warning is caught whether it comes from
    // setting them or from the query.
    ScopedLogCapture log;
    mesh.SetPoints({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}); // flat: no hull
    // The same ray hit a moment ago, so the flat points must also have removed the earlier hull.
    EXPECT_FALSE(Physics::Raycast(Ray{{3, 5, 0}, {0, -1, 0}}, hit));
    EXPECT_TRUE(log.Contains("at least 4 points that span a volume"));
}

} // namespace
