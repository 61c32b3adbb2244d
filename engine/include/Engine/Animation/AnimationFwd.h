#pragma once
// Forward declarations of the animation module.

namespace Engine {

class AnimationClip;
struct AnimationEvent;
class AnimatorController;
class Animator;
class StateMachineBehaviour;
struct AnimatorStateInfo;

} // namespace Engine
