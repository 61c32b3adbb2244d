/*
 * Hooks into the world's animation phase and updates the listed animators in the order they were
 * added. Add and Remove may be called from inside an animator's own update: an addition lands
 * beyond the count taken at the start, and a removal only nulls its slot. The loop's indices
 * therefore stay valid, and the null slots are erased once it ends.
 */
#include "AnimationSystem.h"

#include <Engine/Animation/Animator.h>
#include <algorithm>

namespace Engine {

AnimationSystem::AnimationSystem(World& world) : _world(world) {
    _world.AddSystem(FramePhase::Animation, *this);
}

AnimationSystem::~AnimationSystem() {
    _world.RemoveSystem(*this);
}

void AnimationSystem::Add(Animator& animator) {
    if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end())
        _animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    auto it = std::find(_animators.begin(), _animators.end(), &animator);
    if (it == _animators.end())
        return;
    if (_running)
        *it = nullptr; // compacted after the run
    else
        _animators.erase(it);
}

void AnimationSystem::Run(World&, FramePhase phase, float deltaTime) {
    if (phase != FramePhase::Animation)
        return;
    _running = true;
    // Animators enabled by an event during the run start with the next frame.
    const std::size_t count = _animators.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animator* animator = _animators[i])
            animator->Update(deltaTime);
    _running = false;
    std::erase(_animators, nullptr);
}

} // namespace Engine
