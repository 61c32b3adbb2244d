#pragma once
// Advances the enabled animators of a world once a frame, in FramePhase::Animation.
// Private to the animation module.

#include <Engine/Core/World.h>
#include <vector>

namespace Engine {

class Animator;

class AnimationSystem final : public WorldExtension, public WorldSystem {
public:
    explicit AnimationSystem(World& world);
    ~AnimationSystem() override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Run(World& world, FramePhase phase, float deltaTime) override;

private:
    World& _world;
    std::vector<Animator*> _animators; // in order of enabling; null where removed during a run
    bool _running = false;
};

} // namespace Engine
