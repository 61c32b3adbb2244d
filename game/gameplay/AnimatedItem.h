#pragma once
// An animated copy of an item in the bag and throw animations: which item kind it stands for.

#include "level/ItemType.h"

#include <Engine/Core/Component.h>

namespace Game::Components {

class AnimatedItem : public Engine::Component {
public:
    Level::ItemType Type = Level::ItemType::None;
};

} // namespace Game::Components
