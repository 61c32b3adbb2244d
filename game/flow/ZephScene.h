#pragma once

#include "foundation/EnumNames.h"

#include <cstdint>

namespace SceneUtils {

// The game's scenes; each member's engine scene carries the member's name.
enum class ZephScene : std::int32_t { None = 0, Opening = 1, Game = 2 };

} // namespace SceneUtils

HALLPASS_ENUM_NAMES(SceneUtils::ZephScene, {SceneUtils::ZephScene::None, "None"},
                    {SceneUtils::ZephScene::Opening, "Opening"}, {SceneUtils::ZephScene::Game, "Game"})
