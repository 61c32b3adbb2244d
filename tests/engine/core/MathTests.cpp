/*
 * Checks the rotation helpers, the signed angle between two headings and the seeded random
 * numbers. Rotations are judged by where they send a vector or by comparing quaternions, within
 * small tolerances. The random generator is shared state, so the test seeds it before drawing.
 */
#include <Engine/Core/Math.h>
#include <Engine/Core/Random.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

TEST(MathTest, EulerRoundTrips) {
    const Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {0, 270, 0}, {45, 0, 90}, {350, 10, 5}, {90, 0, 0}};
    for (const auto& e : cases) {
        const Quaternion q = Math::Euler(e);
        const Quaternion back = Math::Euler(Math::ToEuler(q));
        // q and -q are the same rotation, so the absolute dot product is compared with 1.
        // Comparing the angles themselves would fail where several triples describe one turn, as
        // at a pitch of 90.
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.f, 1e-4f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(MathTest, PositiveYawTurnsForwardToTheRight) {
    const Vector3 f = Math::Euler(0, 90, 0) * Math::Forward;
    EXPECT_NEAR(f.x, 1.f, 1e-6f);
    EXPECT_NEAR(f.z, 0.f, 1e-6f);
    const Vector3 down = Math::Euler(90, 0, 0) * Math::Forward; // pitch about +X looks down
    EXPECT_NEAR(down.y, -1.f, 1e-6f);
}

TEST(MathTest, LookRotationAimsForward) {
    const Vector3 dir = glm::normalize(Vector3(1, 1, 2));
    const Vector3 f = Math::LookRotation(dir) * Math::Forward;
    EXPECT_NEAR(glm::dot(f, dir), 1.f, 1e-5f);
    const Vector3 up = Math::LookRotation(dir) * Math::Up;
    EXPECT_GT(up.y, 0.f);
}

TEST(MathTest, DeltaAngleIsTheShorterArc) {
    EXPECT_FLOAT_EQ(Math::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Math::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Math::DeltaAngle(0, 180), 180);
    // Half a turn is equally long both ways; the positive sign is chosen, so -180 is not returned
    // here.
    EXPECT_FLOAT_EQ(Math::DeltaAngle(0, -180), 180);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random::Seed(7);
    int a[20];
    for (int& v : a)
        v = Random::Range(0, 2);
    Random::Seed(7);
    for (int v : a)
        EXPECT_EQ(Random::Range(0, 2), v);
    for (int i = 0; i < 1000; ++i) {
        const int r = Random::Range(90, 100);
        EXPECT_GE(r, 90);
        EXPECT_LT(r, 100);
    }
    // The upper bound is normally excluded, but an empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

} // namespace
