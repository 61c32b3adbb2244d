#pragma once
// The phases of a scripted steal, in the animator's trigger order.

#include "foundation/EnumNames.h"

#include <cstdint>

namespace Game::Components {

enum class StealAnimState : std::int32_t {
    Hold = 0, // the animation plays through on its own
    Tap = 1,  // each touch plays one tap animation; one more touch ends the phase
    Pick = 2, // the item is ripped off as the phase begins, then the animation plays
};

} // namespace Game::Components

HALLPASS_ENUM_NAMES(Game::Components::StealAnimState, {Game::Components::StealAnimState::Hold, "Hold"},
                    {Game::Components::StealAnimState::Tap, "Tap"},
                    {Game::Components::StealAnimState::Pick, "Pick"})
