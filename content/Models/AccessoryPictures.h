#pragma once
// The accessories' pictures, rendered from their models when a screen first
// draws them (on the CPU, so no GL is needed): a hand wearing the accessory. The shop cell frames
// it on where the accessory sits (a ring close up); the progress screen's
// filled picture shows the whole hand wearing it, and its outline picture is
// that silhouette in white.

#include "Accessories.h"

#include <Engine/Render/Sprites.h>
#include <string>
#include <string_view>

namespace Content::Models {

std::string ShopSpriteName(std::string_view id);
std::string ProgressIconName(std::string_view id);
std::string ProgressIconWhiteName(std::string_view id);

// Pixels on a side of the progress pictures and of the shop's icons.
inline constexpr int AccessoryPictureSize = 256;
inline constexpr int ShopIconSize = 192;
// The framing of the whole hand (the progress pictures, and whole-hand accessories anywhere).
inline constexpr AccessoryShot WholeHandShot{{0.f, 0.f, 0.07f}, 0.27f};

// A hand wearing accessory `id` (an unknown id: the bare hand), transparent
// around it; framed as the accessory's shop icon, or on the whole hand.
Engine::Render::SpritePixels RenderAccessoryPicture(std::string_view id, int size = AccessoryPictureSize,
                                                    bool wholeHand = false);
// The outline picture made from a filled one: a white rim round its silhouette
// over a faint white fill, nothing outside it.
Engine::Render::SpritePixels OutlinePicture(const Engine::Render::SpritePixels& filled);
// Registers the three pictures of every accessory, each rendered on its first draw.
void RegisterAccessoryPictures();

} // namespace Content::Models
