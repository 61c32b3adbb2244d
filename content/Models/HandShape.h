#pragma once
// The hand's proportions and poses, shared by the hand builder (Hand.cpp) and
// its animation clips (HandAnimation.cpp). Lengths in metres, angles in degrees.

#include "Kit.h"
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

// The bare hand's surfaces, shared with the accessories that cover the whole
// hand (gloves, paws, a robot's hand): each grown by `inflate` metres.
// The palm (dome, knuckles, thumb ball, wrist), in the palm joint's space.
void AddPalm(Kit::MeshBuilder& b, const Kit::Paint& paint, float inflate = 0.f);
// The striped sleeve cuff behind the wrist, in the palm joint's space.
void AddCuff(Kit::MeshBuilder& b, const Kit::Paint& sleeve, const Kit::Paint& stripe);
// Segment `joint` (0 at the base) of a finger, in that joint's space.
void AddSegment(Kit::MeshBuilder& b, const FingerShape& finger, int joint, const Kit::Paint& paint,
                float inflate = 0.f);
// The fingertip's nail, in the tip joint's space; `grow` > 1 stands it a little proud (polish).
void AddNail(Kit::MeshBuilder& b, const FingerShape& finger, const Kit::Paint& paint, float grow = 1.f);
// Radius of a finger's segment `joint` (the tip is slightly thinner).
float SegmentRadius(const FingerShape& finger, int joint);

} // namespace Content::Models::HandShape
