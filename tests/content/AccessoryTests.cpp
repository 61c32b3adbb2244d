// The hand accessories: a model for every catalogue id, its meshes riding on
// the hand's joints, which ones cover the hand, and the pictures rendered from
// them.

#include "Models/Accessories.h"
#include "Models/AccessoryPictures.h"
#include "Models/Models.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/Render/SoftwareSnapshot.h>
#include <Engine/Render/Sprites.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

using namespace Engine;
namespace Models = Content::Models;

namespace {

// Checks accessories from two sides: as models hung on a hand, and as pictures rendered from those
// models. The fixture owns a world with one visible hand, and Build hangs an accessory on it with
// its parts inactive. Meshes and pictures are both made lazily, so the tests look at the pending
// flags before and after something is drawn or looked up. The picture tests do without the fixture
// and use an empty world to show that rendering leaves no objects behind.
class Accessories : public ::testing::Test {
protected:
    Accessories() : hand(Models::BuildHand(world.CreateGameObject("Stage").GetTransform(), true)) {}
    // Each call adds another set of parts to the same hand, so a test can hold several accessories
    // at once.
    Models::AccessoryModel Build(std::string_view id) {
        return Models::BuildAccessory(id, hand.root->GetTransform(), hand.root->GetTransform());
    }
    // Must stay declared before hand: members are initialised in this order, and the hand is built
    // inside this world.
    World world;
    Models::HandModel hand;
};

TEST_F(Accessories, EveryIdOfTheBuiltInCatalogueHasAModel) {
    std::ifstream in(HALLPASS_SHOP_CONFIG);
    ASSERT_TRUE(in) << HALLPASS_SHOP_CONFIG;
    const auto doc = nlohmann::json::parse(in);
    // Keeps an empty or cut-off catalogue from passing through a loop that never runs.
    ASSERT_GE(doc.at("items").size(), 9u);
    for (const auto& item : doc.at("items")) {
        const std::string id = item.at("id");
        EXPECT_TRUE(Models::HasAccessoryModel(id)) << id;
        // The entry "empty" must be a known id like the others, but it is allowed to have no
        // parts.
        if (id != "empty") {
            EXPECT_FALSE(Build(id).parts.empty()) << id;
        }
    }
}

// The catalogue hangs on the player's hand hidden: only what is worn and drawn builds its meshes.
TEST_F(Accessories, AMeshIsBuiltOnlyWhenItsAccessoryIsShown) {
    const Models::AccessoryModel watch = Build("watch");
    const Models::AccessoryModel glove = Build("glove");
    // The argument true includes inactive objects; the parts are built hidden, so without it the
    // lists could come back empty and the checks would test nothing.
    const auto renderersOf = [](const Models::AccessoryModel& model) {
        std::vector<Render::MeshRenderer*> all;
        for (GameObject* part : model.parts)
            for (Render::MeshRenderer* r : part->GetComponentsInChildren<Render::MeshRenderer>(true))
                all.push_back(r);
        return all;
    };
    // The last loop of this test runs over the glove's renderers and would pass unnoticed if there
    // were none.
    ASSERT_FALSE(renderersOf(glove).empty());
    for (const Render::MeshRenderer* r : renderersOf(watch))
        EXPECT_TRUE(r->MeshPending()) << "built before anything draws it";
    for (GameObject* part : watch.parts)
        part->SetActive(true);
    const Render::SnapshotSettings settings; // drawing the hand asks its shown renderers for their meshes
    // The picture is thrown away; the call is here because drawing is what makes the shown
    // renderers build their meshes.
    Render::Snapshot(hand.root->GetTransform(), settings);
    for (const Render::MeshRenderer* r : renderersOf(watch)) {
        EXPECT_FALSE(r->MeshPending());
        ASSERT_NE(r->GetMesh(), nullptr);
        EXPECT_GT(r->GetMesh()->TriangleCount(), 0u);
    }
    for (const Render::MeshRenderer* r : renderersOf(glove))
        EXPECT_TRUE(r->MeshPending()) << "a hidden accessory stays unbuilt";
}

TEST_F(Accessories, WholeHandAccessoriesCoverTheHandAndSmallOnesDoNot) {
    // Each id outside this set must report that it does not cover the hand, so a new whole-hand
    // accessory has to be added here as well.
    const std::set<std::string> covering = {"glove", "cat_paw", "robot_hand", "boxing_glove",
                                            "skeleton_hand"};
    for (std::string_view id : Models::AccessoryIds())
        EXPECT_EQ(Build(id).coversHand, covering.count(std::string(id)) == 1) << id;
}

TEST_F(Accessories, PartsHangUnderTheJointsAndFollowThemIntoTheGrip) {
    const std::vector<std::string> joints = Models::HandJointPaths();
    for (std::string_view id : {"ring", "nail_polish", "glove", "cat_paw"}) {
        SCOPED_TRACE(std::string(id));
        const Models::AccessoryModel model = Build(id);
        std::vector<Vector3> relaxed;
        for (GameObject* part : model.parts) {
            EXPECT_FALSE(part->ActiveSelf()) << "built hidden";
            const Transform* parent = part->GetTransform().Parent();
            ASSERT_NE(parent, nullptr);
            bool onJoint = false;
            // Compares addresses, so the part must be a direct child of a joint; hanging deeper
            // below one does not count.
            for (const std::string& path : joints)
                onJoint |= hand.root->GetTransform().Find(path) == parent;
            EXPECT_TRUE(onJoint) << part->Name() << " is under " << parent->GetGameObject().Name();
            // Measures a point 2 cm along the part's own Z axis, because a part whose origin sits
            // at its joint would turn without that origin moving. A quarter turn about X, for
            // instance, shifts this point by about 2.8 cm, well over the 5 mm asked for below.
            relaxed.push_back(part->GetTransform().TransformPoint({0.f, 0.f, 0.02f}));
        }
        // Rotations and joints share one order, so they are paired by index.
        const auto grip = Models::HandPoseRotations(Models::HandPose::Grip);
        for (std::size_t i = 0; i < hand.joints.size(); ++i)
            hand.joints[i]->SetLocalRotation(grip[i]);
        int moved = 0;
        for (std::size_t i = 0; i < model.parts.size(); ++i)
            moved += glm::length(model.parts[i]->GetTransform().TransformPoint({0.f, 0.f, 0.02f}) -
                                 relaxed[i]) > 0.005f;
        EXPECT_GT(moved, 0) << "closing the fingers moves the parts on them";
        // The hand is shared by all four ids. Left in the grip, it would give the next accessory
        // starting points that are already gripped, and nothing would seem to move.
        const auto rest = Models::HandPoseRotations(Models::HandPose::Relaxed);
        for (std::size_t i = 0; i < hand.joints.size(); ++i)
            hand.joints[i]->SetLocalRotation(rest[i]);
    }
}

TEST_F(Accessories, AnUnknownIdBuildsNothingAndSaysSo) {
    // Declared before the build so that it is already listening when the message is logged.
    ScopedLogCapture log;
    const Models::AccessoryModel model = Build("crown");
    EXPECT_TRUE(model.parts.empty());
    // Even an unknown id yields a root object, so callers tell failure by the empty list of parts.
    EXPECT_NE(model.root, nullptr);
    EXPECT_TRUE(log.Contains("\"crown\" has no model"));
}

// Rendered on the CPU from the models: each shows something, framed inside the
// picture, and the outline picture has the same silhouette, in white.
TEST(AccessoryPictures, EachShowsItsAccessoryAndTheOutlineFollowsItsSilhouette) {
    World world;
    for (std::string_view id : Models::AccessoryIds()) {
        SCOPED_TRACE(std::string(id));
        const Render::SpritePixels picture = Models::RenderAccessoryPicture(id, 96);
        const Render::SpritePixels outline = Models::OutlinePicture(picture);
        ASSERT_EQ(picture.width, 96);
        int covered = 0, outlineCovered = 0, nonWhite = 0;
        // Pixels are four bytes, red, green, blue and alpha, so i is a pixel's red and i + 3 its
        // alpha.
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
            covered += picture.rgba[i + 3] > 128;
            outlineCovered += outline.rgba[i + 3] > 0;
            // Counts transparent pixels too: the outline picture has to be white everywhere, with
            // only its alpha drawing the shape.
            nonWhite += outline.rgba[i] != 255 || outline.rgba[i + 1] != 255 || outline.rgba[i + 2] != 255;
            EXPECT_EQ(outline.rgba[i + 3] > 0, picture.rgba[i + 3] > 0);
        }
        const int total = 96 * 96;
        // Of 9216 pixels, more than 921 and fewer than 8294 must be mostly opaque, which rules out
        // a speck as well as a picture filled to its edges.
        EXPECT_GT(covered, total / 10);
        EXPECT_LT(covered, total * 9 / 10);
        EXPECT_EQ(nonWhite, 0);
        EXPECT_GT(outlineCovered, 0);
    }
    // The argument true makes the search include inactive objects, so a leftover that is merely
    // hidden is found too.
    EXPECT_EQ(world.FindObjectOfType<Transform>(true), nullptr) << "the studio is cleared away";
}

// Registering renders nothing; each picture is rendered when it is first looked up (drawn), and the
// white outline still follows its own accessory's filled picture.
TEST(AccessoryPictures, AreRenderedOnFirstLookUp) {
    World world;
    Models::RegisterAccessoryPictures();
    // Runs over all names before the first look-up, since Find is what turns a pending picture
    // into a rendered one.
    for (std::string_view id : Models::AccessoryIds()) {
        EXPECT_TRUE(Render::Sprites::Pending(Models::ShopSpriteName(id))) << id;
        EXPECT_TRUE(Render::Sprites::Pending(Models::ProgressIconName(id))) << id;
        EXPECT_TRUE(Render::Sprites::Pending(Models::ProgressIconWhiteName(id))) << id;
    }
    const std::string_view id = "robot_hand";
    // The white picture is looked up before the filled one on purpose: this shows that it makes
    // its own source when that does not exist yet.
    const Render::SpritePixels* white = Render::Sprites::Find(Models::ProgressIconWhiteName(id));
    ASSERT_NE(white, nullptr);
    EXPECT_FALSE(Render::Sprites::Pending(Models::ProgressIconName(id))) << "the outline painted its picture";
    const Render::SpritePixels* filled = Render::Sprites::Find(Models::ProgressIconName(id));
    ASSERT_NE(filled, nullptr);
    ASSERT_EQ(filled->width, Models::AccessoryPictureSize);
    ASSERT_EQ(white->rgba.size(), filled->rgba.size());
    int covered = 0;
    // Starts at 3 to step from alpha to alpha.
    for (std::size_t i = 3; i < filled->rgba.size(); i += 4) {
        covered += filled->rgba[i] > 0;
        EXPECT_EQ(white->rgba[i] > 0, filled->rgba[i] > 0);
    }
    EXPECT_GT(covered, Models::AccessoryPictureSize * Models::AccessoryPictureSize / 20);
    const Render::SpritePixels* shop = Render::Sprites::Find(Models::ShopSpriteName(id));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->width, Models::ShopIconSize);
    // The robot hand's look-ups must not have rendered another accessory's picture.
    EXPECT_TRUE(Render::Sprites::Pending(Models::ShopSpriteName("watch"))) << "others wait for their draw";
    EXPECT_EQ(world.FindObjectOfType<Transform>(true), nullptr) << "the studios are cleared away";
}

} // namespace
