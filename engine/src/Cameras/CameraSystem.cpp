/*
 * Keeps the enabled virtual cameras and brains of a world and updates them in the camera phase.
 * Cameras and brains add and remove themselves as they are enabled and disabled; the lists hold
 * plain pointers, so that removal must happen before an object dies. Cameras update first, so
 * brains read this frame's states.
 */
#include "CameraSystem.h"

#include <Engine/Cameras/CameraBrain.h>
#include <Engine/Cameras/VirtualCamera.h>
#include <Engine/Core/Time.h>
#include <algorithm>

namespace Engine {

CameraSystem::CameraSystem(World& world) : _world(world) {
    _world.AddSystem(FramePhase::Camera, *this);
}

CameraSystem::~CameraSystem() {
    _world.RemoveSystem(*this);
}

void CameraSystem::Add(VirtualCamera& camera) {
    // Stamped before the duplicate test: adding a listed camera again still makes it the newest,
    // which decides ties in LiveCamera.
    camera._activation = ++_activations;
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end())
        _cameras.push_back(&camera);
}

void CameraSystem::Remove(VirtualCamera& camera) {
    std::erase(_cameras, &camera);
}

void CameraSystem::Add(CameraBrain& brain) {
    if (std::find(_brains.begin(), _brains.end(), &brain) == _brains.end())
        _brains.push_back(&brain);
}

void CameraSystem::Remove(CameraBrain& brain) {
    std::erase(_brains, &brain);
}

VirtualCamera* CameraSystem::LiveCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : _cameras)
        if (!best || c->Priority > best->Priority ||
            (c->Priority == best->Priority && c->_activation > best->_activation))
            best = c;
    return best;
}

void CameraSystem::Run(World&, FramePhase phase, float deltaTime) {
    if (phase != FramePhase::Camera)
        return;
    // By index: a blend override may switch cameras on or off.
    for (std::size_t i = 0; i < _cameras.size(); ++i)
        _cameras[i]->UpdateState(deltaTime);
    for (std::size_t i = 0; i < _brains.size(); ++i)
        _brains[i]->Tick(deltaTime, Time::UnscaledDeltaTime());
}

} // namespace Engine
