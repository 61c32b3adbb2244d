#pragma once
// The throw animations of the end-of-level showcase: an animated hand that the
// showcase hand follows, animated copies of the items, and one animator with
// the triggers "zipper" (the bag opens) and "throw" with the integer
// "item_type" (a throw per kind; 0 is the generic throw of items carried in
// the grip pose). Events of the animations call the four moments below; they
// arrive from inside the animator's update (the animation phase).

#include "foundation/ZephEvent.h"
#include "level/ItemType.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <vector>

namespace Engine {
class Animator;
}

namespace Game::Components {

class AnimatedItem;
class HandRig;

class ThrowAnimsHandler : public Engine::Component {
public:
    // Scene set-up: the animator (on this object, where the events arrive) and the animated hand.
    void SetUp(Engine::Animator& animator, HandRig& animatedHand);
    // Collects every AnimatedItem below the handler (done once the set-up is built).
    void Cache();

    // Hides every animated item and opens the bag ("zipper").
    void Initialize();
    // Shows the first animated copy of the kind and starts its throw; false
    // (nothing started, no events will follow) when the kind has no copy.
    bool Throw(Level::ItemType type);
    // The generic throw ("item_type" 0), for items carried in the grip pose.
    void ThrowGeneric();
    // The first animated copy of the kind, or null when there is none.
    Engine::Transform* GetItem(Level::ItemType type) const;
    // The copy chosen by the last Throw, or null.
    Engine::Transform* CurrentItem() const { return _currentItem.Get(); }

    // Animation events.
    void AnimationTakeOutPoint() { AnimationTakeOutPointEvent.SafeInvoke(); }
    void AnimationThrowPoint() { AnimationThrowPointEvent.SafeInvoke(); }
    void AnimationComplete() { AnimCompletedEvent.SafeInvoke(); }
    void ZipperComplete() { ZipperCompleteEvent.SafeInvoke(); }
    void AnimationBeforeThrow() {}
    bool ReceiveMessage(std::string_view name, const Engine::MessageArgument& argument) override;

    Engine::Ref<HandRig> AnimatedHand;
    Helpers::Utils::ZephEvents::ZephEvent<> AnimationThrowPointEvent;   // the item leaves the hand
    Helpers::Utils::ZephEvents::ZephEvent<> AnimationTakeOutPointEvent; // the hand has an item out of the bag
    Helpers::Utils::ZephEvents::ZephEvent<> ZipperCompleteEvent;        // the bag is open
    Helpers::Utils::ZephEvents::ZephEvent<> AnimCompletedEvent;         // a throw has ended

    Engine::Animator* Animator() const { return _animator.Get(); }

private:
    std::vector<Engine::Ref<AnimatedItem>> _items;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Transform> _currentItem;
};

} // namespace Game::Components
