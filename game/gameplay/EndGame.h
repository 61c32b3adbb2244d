#pragma once
// The end-of-level showcase behind the success screen: on its own stage, a
// second hand opens the bag and throws out, one after another in stealing
// order, fresh copies of every item stolen in the level, which then fall
// under physics; film grain is on meanwhile. Shown on SuccessView; hidden
// (copies destroyed, follow camera back by a cut, grain off) on LevelLoad and
// ProgressView.
//
// A stolen kind with no template, or a non-grip kind with no animated copy in
// the throw handler, is skipped with an error naming the kind; a throw whose
// animation events never come is given up after ThrowWaitLimit seconds, so the
// sequence always ends.
//
// When things run: the throw sequence is a task on this component (the task
// phase), following the animated hand every frame; the events it waits for are
// raised from the throw animator's update.

#include "flow/GameState.h"
#include "foundation/ZephEvent.h"
#include "level/ItemType.h"

#include <Engine/Core/Camera.h>
#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>
#include <functional>
#include <vector>

namespace Engine {
class VirtualCamera;
}
namespace Game::Managers {
class GameStateManager;
class LevelManager;
} // namespace Game::Managers

namespace Game::Components {

class CameraController;
class HandAccessoryParent;
class HandRig;
class StealItem;
class ThrowAnimsHandler;

// A template of the copies thrown for one kind: a factory of fresh items.
struct ThrowTemplate {
    Level::ItemType Type = Level::ItemType::None;
    bool GripOnly = false;
    // Builds a copy under `parent` (null: the scene's root) and returns its item.
    std::function<StealItem&(Engine::Transform* parent)> Build;
};

class EndGame : public Engine::Component {
public:
    // Seconds a throw may wait for one animation event before it is given up.
    static constexpr float ThrowWaitLimit = 6.f;
    // Seconds of one physics step while the showcase shows (four per frame): the
    // loot lands at several metres per second, and at the game's step of 1/30 s a
    // thin copy would sink into the stage for a frame or two before it is pushed out.
    static constexpr float ShowcasePhysicsStep = 1.f / 120.f;

    struct SetUpData {
        ThrowAnimsHandler* animHandler = nullptr;
        Engine::VirtualCamera* animatedCam = nullptr;
        Components::HandAccessoryParent* handAccessoryParent = nullptr;
        HandRig* handRig = nullptr;
        std::vector<ThrowTemplate> itemTemplates;
        // The camera whose film grain the showcase switches (our post-processing profile).
        Engine::Camera* filmGrain = nullptr;
    };
    void SetUp(SetUpData data);

    void OnInject(Managers::GameStateManager& gameStateManager, CameraController& cameraController,
                  Managers::LevelManager& levelManager);

    // The first template of the kind, or null (logged by the caller).
    const ThrowTemplate* GetTemplate(Level::ItemType type) const;
    void Show();
    void Hide();
    void StateChanged(Managers::GameState state);

    Engine::Ref<Components::HandAccessoryParent> HandAccessoryParent;

    // Read-only views for tests and tools.
    bool Showing() const;
    // Copies thrown in the current showcase, in throw order (destroyed ones read empty).
    const std::vector<Engine::Ref<Engine::GameObject>>& ThrownItems() const { return _thrownItems; }
    // Kinds thrown in the current showcase, in order.
    const std::vector<Level::ItemType>& ThrownTypes() const { return _thrownTypes; }
    // The throw sequence has gone through every stolen item.
    bool SequenceEnded() const { return _sequenceEnded; }
    Engine::VirtualCamera* AnimatedCam() const { return _animatedCam.Get(); }
    Engine::VirtualCamera* TransitionCam() const { return _transitionCam.Get(); }
    ThrowAnimsHandler* Handler() const { return _animHandler.Get(); }
    HandRig* Hand() const { return _handRig.Get(); }
    // Raised once per throw, when a copy is let go (its kind).
    Helpers::Utils::ZephEvents::ZephEvent<Level::ItemType> ItemThrown;

protected:
    void OnDestroy() override;

private:
    Engine::Task ThrowRoutine();
    Engine::Task GripOnlyThrow(const ThrowTemplate& t);
    Engine::Task AnimatedThrow(const ThrowTemplate& t);
    // Waits for `e`, the showcase hand copying the animated hand every frame
    // (fingers too with `fingers`); sets _waitGaveUp after ThrowWaitLimit seconds.
    Engine::Task Following(Helpers::Utils::ZephEvents::ZephEvent<>& e, bool fingers);
    void SetFilmGrain(bool on);
    void Thrown(StealItem& copy, Level::ItemType type);

    Engine::Ref<ThrowAnimsHandler> _animHandler;
    Engine::Ref<Engine::VirtualCamera> _animatedCam;
    Engine::Ref<HandRig> _handRig;
    Engine::Ref<Engine::VirtualCamera> _transitionCam;
    std::vector<ThrowTemplate> _itemTemplates;
    Engine::Ref<Engine::Camera> _filmGrain;
    std::vector<Engine::Ref<Engine::GameObject>> _thrownItems;
    std::vector<Level::ItemType> _thrownTypes;
    Engine::TaskHandle _throwRoutine;
    Managers::GameStateManager* _gsm = nullptr;
    Engine::Ref<CameraController> _cameraController;
    Engine::Ref<Managers::LevelManager> _levelManager;
    float _physicsStep = 0.f; // the step before the showcase, restored when it hides; 0 while hidden
    bool _waitGaveUp = false;
    bool _sequenceEnded = false;
    bool _animatedThrowStarted = false;
    // The animated copy's last two positions: the thrown copy leaves with its speed.
    Engine::Vector3 _itemPosition{0.f};
    Engine::Vector3 _itemVelocity{0.f};
};

} // namespace Game::Components
