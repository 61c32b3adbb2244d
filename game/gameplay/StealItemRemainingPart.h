#pragma once
// A part of a stealable item that stays behind in the room when the item is
// taken (a stand under a globe, a cable, a bracket on the wall).

#include <Engine/Core/Component.h>

namespace Game::Components {

class StealItem;

class StealItemRemainingPart : public Engine::Component {
public:
    // Scene set-up: true to leave the item when the hand rips it off, false to
    // leave it already when the steal starts.
    void SetUp(bool changeParentInRipOff) { _changeParentInRipOff = changeParentInRipOff; }

    // The steal is about to start: unless the part waits for the rip-off, it
    // moves to the item's parent (keeping its world pose) and stays in the room.
    void StealWillStart(StealItem& stealItem);
    // The hand ripped the item off: a part that waited leaves it now; the part
    // is shown (it may have been hidden until now).
    void RippedOff(StealItem& stealItem);

private:
    bool _changeParentInRipOff = false;
};

} // namespace Game::Components
