#pragma once
// The hand's proportions and poses, shared by the hand builder (Hand.cpp) and
// its animation clips (HandAnimation.cpp). Lengths in metres, angles in degrees.

#include "Models.h"

#include <array>

namespace Content::Models::HandShape {

struct FingerShape {
    const char* name;             // joint names are name + "1", "2", "3"
    Engine::Vector3 base;         // the base joint in the palm's space
    std::array<float, 3> lengths; // of the three segments, base to tip
    float radius;                 // of the segments (the tip is slightly thinner)
};

// Thumb, index, middle, ring, pinky.
extern const std::array<FingerShape, 5> Fingers;

// A finger's pose: its spread at the base (about the palm's Y; negative towards
// the thumb) and the curl of each joint (about the joint's X; positive towards the palm).
struct FingerPose {
    float spread = 0.f;
    std::array<float, 3> curl{0.f, 0.f, 0.f};
};
struct PoseSpec {
    Engine::Quaternion palm{1.f, 0.f, 0.f, 0.f};
    std::array<FingerPose, 5> fingers; // thumb first
};

PoseSpec Spec(HandPose pose);
// The joints' local rotations for a pose spec, in HandModel::joints order.
std::vector<Engine::Quaternion> Rotations(const PoseSpec& spec);

} // namespace Content::Models::HandShape
