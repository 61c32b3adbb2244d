#include "Palette.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace Content::Models::Palette {
namespace {

enum class Kind : std::uint8_t { Lit, Glow, Glass };

std::uint64_t Key(Color c, Kind kind) {
    auto channel = [](float v) {
        return static_cast<std::uint64_t>(std::lround(Engine::Math::Clamp01(v) * 255.f));
    };
    return channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16 | channel(c.a) << 24 |
           static_cast<std::uint64_t>(kind) << 32;
}

const Engine::Render::MaterialPtr& Get(Color color, Kind kind) {
    // One material per colour and kind for the whole run; the game runs on one thread.
    static std::map<std::uint64_t, Engine::Render::MaterialPtr> materials;
    auto& slot = materials[Key(color, kind)];
    if (!slot) {
        char name[32];
        std::snprintf(name, sizeof name, "%s #%02X%02X%02X",
                      kind == Kind::Lit    ? "Lit"
                      : kind == Kind::Glow ? "Glow"
                                           : "Glass",
                      static_cast<unsigned>(std::lround(color.r * 255.f)),
                      static_cast<unsigned>(std::lround(color.g * 255.f)),
                      static_cast<unsigned>(std::lround(color.b * 255.f)));
        switch (kind) {
        case Kind::Lit:
            slot = Engine::Render::Material::Lit(color, name);
            break;
        case Kind::Glow:
            slot = Engine::Render::Material::Unlit(color, name);
            break;
        case Kind::Glass:
            slot = Engine::Render::Material::Transparent(color, name);
            break;
        }
    }
    return slot;
}

} // namespace

Engine::Render::Lighting SceneLighting() {
    Engine::Render::Lighting l;
    // Towards which the sun shines: down and away from a camera behind the hand
    // (looking along +Z), so the faces turned to the camera catch some of it.
    l.direction = Engine::Math::Normalized({0.3f, -0.85f, 0.55f});
    // Direct light, a little below the engine's 1.0 so sunlit tops keep their colour.
    l.sun = Color(0.78f, 0.76f, 0.72f);
    // Ambient from above and from below, both raised (engine: 0.62–0.74 and 0.34–0.38):
    // faces away from the sun stay at about 70 % instead of 50 %.
    l.skyAmbient = Color(0.8f, 0.82f, 0.88f);
    l.groundAmbient = Color(0.6f, 0.58f, 0.57f);
    return l;
}

const Engine::Render::MaterialPtr& Lit(Color color) {
    return Get(color, Kind::Lit);
}
const Engine::Render::MaterialPtr& Glow(Color color) {
    return Get(color, Kind::Glow);
}
const Engine::Render::MaterialPtr& Glass(Color color) {
    return Get(color, Kind::Glass);
}

} // namespace Content::Models::Palette
