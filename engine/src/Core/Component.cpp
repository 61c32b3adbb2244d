#include <Engine/Core/Component.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

World& Component::GetWorld() const {
    return _gameObject->GetWorld();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || !_awoken)
        return;
    World& world = GetWorld();
    if (enabled) {
        world.ActivateComponent(*this);
    } else if (_enabledCalled) {
        _enabledCalled = false;
        OnDisable();
        // Disabling a component alone keeps its tasks: only deactivation and destruction stop them.
    }
}

TaskHandle Component::StartTask(Task task) {
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || _destroyQueued) {
        // Like the engine it stands for, a task cannot start on an inactive object.
        return {};
    }
    return GetWorld().Tasks().Start(this, std::move(task));
}

void Component::StopTask(TaskHandle handle) {
    if (_gameObject)
        GetWorld().Tasks().Stop(handle);
}

void Component::StopAllTasks() {
    if (_gameObject)
        GetWorld().Tasks().StopAllOwnedBy(this);
}

bool Component::ReceiveMessage(std::string_view, const MessageArgument&) {
    return false;
}

} // namespace Engine
