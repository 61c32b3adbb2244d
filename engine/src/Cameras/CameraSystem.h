#pragma once
// The virtual cameras and brains of a world, updated once a frame in
// FramePhase::Camera: first every enabled virtual camera, then every brain.
// Private to the cameras module.

#include <Engine/Core/World.h>
#include <cstdint>
#include <vector>

namespace Engine {

class VirtualCamera;
class CameraBrain;

class CameraSystem final : public WorldExtension, public WorldSystem {
public:
    explicit CameraSystem(World& world);
    ~CameraSystem() override;

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);
    // The highest priority enabled camera; among equals the most recently activated.
    VirtualCamera* LiveCamera() const;

    void Run(World& world, FramePhase phase, float deltaTime) override;

private:
    World& _world;
    std::vector<VirtualCamera*> _cameras;
    std::vector<CameraBrain*> _brains;
    std::uint64_t _activations = 0;
};

} // namespace Engine
