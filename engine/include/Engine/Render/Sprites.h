#pragma once
// Pictures that UI images show, by name. A name is either registered from
// pixels, or a PNG or JPEG file path (absolute, or under one of the search
// folders), loaded on first use. No GL: the drawing module uploads them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Render {

struct SpritePixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // rows from the top
    std::uint64_t version = 1;
};

namespace Sprites {
void Register(std::string name, SpritePixels pixels);
// A sprite painted by `paint` when it is first looked up (the first frame that
// draws it): runs that never draw it, headless ones included, never paint it.
void RegisterGenerator(std::string name, std::function<SpritePixels()> paint);
// Whether `name` has a generator that has not painted yet.
bool Pending(std::string_view name);
// Folders searched for relative file names, in order (the resources folder of the build).
void AddSearchFolder(std::string folder);
// The pixels for a name: registered, or loaded from a file. Null (with a warning
// logged once per name) when there is no such sprite.
const SpritePixels* Find(std::string_view name);
void Clear();
} // namespace Sprites

} // namespace Engine::Render
