#pragma once
// A stealable object placed in a room. While it takes part in the level it is
// drawn with an outline and shows a timer beside it, facing the camera. When
// the player's steal trigger enters its trigger volume the timer fills in
// 0.5 s; once full the item hands itself to the player's StealBehaviour.
// Leaving early drains the timer. A player that entered while another item's
// timer or a steal ran, and is still inside when that is over, starts the fill
// then (checked in LateUpdate).
//
// When things happen: trigger enter and exit arrive from the physics step; the
// fill and drain tweens run in the normal tween phase; the timer canvas is
// placed in LateUpdate, after the frame's movement.

#include "level/ItemType.h"

#include <Engine/Core/Camera.h>
#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/Object.h>
#include <Engine/Render/Material.h>
#include <Engine/Tween/Tween.h>
#include <vector>

namespace Engine::Render {
class MeshRenderer;
}
namespace Engine::UI {
class Canvas;
}

namespace Game::Components {

class HandRig;
class ItemTimer;
class StealBehaviour;
class StealItemRemainingPart;

class StealItem : public Engine::Component {
public:
    // What the item template sets.
    struct SetUpData {
        Level::ItemType type = Level::ItemType::None;
        int index = 0;
        bool gripOnly = false;
        HandRig* gripHandRig = nullptr;             // optional grip pose on the item
        Engine::Transform* stealPosition = nullptr; // where the player stands while stealing
        Engine::Transform* model = nullptr;         // the visual model
        Engine::UI::Canvas* handCanvas = nullptr;   // world-space canvas of the timer
        ItemTimer* timer = nullptr;
        // At least one; all of them use one material array, slot for slot.
        std::vector<Engine::Render::MeshRenderer*> renderers;
        std::vector<Engine::Render::MaterialPtr> outlineMaterials; // that array drawn with the outline
        std::vector<StealItemRemainingPart*> remainingParts;
        std::vector<Engine::GameObject*> activateOnThrow;
        Engine::Vector3 pointingOffset{0.f};
    };
    void SetUp(const SetUpData& data);

    Level::ItemType Type = Level::ItemType::None;
    Engine::Ref<HandRig> GripHandRig;
    Engine::Ref<Engine::Transform> StealPosition;
    Engine::Vector3 PointingOffset{0.f};

    bool GripOnly() const { return _gripOnly; }
    int Index() const { return _index; }
    bool IsStolen() const { return _stolen; }
    bool IsActiveInLevel() const { return _active; }
    Engine::Transform* Model() const { return _model.Get(); }
    float TimerFill() const;

    // Takes part in the level (shown, outlined, timer reset, facing `camera`) or not (hidden).
    virtual void Initialize(bool active, Engine::Camera* camera);
    // A showcase copy: no timer, no remaining parts, the throw-only objects shown.
    virtual void InitializeForThrow();
    void SetKinematic(bool kinematic);
    // Calls RippedOff on every remaining part, in order.
    void RippedOff();

    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

protected:
    void Awake() override;
    void LateUpdate() override;
    // The fill completed: hands the item over to the steal behaviour.
    virtual void TimerComplete(StealBehaviour& sb);

    Engine::Ref<Engine::Transform> _model;

private:
    // The canvas's set-up offset and the renderers' own materials, taken when the
    // item is created (and again when set up, whichever comes last).
    void CaptureSetUp();
    StealBehaviour* StealBehaviourOf(Engine::Collider& other) const;
    // Starts the fill unless the steal behaviour is busy with a timer or a steal.
    void TryStartTimer(StealBehaviour& sb);
    // Gives every renderer the same material array.
    void SetMaterials(const std::vector<Engine::Render::MaterialPtr>& materials);

    int _index = 0;
    bool _gripOnly = false;
    Engine::Ref<Engine::UI::Canvas> _handCanvas;
    Engine::Ref<ItemTimer> _timer;
    std::vector<Engine::Render::MaterialPtr> _materials; // the first renderer's own, restored when taken
    std::vector<Engine::Render::MaterialPtr> _outlineMaterials;
    std::vector<Engine::Ref<Engine::Render::MeshRenderer>> _renderers;
    std::vector<Engine::Ref<StealItemRemainingPart>> _remainingParts;
    std::vector<Engine::Ref<Engine::GameObject>> _activateOnThrow;
    bool _stolen = false;
    bool _active = false;
    Engine::Ref<Engine::Transform> _cam;
    Engine::Ref<Engine::Transform> _canvasTransform;
    Engine::Vector3 _canvasOffset{0.f};
    Engine::Tween _timerAnim;
    // The steal behaviour whose trigger is inside the volume now (empty when none).
    Engine::Ref<StealBehaviour> _inside;
};

} // namespace Game::Components
