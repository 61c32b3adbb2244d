/*
 * Keeps named pictures in one process-wide store and hands out pointers to them. Find tries what
 * is already stored, then a generator, then the name as a file path, and last the name under each
 * search folder in the order added. A painted or loaded picture is stored, so later lookups end at
 * the first step. A name that fails everywhere is remembered and warned about once.
 */
#include <Engine/Core/Log.h>
#include <Engine/Render/Sprites.h>
#include <filesystem>
#include <functional>
#include <map>
#include <stb_image.h>

namespace Engine::Render::Sprites {
namespace {

struct Store {
    std::map<std::string, SpritePixels, std::less<>> sprites;
    std::map<std::string, std::function<SpritePixels()>, std::less<>> generators; // painted on first use
    std::map<std::string, bool, std::less<>> missing; // names already warned about
    std::vector<std::string> folders;
    // Counts up from 1048576, so the first painted picture gets version 1048577. Clear leaves it
    // alone, so a name painted again afterwards still gets a new number.
    std::uint64_t paints = 1u << 20; // versions of generated pictures, above any re-registration's
};

Store& S() {
    static Store s;
    return s;
}

bool LoadFile(const std::filesystem::path& path, SpritePixels& out) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!data)
        return false;
    out.width = w;
    out.height = h;
    // The 4 passed to stbi_load forces four bytes per pixel whatever the file holds: 2 by 3 pixels
    // give 24 bytes. The product is taken in std::size_t so that it does not overflow int.
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(data);
    return true;
}

} // namespace

void Register(std::string name, SpritePixels pixels) {
    auto& slot = S().sprites[name];
    // The version is read from the old slot before the move overwrites it. The slot is replaced in
    // place, so a pointer from an earlier Find sees the new picture.
    pixels.version = slot.version + 1;
    slot = std::move(pixels);
}

void RegisterGenerator(std::string name, std::function<SpritePixels()> paint) {
    Store& s = S();
    // The stored picture must go, as Find would return it before it ever reached the generator.
    // This ends the life of pointers Find gave for the name.
    s.sprites.erase(name);
    s.missing.erase(name);
    s.generators[std::move(name)] = std::move(paint);
}

bool Pending(std::string_view name) {
    return S().generators.count(name) > 0;
}

void AddSearchFolder(std::string folder) {
    S().folders.push_back(std::move(folder));
}

const SpritePixels* Find(std::string_view name) {
    Store& s = S();
    if (name.empty())
        return nullptr;
    if (auto it = s.sprites.find(name); it != s.sprites.end())
        return &it->second;
    if (auto it = s.generators.find(name); it != s.generators.end()) {
        // Moved out and erased before it runs, so a generator paints once and Pending turns false.
        std::function<SpritePixels()> paint = std::move(it->second);
        s.generators.erase(it);
        auto& slot = s.sprites[std::string(name)];
        slot = paint();
        // A version no earlier picture had, so a name painted again is uploaded again.
        slot.version = ++s.paints;
        return &slot;
    }
    if (s.missing.count(name))
        return nullptr;
    std::vector<std::filesystem::path> candidates{std::filesystem::path(name)};
    for (const std::string& folder : s.folders)
        candidates.push_back(std::filesystem::path(folder) / name);
    for (const auto& path : candidates) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        SpritePixels pixels;
        if (LoadFile(path, pixels)) {
            auto& slot = s.sprites[std::string(name)];
            slot = std::move(pixels);
            return &slot;
        }
        Log::Warning("Sprite \"" + std::string(name) + "\": " + path.string() +
                     " is not a readable PNG or JPEG");
    }
    // From here the name is not searched on disk again until Clear or RegisterGenerator forgets
    // it.
    s.missing[std::string(name)] = true;
    Log::Warning("No sprite \"" + std::string(name) +
                 "\": register it with Render::Sprites::Register or put the file under a search folder; "
                 "drawing the plain colour");
    return nullptr;
}

// Search folders are kept, and pointers handed out by Find end here.
void Clear() {
    S().sprites.clear();
    S().generators.clear();
    S().missing.clear();
}

} // namespace Engine::Render::Sprites
