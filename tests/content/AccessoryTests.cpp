// The hand accessories: a model for every catalogue id, its meshes riding on
// the hand's joints, which ones cover the hand, and the pictures rendered from
// them.

#include "Models/Accessories.h"
#include "Models/AccessoryPictures.h"
#include "Models/Models.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

using namespace Engine;
namespace Models = Content::Models;

namespace {

class Accessories : public ::testing::Test {
protected:
    Accessories() : hand(Models::BuildHand(world.CreateGameObject("Stage").GetTransform(), true)) {}
    Models::AccessoryModel Build(std::string_view id) {
        return Models::BuildAccessory(id, hand.root->GetTransform(), hand.root->GetTransform());
    }
    World world;
    Models::HandModel hand;
};

TEST_F(Accessories, EveryIdOfTheBuiltInCatalogueHasAModel) {
    std::ifstream in(HALLPASS_SHOP_CONFIG);
    ASSERT_TRUE(in) << HALLPASS_SHOP_CONFIG;
    const auto doc = nlohmann::json::parse(in);
    ASSERT_GE(doc.at("items").size(), 9u);
    for (const auto& item : doc.at("items")) {
        const std::string id = item.at("id");
        EXPECT_TRUE(Models::HasAccessoryModel(id)) << id;
        if (id != "empty") {
            EXPECT_FALSE(Build(id).parts.empty()) << id;
        }
    }
}

TEST_F(Accessories, WholeHandAccessoriesCoverTheHandAndSmallOnesDoNot) {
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
            for (const std::string& path : joints)
                onJoint |= hand.root->GetTransform().Find(path) == parent;
            EXPECT_TRUE(onJoint) << part->Name() << " is under " << parent->GetGameObject().Name();
            relaxed.push_back(part->GetTransform().TransformPoint({0.f, 0.f, 0.02f}));
        }
        const auto grip = Models::HandPoseRotations(Models::HandPose::Grip);
        for (std::size_t i = 0; i < hand.joints.size(); ++i)
            hand.joints[i]->SetLocalRotation(grip[i]);
        int moved = 0;
        for (std::size_t i = 0; i < model.parts.size(); ++i)
            moved += glm::length(model.parts[i]->GetTransform().TransformPoint({0.f, 0.f, 0.02f}) -
                                 relaxed[i]) > 0.005f;
        EXPECT_GT(moved, 0) << "closing the fingers moves the parts on them";
        const auto rest = Models::HandPoseRotations(Models::HandPose::Relaxed);
        for (std::size_t i = 0; i < hand.joints.size(); ++i)
            hand.joints[i]->SetLocalRotation(rest[i]);
    }
}

TEST_F(Accessories, AnUnknownIdBuildsNothingAndSaysSo) {
    ScopedLogCapture log;
    const Models::AccessoryModel model = Build("crown");
    EXPECT_TRUE(model.parts.empty());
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
        for (std::size_t i = 0; i < picture.rgba.size(); i += 4) {
            covered += picture.rgba[i + 3] > 128;
            outlineCovered += outline.rgba[i + 3] > 0;
            nonWhite += outline.rgba[i] != 255 || outline.rgba[i + 1] != 255 || outline.rgba[i + 2] != 255;
            EXPECT_EQ(outline.rgba[i + 3] > 0, picture.rgba[i + 3] > 0);
        }
        const int total = 96 * 96;
        EXPECT_GT(covered, total / 10);
        EXPECT_LT(covered, total * 9 / 10);
        EXPECT_EQ(nonWhite, 0);
        EXPECT_GT(outlineCovered, 0);
    }
    EXPECT_EQ(world.FindObjectOfType<Transform>(true), nullptr) << "the studio is cleared away";
}

} // namespace
