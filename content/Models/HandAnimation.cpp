// The hand's animator controller and its four clips. Every key sets every
// joint's rotation and the palm's position, so each state fully owns the pose.
//
//   idle       2.4 s loop: a slow breath through the fingers, little finger last
//   success_0  1.6 s: into a thumbs-up, then the palm bounces and settles
//   success_1  1.8 s: the open hand turns its palm to the camera and waves
//   point      3.2 s: the index stretches out, jabs three times, holds

#include "HandShape.h"

#include <Engine/Animation/AnimationClip.h>
#include <Engine/Animation/AnimatorController.h>
#include <cmath>
#include <string>
#include <vector>

namespace Content::Models {

namespace {

using Engine::AnimationClip;
using Engine::Quaternion;
using Engine::Vector3;
using HandShape::PoseSpec;
namespace Math = Engine::Math;

class ClipWriter {
public:
    explicit ClipWriter(std::string name) : _clip(std::make_shared<AnimationClip>(std::move(name))) {}

    ClipWriter& Key(float time, const PoseSpec& spec, Vector3 palmPosition = Vector3(0.f)) {
        const auto rotations = HandShape::Rotations(spec);
        for (std::size_t i = 0; i < rotations.size(); ++i)
            _clip->AddRotationKey(_paths[i], time, rotations[i]);
        _clip->AddPositionKey(_paths[0], time, palmPosition);
        return *this;
    }
    std::shared_ptr<AnimationClip> Done(float length, bool looping) {
        _clip->SetLength(length);
        _clip->SetLooping(looping);
        return _clip;
    }

private:
    std::shared_ptr<AnimationClip> _clip;
    std::vector<std::string> _paths = HandJointPaths();
};

PoseSpec Curled(PoseSpec spec, float degrees, float phaseLag, float time, float period) {
    for (std::size_t f = 0; f < spec.fingers.size(); ++f) {
        const float phase = 2.f * Math::Pi * (time - phaseLag * static_cast<float>(f)) / period;
        const float amount = degrees * (0.5f - 0.5f * std::cos(phase)) * (f == 0 ? 0.5f : 1.f);
        for (std::size_t j = 0; j < 3; ++j)
            spec.fingers[f].curl[j] += amount * (j == 1 ? 1.2f : j == 2 ? 0.8f : 1.f);
    }
    return spec;
}

std::shared_ptr<AnimationClip> Idle() {
    constexpr float period = 2.4f;
    ClipWriter w("Hand.idle");
    const PoseSpec relaxed = HandShape::Spec(HandPose::Relaxed);
    for (int k = 0; k <= 16; ++k) {
        const float t = period * static_cast<float>(k) / 16.f;
        PoseSpec s = Curled(relaxed, 7.f, 0.12f, t, period);
        const float wave = std::sin(2.f * Math::Pi * t / period);
        s.palm = Math::AngleAxis(2.5f * wave, Math::Right);
        w.Key(t, s, {0, 0.004f * wave, 0});
    }
    return w.Done(period, true);
}

std::shared_ptr<AnimationClip> ThumbsUp() {
    ClipWriter w("Hand.success_0");
    const PoseSpec relaxed = HandShape::Spec(HandPose::Relaxed);
    PoseSpec up = HandShape::Spec(HandPose::ThumbsUp);
    const Quaternion turned = up.palm;
    w.Key(0.f, relaxed);
    // Height of the palm and a small rock of the fist, bounce by bounce.
    const struct {
        float t, y, rock;
    } beats[] = {{0.16f, 0.03f, 0.f},  {0.3f, 0.062f, -7.f},  {0.46f, 0.024f, 5.f}, {0.62f, 0.052f, -5.f},
                 {0.78f, 0.028f, 3.f}, {0.96f, 0.044f, -2.f}, {1.2f, 0.034f, 0.f},  {1.6f, 0.036f, 0.f}};
    for (const auto& b : beats) {
        up.palm = turned * Math::AngleAxis(b.rock, Math::Forward);
        w.Key(b.t, up, {0, b.y, 0});
    }
    return w.Done(1.6f, false);
}

std::shared_ptr<AnimationClip> Wave() {
    ClipWriter w("Hand.success_1");
    w.Key(0.f, HandShape::Spec(HandPose::Relaxed));
    PoseSpec open = HandShape::Spec(HandPose::Open);
    // Fingers up, palm towards the camera behind the hand.
    const Quaternion raised = Math::AngleAxis(180.f, Math::Up) * Math::AngleAxis(-70.f, Math::Right);
    const struct {
        float t, swing;
    } beats[] = {{0.22f, 0.f},   {0.42f, 22.f}, {0.66f, -22.f}, {0.9f, 22.f},
                 {1.14f, -22.f}, {1.38f, 14.f}, {1.6f, -6.f},   {1.8f, 0.f}};
    for (const auto& b : beats) {
        open.palm = raised * Math::AngleAxis(b.swing, Math::Up);
        w.Key(b.t, open, {0, 0.05f, 0});
    }
    return w.Done(1.8f, false);
}

std::shared_ptr<AnimationClip> Point() {
    ClipWriter w("Hand.point");
    w.Key(0.f, HandShape::Spec(HandPose::Relaxed));
    const PoseSpec point = HandShape::Spec(HandPose::Point);
    w.Key(0.2f, point);
    for (float start : {0.45f, 1.25f, 2.05f}) {
        w.Key(start, point);
        w.Key(start + 0.12f, point, {0, 0, 0.016f});
        w.Key(start + 0.3f, point);
    }
    w.Key(3.2f, point);
    return w.Done(3.2f, false);
}

std::shared_ptr<const Engine::AnimatorController> BuildController() {
    using Engine::ConditionMode;
    auto c = std::make_shared<Engine::AnimatorController>();
    c->AddTrigger("idle").AddTrigger("success").AddTrigger("point").AddInteger("success_index", 0);
    c->AddState("idle", Idle())
        .AddState("success_0", ThumbsUp())
        .AddState("success_1", Wave())
        .AddState("point", Point());
    // "idle" first: a steal fires it and takes the pose at once, whatever else is pending.
    c->AddAnyStateTransition("idle").When("idle");
    c->AddAnyStateTransition("point").When("point");
    c->AddAnyStateTransition("success_1").When("success").WhenInt("success_index", ConditionMode::Equals, 1);
    // Any other index plays the first success.
    c->AddAnyStateTransition("success_0").When("success");
    return c;
}

} // namespace

std::shared_ptr<const Engine::AnimatorController> HandController() {
    // Built once and shared by every hand: controllers are read-only once built.
    static const std::shared_ptr<const Engine::AnimatorController> controller = BuildController();
    return controller;
}

} // namespace Content::Models
