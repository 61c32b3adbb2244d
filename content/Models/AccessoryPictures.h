#pragma once
// The accessories' pictures, rendered from their models at start-up (on the
// CPU, so no GL is needed): a hand wearing the accessory, framed on where it
// sits. The shop cell and the progress screen's filled picture show that
// render; the progress screen's outline picture is its silhouette in white.

#include <Engine/Render/Sprites.h>

#include <string>
#include <string_view>

namespace Content::Models {

std::string ShopSpriteName(std::string_view id);
std::string ProgressIconName(std::string_view id);
std::string ProgressIconWhiteName(std::string_view id);

// Pixels on a side of every picture.
inline constexpr int AccessoryPictureSize = 256;

// A hand wearing accessory `id` (an unknown id: the bare hand), transparent around it.
Engine::Render::SpritePixels RenderAccessoryPicture(std::string_view id, int size = AccessoryPictureSize);
// The outline picture made from a filled one: a white rim round its silhouette
// over a faint white fill, nothing outside it.
Engine::Render::SpritePixels OutlinePicture(const Engine::Render::SpritePixels& filled);
// Renders and registers the three pictures of every accessory with a model (once per process).
void RegisterAccessoryPictures();

} // namespace Content::Models
