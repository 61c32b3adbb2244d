/*
 * Builds meshes with the Primitives functions and checks their geometry on the CPU, with no window
 * or renderer. A table of cases feeds one parameterised test, which compares a mesh's bounds with
 * an expected extent, requires unit normals and counts triangles that face inwards. A separate
 * test merges three copies of a box and checks how their indices are grouped by slot, and that a
 * mirrored copy still faces outwards. Both rest on one winding rule: the cross product of a
 * triangle's edges, taken in index order, points out of the shape.
 */
#include <Engine/Render/Primitives.h>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <string>

using namespace Engine;
using namespace Engine::Render;

namespace {

struct PrimitiveCase {
    // Also becomes the last part of the test's name, so it must be unique and made of letters and
    // digits; the value "Torus" selects the ring check.
    std::string name;
    // Called inside the test body, so a mesh is built when its case runs and not while the cases
    // are registered.
    std::function<MeshPtr()> make;
    Vector3 size; // expected extent of the bounds
};

class PrimitiveShapes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveShapes, FaceOutwardsWithUnitNormalsAndExpectedBounds) {
    const MeshPtr mesh = GetParam().make();
    ASSERT_TRUE(mesh);
    ASSERT_GT(mesh->TriangleCount(), 0u);
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    const auto [lo, hi] = mesh->Bounds();
    const Vector3 extent = hi - lo;
    EXPECT_NEAR(extent.x, GetParam().size.x, 1e-3f);
    EXPECT_NEAR(extent.y, GetParam().size.y, 1e-3f);
    EXPECT_NEAR(extent.z, GetParam().size.z, 1e-3f);
    const Vector3 centre = (lo + hi) * 0.5f;
    int inward = 0;
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        const Vertex& a = mesh->vertices[mesh->indices[i]];
        const Vertex& b = mesh->vertices[mesh->indices[i + 1]];
        const Vertex& c = mesh->vertices[mesh->indices[i + 2]];
        for (const Vertex* v : {&a, &b, &c})
            ASSERT_NEAR(glm::length(v->normal), 1.f, 1e-3f);
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle collapsed to a line or point has a cross product near zero and so no
        // direction to judge. The limit is on the squared length, so 1e-12 means a length of 1e-6.
        if (glm::length2(face) < 1e-12f)
            continue;
        // Clockwise from outside: the face normal leaves the shape (all shapes here are
        // star-shaped around their centre, except the torus: test it against its ring).
        Vector3 outward = (a.position + b.position + c.position) / 3.f - centre;
        if (GetParam().name == "Torus") {
            const Vector3 p = (a.position + b.position + c.position) / 3.f;
            // The nearest point on the circle of radius 0.5 in the plane y = 0, the same radius
            // the Torus case passes. A triangle at x = 0.4 on the inner side gets ring x = 0.5, so
            // outward is -0.1, towards the hole; measured from the centre it would count as
            // inward.
            const Vector3 ring = Math::Normalized(Vector3(p.x, 0, p.z)) * 0.5f;
            outward = p - ring;
        }
        if (glm::dot(face, outward) < 0.f)
            ++inward;
    }
    EXPECT_EQ(inward, 0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, PrimitiveShapes,
    ::testing::Values(
        PrimitiveCase{"Box",
                      [] {
                          return Primitives::Box({2, 1, 3});
                      },
                      {2, 1, 3}},
        PrimitiveCase{"RoundedBox",
                      [] {
                          return Primitives::RoundedBox({2, 1, 3}, 0.25f, 3);
                      },
                      {2, 1, 3}},
        PrimitiveCase{"RoundedBoxRadiusClamped",
                      [] {
                          // A radius of 5 cannot fit a unit box, so the extent must stay 1 and not
                          // grow with the radius.
                          return Primitives::RoundedBox({1, 1, 1}, 5.f, 3);
                      },
                      {1, 1, 1}},
        PrimitiveCase{"Sphere", [] { return Primitives::Sphere(0.5f, 16, 12); }, {1, 1, 1}},
        PrimitiveCase{"Cylinder", [] { return Primitives::Cylinder(0.5f, 2.f, 16); }, {1, 2, 1}},
        PrimitiveCase{"Cone", [] { return Primitives::Cone(0.5f, 1.f, 16); }, {1, 1, 1}},
        PrimitiveCase{"Capsule", [] { return Primitives::Capsule(0.5f, 2.f, 16, 6); }, {1, 2, 1}},
        PrimitiveCase{"Torus", [] { return Primitives::Torus(0.5f, 0.1f, 24, 8); }, {1.2f, 0.2f, 1.2f}},
        PrimitiveCase{"Plane", [] { return Primitives::Plane(2.f, 4.f); }, {2, 0, 4}}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& p) { return p.param.name; });

TEST(PrimitivesMerge, PartsWithTheSameSlotShareASubMesh) {
    const MeshPtr box = Primitives::Box({1, 1, 1});
    const Matrix4 right = glm::translate(Matrix4(1.f), Vector3(2, 0, 0));
    // A mirrored part must still face outwards after merging.
    const Matrix4 mirrored = glm::scale(glm::translate(Matrix4(1.f), Vector3(-2, 0, 0)), Vector3(-1, 1, 1));
    // Slot 0 takes the first and third parts though slot 1 comes between them, so Merge has to
    // gather by slot and not by position in the list. The boxes sit at x = 0, 2 and -2, which
    // gives bounds from -2.5 to 2.5.
    const MeshPtr merged = Primitives::Merge({{box, Matrix4(1.f), 0}, {box, right, 1}, {box, mirrored, 0}});
    ASSERT_EQ(merged->SubMeshCount(), 2u);
    EXPECT_EQ(merged->GetSubMesh(0).indexCount, 2 * box->indices.size());
    EXPECT_EQ(merged->GetSubMesh(1).indexCount, box->indices.size());
    EXPECT_EQ(merged->GetSubMesh(1).indexStart, merged->GetSubMesh(0).indexCount);
    const auto [lo, hi] = merged->Bounds();
    EXPECT_NEAR(lo.x, -2.5f, 1e-4f);
    EXPECT_NEAR(hi.x, 2.5f, 1e-4f);
    const std::size_t third = box->indices.size() * 2; // the mirrored part is the last in slot 0
    for (std::size_t i = box->indices.size(); i < third; i += 3) {
        const Vertex& a = merged->vertices[merged->indices[i]];
        const Vertex& b = merged->vertices[merged->indices[i + 1]];
        const Vertex& c = merged->vertices[merged->indices[i + 2]];
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Outward is measured from the mirrored box's own centre at x = -2. Scaling x by -1
        // reverses the winding, so this fails unless Merge turns the triangles round again.
        EXPECT_GT(glm::dot(face, (a.position + b.position + c.position) / 3.f - Vector3(-2, 0, 0)), 0.f);
    }
}

} // namespace
