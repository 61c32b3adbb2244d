#pragma once
// Shared set-up of the physics tests: a world stepped at 30 frames per second,
// object makers, and a component that records trigger callbacks.

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Physics/Physics.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace PhysicsTest {

using namespace Engine;

constexpr float kFrame = 1.f / 30.f;

// Writes "<enter|exit> <own object> <other object>" for each trigger callback.
class TriggerLog : public Component {
public:
    explicit TriggerLog(std::vector<std::string>& lines) : _lines(&lines) {}
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

private:
    void Note(const char* what, Collider& other) {
        _lines->push_back(std::string(what) + " " + GetGameObject().Name() + " " +
                          other.GetGameObject().Name());
    }
    std::vector<std::string>* _lines;
};

class PhysicsFixture : public ::testing::Test {
protected:
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    PhysicsWorld& PhysicsOf() { return world.Extension<PhysicsWorld>(); }

    // A static box centred at `position`.
    BoxCollider& MakeBox(const std::string& name, Vector3 position, Vector3 size,
                         int layer = Layers::Default) {
        auto& go = GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(position);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    // A floor whose top is at y = 0.
    BoxCollider& MakeFloor() { return MakeBox("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    CharacterController& MakeCharacter(const std::string& name, Vector3 position) {
        auto& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        return go.AddComponent<CharacterController>();
    }

    World world;
};

} // namespace PhysicsTest
