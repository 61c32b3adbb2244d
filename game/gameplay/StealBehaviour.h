#pragma once
// The stealing itself, on the player: once an item's timer is full the hand
// reaches to it and takes the grip pose (0.4 s), pulls it off and carries it to
// the start pose of a bag animation (0.4 s), follows that animation until the
// item is in the bag, and reports the end.
//
// Events, in the order of one steal: ItemTriggerStateChanged(false) → StealStarted
// (at once, with the item's steal position) → ... → StealEnded (after the follow
// camera is back, while IsStealing still reads true).

#include "foundation/ZephEvent.h"
#include "level/ItemType.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>

namespace Engine {
class Animator;
}

namespace Game::Components {

class HandRig;
class StealAnimationsHandler;
class StealItem;
class StealItemWithAnimation;

class StealBehaviour : public Engine::Component {
public:
    template <class... A> using ZephEvent = Helpers::Utils::ZephEvents::ZephEvent<A...>;

    // Scene set-up.
    void SetUp(StealAnimationsHandler& animHandler, HandRig& handRig, Engine::Animator& handAnimator);

    bool IsStealing() const { return _isStealing; }
    bool StealItemTimerActive() const { return _stealItemTimerActive; }

    // Items: an item's fill timer started (true) or stopped (false). While one
    // item's timer runs, a stop reported by another item (its volume left, its
    // timer never started) changes nothing and raises nothing: only the item
    // whose timer runs can end it, so no second timer starts beside it.
    void ItemTriggerState(bool active, Engine::Transform& item);
    // An item whose timer completed hands itself over. Grabbed, or played
    // through its scripted sequence when it is a StealItemWithAnimation.
    void Steal(StealItem& stealItem);
    // The item being stolen (null between steals, or once it is in the bag).
    StealItem* CurrentItem() const { return _currentItem.Get(); }

    // (active, item): an item's timer started or stopped for this player.
    ZephEvent<bool, Engine::Transform*> ItemTriggerStateChanged;
    // A steal started; the item's steal position (may be null).
    ZephEvent<Engine::Transform*> StealStarted;
    // A steal ended; the stolen item's kind. Raised once per steal.
    ZephEvent<Level::ItemType> StealEnded;

private:
    void Grab(StealItem& stealItem);
    void GrabReturn(Engine::Ref<StealItem> stealItem);
    Engine::Task AnimatedStealEnd(Engine::Ref<StealItemWithAnimation> sa);
    Engine::Task PutToBagAnim(Engine::Ref<StealItem> stealItem, Level::ItemType type, bool gripOnly);

    Engine::Ref<StealAnimationsHandler> _animHandler;
    Engine::Ref<HandRig> _handRig;
    Engine::Ref<Engine::Animator> _handAnimator;
    Engine::Ref<StealItem> _currentItem;
    Engine::Ref<Engine::Transform> _timerItem; // the item whose fill timer runs
    bool _isStealing = false;
    bool _stealItemTimerActive = false;
};

} // namespace Game::Components
