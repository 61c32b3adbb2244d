// Static batching: what is merged (and where its vertices land), what is left
// alone, the index limit, and frames drawn offscreen before and after merging,
// which must match pixel for pixel (mirrored parts included).

#include "KeepLibrariesLoaded.h"

#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/SdlBackend.h>
#include <Engine/Render/Material.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/Render/Primitives.h>
#include <Engine/Render/Renderer.h>
#include <Engine/Render/StaticBatching.h>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace Engine;
using namespace Engine::Render;

namespace {

// A root placed off the origin and turned, so root space and world space differ.
struct Fixture {
    // Declared first, so the world exists when the constructor calls GameObject::Create, which is
    // given no world.
    World world;
    GameObject* root = nullptr;
    MaterialPtr red = Material::Lit(Color(0.85f, 0.2f, 0.2f), "Red");
    MaterialPtr blue = Material::Lit(Color(0.2f, 0.3f, 0.9f), "Blue");

    Fixture() {
        root = &GameObject::Create("Root");
        root->GetTransform().SetPositionAndRotation({1.f, 2.f, 3.f}, Math::Euler(0.f, 30.f, 0.f));
        // This component marks the root; CollectMarked then looks for renderers in the subtree
        // below it.
        root->AddComponent<StaticGeometry>();
    }
    // Position, angles and scale are local to the parent, or to the root when parent is null. The
    // mesh has three different side lengths, so a part merged with swapped axes or a wrong turn
    // would put its vertices elsewhere.
    MeshRenderer& Box(const std::string& name, Vector3 position, Vector3 euler, Vector3 scale,
                      MaterialPtr material, GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name, &(parent ? parent : root)->GetTransform());
        go.GetTransform().SetLocalPositionAndRotation(position, Math::Euler(euler));
        go.GetTransform().SetLocalScale(scale);
        return go.AddComponent<MeshRenderer>(Primitives::Box({1.f, 0.5f, 0.25f}), std::move(material));
    }
};

// Returns an empty list when the batch has no object, so callers need no null check of their own.
// The order is that of the components on the object.
std::vector<MeshRenderer*> BatchRenderers(const StaticBatch& batch) {
    std::vector<MeshRenderer*> out;
    if (batch.object)
        batch.object->GetComponents(out);
    return out;
}

TEST(StaticBatching, MergesPerMaterialWithVerticesInTheRootsSpace) {
    Fixture f;
    MeshRenderer& a = f.Box("A", {0.5f, 0.f, 0.f}, {0.f, 45.f, 0.f}, Vector3(1.f), f.red);
    GameObject& holder = GameObject::Create("Holder", &f.root->GetTransform());
    holder.GetTransform().SetLocalPosition({0.f, 1.f, -2.f});
    holder.GetTransform().SetLocalScale({2.f, 1.f, 1.f}); // non-uniform: normals need the normal matrix
    // B hangs below the holder, so its vertices pass through two local transforms before they
    // reach the root's space, while those of A pass through one.
    MeshRenderer& b = f.Box("B", {0.f, 0.f, 1.f}, {10.f, 0.f, 20.f}, Vector3(1.f), f.red, &holder);
    MeshRenderer& c = f.Box("C", {-1.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, Vector3(1.f), f.blue);

    const StaticBatch batch = StaticBatching::Combine(StaticBatching::CollectMarked(*f.root), *f.root);
    ASSERT_NE(batch.object, nullptr);
    EXPECT_EQ(batch.object->GetTransform().Parent(), &f.root->GetTransform());
    // meshes counts what was produced, one for red and one for blue; merged counts the parts that
    // went in, A, B and C.
    EXPECT_EQ(batch.meshes, 2);
    EXPECT_EQ(batch.merged.size(), 3u);
    // The parts stay in the scene but are switched off; left enabled, they would be drawn a second
    // time on top of the merged mesh.
    for (MeshRenderer* r : {&a, &b, &c})
        EXPECT_FALSE(r->Enabled()) << r->GetGameObject().Name();

    const auto merged = BatchRenderers(batch);
    ASSERT_EQ(merged.size(), 2u);
    // Red comes first, as A was made before the blue C.
    EXPECT_EQ(merged[0]->SharedMaterial(), f.red);
    EXPECT_EQ(merged[1]->SharedMaterial(), f.blue);
    const Mesh& redMesh = *merged[0]->GetMesh();
    // A and B use boxes of the same size, so the red mesh holds exactly twice the vertices and
    // indices of one.
    ASSERT_EQ(redMesh.vertices.size(), a.GetMesh()->vertices.size() * 2);
    ASSERT_EQ(redMesh.indices.size(), a.GetMesh()->indices.size() * 2);

    // Drawn at the batch's (root's) transform, each vertex lands where the part drew it,
    // and its normal points the same way.
    const Matrix4& toWorld = batch.object->GetTransform().LocalToWorldMatrix();
    // The inverse transpose keeps normals at right angles to their faces under uneven scaling.
    // With the holder's x scale of 2, a slanted normal has its x part halved, not doubled as a
    // position would be.
    const glm::mat3 normalToWorld = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    // Runs on across both parts: the merged mesh holds the vertices of A and then those of B, each
    // in their own order. If a box has n vertices, B starts at n.
    std::size_t next = 0;
    for (const MeshRenderer* part : {&a, &b}) {
        const Matrix4& partToWorld = part->GetTransform().LocalToWorldMatrix();
        const glm::mat3 partNormal = glm::transpose(glm::inverse(glm::mat3(partToWorld)));
        for (const Vertex& v : part->GetMesh()->vertices) {
            const Vertex& m = redMesh.vertices[next++];
            const Vector3 expected = Vector3(partToWorld * Vector4(v.position, 1.f));
            EXPECT_LT(glm::distance(Vector3(toWorld * Vector4(m.position, 1.f)), expected), 1e-4f);
            // Both sides are normalised because the normal matrices change lengths. A dot product
            // above 0.9999 allows about 0.8 degrees between the two directions.
            EXPECT_GT(
                glm::dot(Math::Normalized(normalToWorld * m.normal), Math::Normalized(partNormal * v.normal)),
                0.9999f);
        }
    }
    // The indices of B have to be moved up by the vertex count of A; this checks that none ends up
    // outside the merged mesh.
    for (std::uint32_t i : redMesh.indices)
        EXPECT_LT(i, redMesh.vertices.size());
    // C isn't turned, so its box can be worked out by hand in the root's space: the centre is x =
    // −1 and the half sides are 0.5, 0.25 and 0.125, giving x from −1.5 to −0.5. The root's own
    // offset and turn must not appear in it.
    const auto [lo, hi] = merged[1]->GetMesh()->Bounds();
    EXPECT_LT(glm::distance(lo, Vector3(-1.5f, -0.25f, -0.125f)), 1e-5f);
    EXPECT_LT(glm::distance(hi, Vector3(-0.5f, 0.25f, 0.125f)), 1e-5f);
}

TEST(StaticBatching, LeavesAloneWhatWouldLookDifferentOrIsNotMarked) {
    Fixture f;
    // The text names the case in failures and also picks out the disabled one in the last loop.
    // The function builds the part later, inside the fixture it is given.
    struct Case {
        const char* what;
        std::function<MeshRenderer&(Fixture&)> make;
    };
    const Case cases[] = {
        {"transparent",
         [](Fixture& x) -> MeshRenderer& {
             return x.Box("Glass", {}, {}, Vector3(1.f), Material::Transparent(Color(1, 1, 1, 0.4f)));
         }},
        {"outlined",
         [](Fixture& x) -> MeshRenderer& {
             return x.Box("Outlined", {}, {}, Vector3(1.f),
                          Material::Outlined(Color::White(), Color::White()));
         }},
        {"flattened to nothing",
         [](Fixture& x) -> MeshRenderer& {
             // A scale of 0 on y makes the determinant 0, so the matrix has no inverse and no
             // normal matrix can be formed.
             return x.Box("Flat", {}, {}, {1.f, 0.f, 1.f}, x.red);
         }},
        {"disabled",
         [](Fixture& x) -> MeshRenderer& {
             MeshRenderer& r = x.Box("Off", {}, {}, Vector3(1.f), x.red);
             r.SetEnabled(false);
             return r;
         }},
    };
    std::vector<MeshRenderer*> made;
    for (const Case& c : cases)
        made.push_back(&c.make(f));
    MeshRenderer& plain = f.Box("Plain", {}, {}, Vector3(1.f), f.blue);
    MeshRenderer& loose = f.Box("Loose", {}, {}, Vector3(1.f), f.blue);
    loose.GetTransform().SetParent(nullptr); // out of the marked subtree

    // The four special parts lie in the marked subtree as well, so they are turned down for what
    // they are, not for where they are.
    EXPECT_EQ(StaticBatching::CollectMarked(*f.root), std::vector<MeshRenderer*>{&plain});
    std::vector<MeshRenderer*> offered = made; // offered directly: Combine checks them again
    offered.push_back(&plain);
    const StaticBatch batch = StaticBatching::Combine(offered, *f.root);
    EXPECT_EQ(batch.merged, std::vector<MeshRenderer*>{&plain});
    // A part that was refused has to keep its state: switched off, it would vanish from the
    // picture, since no merged mesh contains it.
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(made[i]->Enabled(), std::string(cases[i].what) != "disabled") << cases[i].what;
    EXPECT_TRUE(loose.Enabled());
}

TEST(StaticBatching, StartsAnotherMeshPastTheVertexLimit) {
    Fixture f;
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.push_back(&f.Box("B" + std::to_string(i), {float(i), 0.f, 0.f}, {}, Vector3(1.f), f.red));
    // Taken from the mesh itself, so the limit below is exactly two boxes however many vertices a
    // box has.
    const std::size_t perBox = boxes[0]->GetMesh()->vertices.size();
    StaticBatchOptions options;
    options.maxVerticesPerMesh = static_cast<std::uint32_t>(perBox * 2);
    const StaticBatch batch = StaticBatching::Combine(boxes, *f.root, options);
    EXPECT_EQ(batch.meshes, 3); // 2 + 2 + 1 boxes
    std::size_t triangles = 0;
    for (const MeshRenderer* r : BatchRenderers(batch)) {
        // A mesh may fill the limit exactly. If equality were refused, each box would need a mesh
        // of its own and the count above would be 5.
        EXPECT_LE(r->GetMesh()->vertices.size(), options.maxVerticesPerMesh);
        triangles += r->GetMesh()->TriangleCount();
    }
    // The split must neither lose nor repeat a box.
    EXPECT_EQ(triangles, 5 * boxes[0]->GetMesh()->TriangleCount());
}

// The same frames drawn in an offscreen GL context before and after merging.
class StaticBatchingDraw : public ::testing::Test {
protected:
    // The fixture's world already exists here, made by the member initialiser. The renderer can be
    // fetched only after Initialize has succeeded.
    void SetUp() override {
        ApplicationConfig config;
        config.offscreen = true;
        config.width = 270;
        config.height = 480;
        backend = std::make_unique<SdlBackend>();
        std::string error;
        ASSERT_TRUE(backend->Initialize(config, f->world, error)) << error;
        TestSupport::KeepLibrariesLoaded();
        renderer = Renderer::Of(f->world);
        ASSERT_NE(renderer, nullptr);
        GameObject& cam = GameObject::Create("Camera");
        // The camera stands above and in front of the root and looks straight at its position, (1,
        // 2, 3).
        cam.GetTransform().SetPosition({1.f, 4.f, -4.f});
        cam.GetTransform().LookAt({1.f, 2.f, 3.f});
        // Smoothing would blend the edges between boxes and blur the comparison of single pixels.
        cam.AddComponent<Camera>().PostProcessAntialiasing = false;
    }
    // One step draws the frame, which is then read back as four bytes a pixel. The check is an
    // EXPECT because gtest allows ASSERT only in functions that return void.
    std::vector<std::uint8_t> Frame() {
        f->world.Step(1.f / 30.f);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->ReadPixels(rgba, w, h));
        return rgba;
    }
    // Pixels whose channels differ by more than one step (rounding in the rasteriser).
    static int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int n = 0;
        // Writing i + 3 < size, not i < size − 3, keeps an empty buffer from wrapping round to a
        // huge unsigned bound. Alpha is not compared.
        for (std::size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4)
            for (std::size_t k = 0; k < 3; ++k)
                if (std::abs(int(a[i + k]) - int(b[i + k])) > 1) {
                    ++n;
                    // Leaves the channel loop, so a pixel counts once even if all three channels
                    // differ.
                    break;
                }
        return n;
    }
    // Members in this order: the world (and its renderer) goes before the GL context.
    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Fixture> f = std::make_unique<Fixture>();
    Renderer* renderer = nullptr;

    // Runs before the members are destroyed, so the world goes while the back end is still there.
    void TearDown() override { f.reset(); }
};

TEST_F(StaticBatchingDraw, MergedFrameMatchesTheUnmergedOneAndMirroredPartsShowTheirFaces) {
    // A symmetric box mirrored along its own x is the same surface: merged, it must draw
    // exactly like the unmirrored box (its faces outward, not culled away).
    MeshRenderer& turned = f->Box("Turned", {0.f, 0.2f, 0.f}, {20.f, 35.f, 10.f}, {1.5f, 1.f, 2.f}, f->red);
    f->Box("Beside", {1.4f, 0.f, 0.5f}, {0.f, -20.f, 0.f}, Vector3(1.f), f->blue);
    f->Box("Tilted", {-1.2f, -0.3f, 0.2f}, {40.f, 0.f, 0.f}, {0.5f, 2.f, 1.f}, f->red);
    const std::vector<std::uint8_t> before = Frame();
    // Kept as a number, since the next frame brings new statistics.
    const int drawCallsBefore = renderer->Stats().drawCalls;

    // The determinant becomes −1.5 × 1 × 2 = −3. A negative one reverses the winding of the
    // triangles, so merging has to turn their order round or the faces would be culled.
    turned.GetTransform().SetLocalScale({-1.5f, 1.f, 2.f});
    const StaticBatch batch = StaticBatching::Combine(StaticBatching::CollectMarked(*f->root), *f->root);
    ASSERT_EQ(batch.merged.size(), 3u);
    const std::vector<std::uint8_t> after = Frame();

    // Turned and Tilted share the red material and become one draw; Beside remains a draw of its
    // own, so three parts need one call fewer.
    EXPECT_EQ(renderer->Stats().drawCalls, drawCallsBefore - 1);
    EXPECT_LE(Differing(before, after), 20) << "of " << before.size() / 4 << " pixels";
    // The frame shows the boxes at all (a culled or misplaced batch would leave the sky).
    EXPECT_GT(Differing(before, std::vector<std::uint8_t>(before.size(), 0)), 1000);
    int red = 0;
    // Counts a pixel as red when its red byte is above 120 and its blue byte below 110, which
    // leaves out the blue box.
    for (std::size_t i = 0; i + 3 < after.size(); i += 4)
        red += after[i] > 120 && after[i + 2] < 110;
    EXPECT_GT(red, 2000) << "the red boxes, the mirrored one included";
}

} // namespace
