/*
 * Moves a part out of its stealable item to the item's parent at one of two moments, chosen by
 * _changeParentInRipOff.
 */
#include "gameplay/StealItemRemainingPart.h"

#include "gameplay/StealItem.h"

#include <Engine/Core/GameObject.h>

namespace Game::Components {

void StealItemRemainingPart::StealWillStart(StealItem& stealItem) {
    if (!_changeParentInRipOff)
        GetTransform().SetParent(stealItem.GetTransform().Parent(), true);
}

void StealItemRemainingPart::RippedOff(StealItem& stealItem) {
    if (_changeParentInRipOff)
        GetTransform().SetParent(stealItem.GetTransform().Parent(), true);
    // Runs for both kinds of part, including one that already left when the steal started.
    GetGameObject().SetActive(true);
}

} // namespace Game::Components
