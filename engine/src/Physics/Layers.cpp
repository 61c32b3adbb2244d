#include <Engine/Core/Log.h>
#include <Engine/Physics/Layers.h>
#include <array>
#include <string>

namespace Engine {

namespace {

// The project's layer names. Layers 1..7 are kept free for the engine's own
// uses; the game's layers start at 8. GameConstants resolves them by name, so
// the numbers may change without touching the game.
constexpr std::array<std::string_view, Layers::Count> kLayerNames = [] {
    std::array<std::string_view, Layers::Count> names{};
    names[0] = "Default";
    names[8] = "Player";        // the player's body (its character controller)
    names[9] = "PlayerTrigger"; // the player's steal trigger
    names[10] = "Object";       // obstacles
    names[11] = "Wall";         // room walls the camera looks through
    names[12] = "ItemTrigger";  // the trigger volumes round the items
    return names;
}();

} // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty())
        return -1;
    for (int i = 0; i < Count; ++i)
        if (kLayerNames[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count)
        return {};
    return kLayerNames[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Warning("LayerMask::GetMask: no layer is named \"" + std::string(name) + "\"");
            continue;
        }
        mask.bits |= 1u << layer;
    }
    return mask;
}

} // namespace Engine
