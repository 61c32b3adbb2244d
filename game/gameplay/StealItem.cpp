/*
 * Lets an item be taken by standing near it. A player trigger entering the volume starts a 0.5 s
 * fill, leaving drains it, and a full timer hands the item to StealBehaviour. That behaviour's
 * flags are shared by all items and let one timer run at a time; an item refused for that reason
 * remembers the player in _inside and tries again from LateUpdate. _active and _stolen switch off
 * the trigger and per-frame work for items that are hidden or already taken.
 */
#include "gameplay/StealItem.h"

#include "gameplay/GameConstants.h"
#include "gameplay/HandRig.h"
#include "gameplay/ItemTimer.h"
#include "gameplay/StealBehaviour.h"
#include "gameplay/StealItemRemainingPart.h"
#include "gameplay/TimerDisc.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Physics/Collider.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/UI/Canvas.h>

namespace Game::Components {

void StealItem::SetUp(const SetUpData& d) {
    Type = d.type;
    _index = d.index;
    _gripOnly = d.gripOnly;
    GripHandRig = d.gripHandRig;
    StealPosition = d.stealPosition;
    _model = d.model;
    _handCanvas = d.handCanvas;
    _timer = d.timer;
    _renderers.assign(d.renderers.begin(), d.renderers.end());
    _outlineMaterials = d.outlineMaterials;
    _remainingParts.assign(d.remainingParts.begin(), d.remainingParts.end());
    _activateOnThrow.assign(d.activateOnThrow.begin(), d.activateOnThrow.end());
    PointingOffset = d.pointingOffset;
    CaptureSetUp();
}

void StealItem::Awake() {
    CaptureSetUp();
}

// Has to run while the item still looks as it was built: before Initialize puts on the outline
// materials, since _materials is what TimerComplete puts back, and before LateUpdate moves the
// canvas, since _canvasOffset is its original local position.
void StealItem::CaptureSetUp() {
    if (Engine::UI::Canvas* canvas = _handCanvas.Get()) {
        _canvasTransform = &canvas->GetTransform();
        _canvasOffset = canvas->GetTransform().LocalPosition();
    }
    if (!_renderers.empty())
        if (Engine::Render::MeshRenderer* first = _renderers.front().Get())
            _materials = first->SharedMaterials();
}

float StealItem::TimerFill() const {
    return _timer ? _timer->Fill() : 0.f;
}

// Every renderer gets the same list, and CaptureSetUp reads the originals from the first renderer
// alone, so the renderers of one item are expected to share their materials.
void StealItem::SetMaterials(const std::vector<Engine::Render::MaterialPtr>& materials) {
    for (auto& r : _renderers)
        if (Engine::Render::MeshRenderer* renderer = r.Get())
            renderer->SetSharedMaterials(materials);
}

// For a hidden placement this stops after switching the object off; camera, timer and outline stay
// untouched, and _active keeps the trigger handlers from reacting.
void StealItem::Initialize(bool active, Engine::Camera* camera) {
    _active = active;
    GetGameObject().SetActive(active);
    if (!active)
        return;
    _cam = camera ? &camera->GetTransform() : nullptr;
    if (ItemTimer* timer = _timer.Get())
        timer->SetFill(0.f);
    SetMaterials(_outlineMaterials);
}

// Strips the item down for throwing: no timer canvas, no parts that would stay behind, and the
// objects meant for the throw switched on.
void StealItem::InitializeForThrow() {
    if (Engine::UI::Canvas* canvas = _handCanvas.Get())
        canvas->GetGameObject().SetActive(false);
    for (auto& part : _remainingParts)
        if (StealItemRemainingPart* p = part.Get())
            p->GetGameObject().SetActive(false);
    for (auto& object : _activateOnThrow)
        if (Engine::GameObject* go = object.Get())
            go->SetActive(true);
}

void StealItem::SetKinematic(bool kinematic) {
    if (auto* body = GetGameObject().GetComponent<Engine::Rigidbody>())
        body->SetKinematic(kinematic);
}

void StealItem::RippedOff() {
    for (auto& part : _remainingParts)
        if (StealItemRemainingPart* p = part.Get())
            p->RippedOff(*this);
}

void StealItem::LateUpdate() {
    if (!_active || _stolen)
        return;
    // Still inside the volume when the other item's timer or steal is over: this
    // one's timer starts now, so overlapping volumes never leave an item untakeable.
    if (StealBehaviour* sb = _inside.Get(); sb && !sb->IsStealing() && !sb->StealItemTimerActive())
        TryStartTimer(*sb);
    Engine::Transform* canvas = _canvasTransform.Get();
    Engine::Transform* cam = _cam.Get();
    if (!canvas || !cam)
        return;
    if (auto* disc = canvas->GetGameObject().GetComponent<TimerDisc>()) {
        disc->Place(*cam, TimerFill()); // shown near the hand, beside the item
        return;
    }
    // Same height and horizontal distance as set up, on the camera's side of the item, facing it.
    const Engine::Vector3 base = GetTransform().Position() + Engine::Vector3(0.f, _canvasOffset.y, 0.f);
    const Engine::Vector3 dir = Engine::Math::Normalized(cam->Position() - base);
    // Example: a set-up offset of (0.3, 0.5, 0.4) gives a base 0.5 above the item and r = 0.5, the
    // length of (0.3, 0, 0.4). With the camera level with the base, the canvas sits 0.5 from it
    // towards the camera.
    const float r = glm::length(Engine::Vector3(_canvasOffset.x, 0.f, _canvasOffset.z));
    canvas->SetPosition(base + dir * r);
    canvas->SetForward(-dir);
}

// Gives null for colliders outside the player's trigger layer, so other bodies passing through the
// volume are ignored. The behaviour is looked up from the collider towards its parents.
StealBehaviour* StealItem::StealBehaviourOf(Engine::Collider& other) const {
    if (other.GetGameObject().Layer() != GameConstants::PlayerTriggerLayer)
        return nullptr;
    return other.GetGameObject().GetComponentInParent<StealBehaviour>();
}

void StealItem::OnTriggerEnter(Engine::Collider& other) {
    if (!_active || _stolen)
        return;
    StealBehaviour* sb = StealBehaviourOf(other);
    if (!sb)
        return;
    // Stored even if the timer is refused just below; LateUpdate relies on it to start the timer
    // later without a new enter event.
    _inside = sb;
    TryStartTimer(*sb);
}

void StealItem::TryStartTimer(StealBehaviour& sb) {
    if (sb.IsStealing() || sb.StealItemTimerActive())
        return;
    _timerAnim.Kill(false);
    // Claims the player's single timer slot before the fill begins, so another item entered in the
    // meantime is turned away by the test above.
    sb.ItemTriggerState(true, GetTransform());
    ItemTimer* timer = _timer.Get();
    Engine::Ref<StealBehaviour> behaviour(sb);
    // Runs the fill from 0 to 1 at an even pace, so it reads 0.5 after 0.25 s. From(0) makes a
    // player who comes back during the drain start over instead of keeping the rest.
    _timerAnim = Engine::Tweens::To([timer] { return Engine::TweenValue::Of(timer ? timer->Fill() : 0.f); },
                                    [timer](const Engine::TweenValue& v) {
                                        if (timer)
                                            timer->SetFill(v.AsFloat());
                                    },
                                    Engine::TweenValue::Of(1.f), 0.5f)
                     .From(0.f)
                     .SetEase(Engine::Ease::Linear)
                     .SetTarget(timer)
                     .OnComplete([this, behaviour] {
                         if (StealBehaviour* s = behaviour.Get())
                             TimerComplete(*s);
                     });
}

void StealItem::OnTriggerExit(Engine::Collider& other) {
    if (!_active || _stolen)
        return;
    StealBehaviour* sb = StealBehaviourOf(other);
    if (!sb)
        return;
    if (_inside.Get() == sb)
        _inside = nullptr;
    // StealBehaviour ignores this when another item's timer is the one running, so leaving an
    // overlapping volume does not free the slot for a second timer.
    sb->ItemTriggerState(false, GetTransform());
    // The fill tween has to go first: left running, it would fight the drain over the same value
    // and could still complete and steal an item the player has left.
    _timerAnim.Kill(false);
    ItemTimer* timer = _timer.Get();
    // Has no From, so it drains from the current value: leaving after 0.2 s means from 0.4 to 0.
    // The drain takes 0.3 s whatever the starting value.
    _timerAnim = Engine::Tweens::To([timer] { return Engine::TweenValue::Of(timer ? timer->Fill() : 0.f); },
                                    [timer](const Engine::TweenValue& v) {
                                        if (timer)
                                            timer->SetFill(v.AsFloat());
                                    },
                                    Engine::TweenValue::Of(0.f), 0.3f)
                     .SetTarget(timer);
}

void StealItem::TimerComplete(StealBehaviour& sb) {
    if (sb.IsStealing()) {
        // Another steal runs: this item waits (and starts again once it is free).
        if (ItemTimer* timer = _timer.Get())
            timer->SetFill(0.f);
        return;
    }
    for (auto& part : _remainingParts)
        if (StealItemRemainingPart* p = part.Get())
            p->StealWillStart(*this);
    // Releases the timer slot before the steal begins, which gives listeners the order timer
    // stopped, then steal started.
    sb.ItemTriggerState(false, GetTransform());
    if (Engine::UI::Canvas* canvas = _handCanvas.Get())
        canvas->GetGameObject().SetActive(false);
    // Set before the hand-over, so that from here on the item ignores triggers and LateUpdate no
    // longer places its canvas or restarts its timer.
    _stolen = true;
    // The original materials return before the hand takes the item, so it is carried without the
    // outline.
    SetMaterials(_materials);
    sb.Steal(*this);
}

} // namespace Game::Components
