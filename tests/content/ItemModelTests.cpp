// Item models: every kind builds a well-formed model of a real-world size that
// sits on its surface or against its wall; the laptop's hinge matches the
// angles the game gives it; remaining parts, the crate for unknown kinds, and
// the outlined material copies.

#include "Models/Models.h"
#include "foundation/EnumNames.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

using namespace Engine;
namespace Models = Content::Models;
using Game::Level::ItemType;

namespace {

// Turns a kind into text for SCOPED_TRACE, so a failure inside one of the loops below says which
// kind it came from.
std::string Name(ItemType t) {
    return Helpers::Utils::EnumToString(t);
}

// The box around renderers' vertices in `root`'s space.
std::pair<Vector3, Vector3> Bounds(const Transform& root,
                                   const std::vector<Render::MeshRenderer*>& renderers) {
    // The box starts inside out, with lo at the largest float and hi at the most negative, so the
    // first vertex replaces both corners. An empty renderer list returns this inverted box.
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const auto* r : renderers) {
        // Each vertex goes from its renderer's space to the world and then into the root's space.
        // The result is independent of where the root stands, but it does follow a part that
        // turns, such as the laptop's lid.
        const Matrix4 m = root.WorldToLocalMatrix() * r->GetTransform().LocalToWorldMatrix();
        for (const auto& v : r->GetMesh()->vertices) {
            // The w of 1 makes the matrix's translation apply; with 0 every part would be measured
            // as if it sat at the origin.
            const Vector3 p(m * Vector4(v.position, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    return {lo, hi};
}

// GoogleTest constructs a new fixture for each test, so models left standing in one test's world
// never reach another test.
class ItemModels : public ::testing::Test {
protected:
    World world;
    // Must stay declared after world: members are initialised in declaration order, and this
    // reference is obtained from world.
    GameObject& stage = world.CreateGameObject("Stage");
};

TEST_F(ItemModels, EveryNamedKindHasAModelAndNoneHasNot) {
    for (const auto& [kind, name] : Helpers::Utils::EnumNames<ItemType>::entries)
        EXPECT_EQ(Models::HasItemModel(kind), kind != ItemType::None) << name;
    EXPECT_FALSE(Models::HasItemModel(static_cast<ItemType>(29)));
    const auto kinds = Models::ItemKindsWithModels();
    // The enum table also lists None, which has no model, hence one less than its entry count.
    EXPECT_EQ(kinds.size(), std::size(Helpers::Utils::EnumNames<ItemType>::entries) - 1);
    EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end()));
}

TEST_F(ItemModels, EveryKindBuildsAWellFormedModelOfARealWorldSize) {
    for (ItemType kind : Models::ItemKindsWithModels()) {
        SCOPED_TRACE(Name(kind));
        Models::ItemModel m = Models::BuildItem(kind, stage.GetTransform());
        // ASSERT rather than EXPECT, because the next line dereferences root and a null must end
        // the test here.
        ASSERT_NE(m.root, nullptr);
        Transform& root = m.root->GetTransform();
        EXPECT_EQ(root.Parent(), &stage.GetTransform());
        ASSERT_FALSE(m.renderers.empty());
        ASSERT_FALSE(m.materials.empty());
        // The two arrays run in parallel: outlineSlots[i] tells whether materials[i] belongs to
        // the shell that takes the outline.
        ASSERT_EQ(m.outlineSlots.size(), m.materials.size());
        EXPECT_NE(std::find(m.outlineSlots.begin(), m.outlineSlots.end(), true), m.outlineSlots.end())
            << "an item needs at least one shell slot to carry its outline";
        for (const auto* r : m.renderers) {
            ASSERT_TRUE(r->GetMesh());
            EXPECT_GT(r->GetMesh()->TriangleCount(), 0u);
            // One slot layout for the whole item: the outline swap gives every renderer one array.
            EXPECT_EQ(r->SharedMaterials(), m.materials);
            // A renderer may use fewer slots than the item has, since it carries the whole item's
            // array. With three materials, a mesh of one to three submeshes passes and one of four
            // would have a submesh without a material.
            EXPECT_LE(r->GetMesh()->SubMeshCount(), m.materials.size());
            EXPECT_TRUE(r->GetTransform().IsChildOf(root) || &r->GetTransform() == &root);
            // Remaining parts hang under the same root, so being below the root does not make a
            // renderer part of the item; it must also lie outside each of these subtrees.
            for (const GameObject* part : m.remainingParts)
                EXPECT_FALSE(r->GetTransform().IsChildOf(part->GetTransform()))
                    << "a renderer of the item is in a remaining part";
        }
        ASSERT_EQ(m.remainingParts.size(), m.remainingPartLeavesOnRipOff.size());
        for (const GameObject* part : m.remainingParts)
            EXPECT_EQ(part->GetTransform().Parent(), &root);

        // The reported box is the item proper's, and of a size a player recognises.
        const auto [lo, hi] = Bounds(root, m.renderers);
        // Taking the length of the difference checks the three axes at once: an error on any of
        // them beyond a tenth of a millimetre fails.
        EXPECT_NEAR(glm::length((hi - lo) - m.size), 0.f, 1e-4f);
        EXPECT_NEAR(glm::length((lo + hi) * 0.5f - m.center), 0.f, 1e-4f);
        const float largest = std::max({m.size.x, m.size.y, m.size.z});
        EXPECT_GT(std::min({m.size.x, m.size.y, m.size.z}), 0.004f);
        EXPECT_GT(largest, 0.06f);
        EXPECT_LT(largest, 1.5f);
        if (m.gripOnly) {
            EXPECT_LT(largest, 0.35f) << "carried in the hand's grip";
        }

        // Standing things rest on their surface; wall things touch the wall and stand out of it.
        auto all = m.renderers;
        // The resting check needs the whole model. An item held up by a stand does not touch the
        // surface itself, so its own renderers alone would give a base that is too high.
        for (const GameObject* part : m.remainingParts) {
            auto more = part->GetComponentsInChildren<Render::MeshRenderer>(true);
            all.insert(all.end(), more.begin(), more.end());
        }
        const auto [allLo, allHi] = Bounds(root, all);
        if (m.wallMounted) {
            EXPECT_NEAR(allLo.z, 0.f, 0.006f) << "a wall item's back lies on the wall";
            EXPECT_GT(allHi.z, 0.01f);
        } else {
            EXPECT_NEAR(allLo.y, 0.f, 0.006f) << "a standing item's base lies on its surface";
            // This holds only when x = 0 lies strictly inside the box. From -0.1 to 0.3 gives 0.2
            // < 0.4 and passes; from 0.1 to 0.3 gives 0.4 < 0.2 and fails.
            EXPECT_LT(std::fabs(allLo.x + allHi.x), allHi.x - allLo.x) << "the origin is under the model";
        }
        // Comes last in the pass, as the pointers in m and all refer to objects under this root
        // and must not be used afterwards.
        world.DestroyImmediate(*m.root);
    }
}

TEST_F(ItemModels, ClassroomItemsHaveTheirRealSizes) {
    // Kind, which axis, and the range in metres of the whole model along it.
    const struct {
        ItemType kind;
        // Indexes a vector: 0 is x, 1 is y and 2 is z.
        int axis;
        float lo, hi;
    } cases[] = {
        {ItemType::EarthGlobe, 1, 0.4f, 0.5f},   {ItemType::Laptop, 0, 0.3f, 0.36f},
        {ItemType::Projector, 0, 0.22f, 0.36f},  {ItemType::WallClock, 0, 0.25f, 0.4f},
        {ItemType::Trophy, 1, 0.25f, 0.45f},     {ItemType::NamePlate, 0, 0.18f, 0.32f},
        {ItemType::FamilyPhoto, 1, 0.18f, 0.3f}, {ItemType::PermissionForm, 2, 0.25f, 0.36f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.kind));
        Models::ItemModel m = Models::BuildItem(c.kind, stage.GetTransform());
        // Searching from the root also picks up the remaining parts, so this measures the globe
        // with its stand, whereas m.size covers the item alone.
        const auto [lo, hi] =
            Bounds(m.root->GetTransform(), m.root->GetComponentsInChildren<Render::MeshRenderer>(true));
        EXPECT_GE(hi[c.axis] - lo[c.axis], c.lo);
        EXPECT_LE(hi[c.axis] - lo[c.axis], c.hi);
    }
}

TEST_F(ItemModels, BuildingAKindAgainSharesItsMeshesAndMaterials) {
    for (ItemType kind : {ItemType::EarthGlobe, ItemType::Laptop, ItemType::WallTissue}) {
        SCOPED_TRACE(Name(kind));
        Models::ItemModel a = Models::BuildItem(kind, stage.GetTransform());
        // The first model is still alive here, so what is tested is sharing between two models
        // that exist together.
        Models::ItemModel b = Models::BuildItem(kind, stage.GetTransform());
        ASSERT_EQ(a.renderers.size(), b.renderers.size());
        // Compares the mesh handles and not their contents: an equal but separately built mesh
        // would fail.
        for (std::size_t i = 0; i < a.renderers.size(); ++i)
            EXPECT_EQ(a.renderers[i]->GetMesh(), b.renderers[i]->GetMesh());
        EXPECT_EQ(a.materials, b.materials);
        EXPECT_EQ(a.remainingParts.size(), b.remainingParts.size());
        EXPECT_EQ(a.size, b.size);
    }
}

TEST_F(ItemModels, TheLaptopScreenOpensAndClosesOnItsHinge) {
    Models::ItemModel m = Models::BuildItem(ItemType::Laptop, stage.GetTransform());
    Transform* display = m.root->GetTransform().Find("Display");
    ASSERT_NE(display, nullptr);
    auto* renderer = display->GetGameObject().GetComponent<Render::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The lid has to be listed among the item's renderers, or it would be missing from the
    // reported box and the outline.
    EXPECT_NE(std::find(m.renderers.begin(), m.renderers.end(), renderer), m.renderers.end());
    // Open at 110°: leaning back 20° from upright, rising well above the base.
    EXPECT_NEAR(Math::DeltaAngle(display->LocalEulerAngles().x, -20.f), 0.f, 0.5f);
    // Only the root's own renderer is measured, which leaves the lid out and gives a fixed
    // reference for both poses.
    const auto base = Bounds(m.root->GetTransform(), {m.root->GetComponent<Render::MeshRenderer>()});
    auto lid = Bounds(m.root->GetTransform(), {renderer});
    EXPECT_GT(lid.second.y, 0.2f);
    EXPECT_LT(lid.first.z, base.first.z + 0.01f) << "the open lid leans back over the hinge";
    // The showcase's (90, 0, 0) closes it: the lid lies flat on the 18 mm base, within its footprint.
    display->SetLocalEulerAngles({90, 0, 0});
    // Bounds returns plain values, so the lid has to be measured again after it turns.
    lid = Bounds(m.root->GetTransform(), {renderer});
    EXPECT_GT(lid.first.y, 0.021f) << "the closed lid clears the key tops (21 mm)";
    // Together with the check above this leaves a thin band: if the base's box ends at 21 mm, the
    // closed lid must lie between 21 and 33 mm.
    EXPECT_LT(lid.second.y, base.second.y + 0.012f);
    EXPECT_GT(lid.first.z, base.first.z - 0.005f);
    EXPECT_LT(lid.second.z, base.second.z + 0.005f);
}

TEST_F(ItemModels, RemainingPartsStayBelowWhatIsTaken) {
    // Kind and the name of the part that stays in the room.
    const struct {
        ItemType kind;
        const char* part;
    } cases[] = {{ItemType::EarthGlobe, "Stand"},
                 {ItemType::WallClock, "Hook"},
                 {ItemType::WallTissue, "Holder"},
                 {ItemType::Fountain, "Pipe"},
                 {ItemType::ShowerHead, "Flange"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.kind));
        Models::ItemModel m = Models::BuildItem(c.kind, stage.GetTransform());
        // Exactly one part is required before index 0 is read below.
        ASSERT_EQ(m.remainingParts.size(), 1u);
        EXPECT_EQ(m.remainingParts[0]->Name(), c.part);
        EXPECT_FALSE(m.remainingPartLeavesOnRipOff[0]);
        EXPECT_FALSE(m.remainingParts[0]->GetComponentsInChildren<Render::MeshRenderer>(true).empty());
    }
    Models::ItemModel globe = Models::BuildItem(ItemType::EarthGlobe, stage.GetTransform());
    const auto stand = Bounds(globe.root->GetTransform(),
                              globe.remainingParts[0]->GetComponentsInChildren<Render::MeshRenderer>(true));
    // The left side is the underside of the item's own box, which excludes the stand. It must be
    // more than 5 cm above the stand's lowest point, so with the stand at 0 an underside at 0.04
    // fails.
    EXPECT_GT(globe.center.y - globe.size.y * 0.5f, stand.first.y + 0.05f)
        << "the globe sits up on its stand";
}

TEST_F(ItemModels, EveryGripPutsThePalmOnTheItemFacingIt) {
    for (ItemType kind : Models::ItemKindsWithModels()) {
        SCOPED_TRACE(Name(kind));
        const Models::ItemModel m = Models::BuildItem(kind, stage.GetTransform());
        const Quaternion q = m.grip.rotation;
        // A quaternion of another length would scale the vectors it rotates and falsify the palm's
        // position and direction below.
        EXPECT_NEAR(glm::length(q), 1.f, 1e-4f);
        // The palm's centre lies 6 cm along the hand from its wrist; the palm faces the hand's −Y.
        const Vector3 palm = m.grip.position + q * Vector3(0, 0, 0.06f);
        const Vector3 palmFacing = q * Vector3(0, -1, 0);
        const Vector3 lo = m.center - m.size * 0.5f, hi = m.center + m.size * 0.5f;
        if (m.wallMounted) {
            // The palm must be in front of the item's room side without touching it, at a gap of
            // less than 3 cm.
            EXPECT_GT(palm.z, hi.z);
            EXPECT_LT(palm.z, hi.z + 0.03f);
            EXPECT_GT(palm.y, lo.y);
            EXPECT_LT(palm.y, hi.y);
            // For a unit vector, a component below -0.99 allows a tilt of about 8 degrees from
            // straight at the wall.
            EXPECT_LT(palmFacing.z, -0.99f) << "the palm faces the wall";
        } else {
            EXPECT_GT(palm.y, hi.y);
            EXPECT_LT(palm.y, hi.y + 0.03f);
            EXPECT_GT(palm.z, lo.z);
            EXPECT_LT(palm.z, hi.z);
            EXPECT_LT(palmFacing.y, -0.99f) << "the palm faces down onto the item";
        }
        EXPECT_GT(palm.x, lo.x);
        EXPECT_LT(palm.x, hi.x);
    }
}

TEST_F(ItemModels, AKindWithNoModelIsReportedAndBuiltAsACrate) {
    // Has to exist before the build, so that the error logged during it is captured.
    ScopedLogCapture log;
    Models::ItemModel m = Models::BuildItem(ItemType::None, stage.GetTransform());
    ASSERT_NE(m.root, nullptr);
    EXPECT_FALSE(m.renderers.empty());
    EXPECT_GT(m.size.y, 0.1f);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("no item model for kind None"));
}

TEST_F(ItemModels, OutlinedCopiesOutlineTheShellAndLeaveDetailsAndTheOriginalsAlone) {
    Models::ItemModel m = Models::BuildItem(ItemType::WallClock, stage.GetTransform());
    const Color outline = Color::Hex(0xFFE14D);
    const auto copies = Models::OutlinedCopies(m, outline, 10.f);
    ASSERT_EQ(copies.size(), m.materials.size());
    // Counts both kinds of slot, so the test cannot pass with one branch of the loop never
    // entered.
    int shells = 0, details = 0;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(m.materials[i]->name);
        EXPECT_EQ(copies[i]->color, m.materials[i]->color);
        EXPECT_EQ(copies[i]->lit, m.materials[i]->lit);
        EXPECT_FALSE(m.materials[i]->HasOutline()) << "the shared material stays plain";
        if (m.outlineSlots[i]) {
            ++shells;
            // A shell slot needs a material object of its own; writing the outline into the shared
            // one would outline every other item drawn with it.
            EXPECT_NE(copies[i], m.materials[i]);
            EXPECT_EQ(copies[i]->outlineColor, outline);
            EXPECT_EQ(copies[i]->outlineWidth, 10.f);
        } else {
            ++details;
            // A detail slot hands back the very same material, not an equal copy.
            EXPECT_EQ(copies[i], m.materials[i]);
        }
    }
    EXPECT_GT(shells, 0);
    EXPECT_GT(details, 0);
}

} // namespace
