/*
 * Makes shared materials for the common looks: Lit sets name and colour on a default Material, and
 * the other factories start from it and change only the fields that set them apart, so the rest
 * keeps its defaults.
 */
#include <Engine/Render/Material.h>

namespace Engine::Render {

std::shared_ptr<Material> Material::Lit(Color color, std::string name) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

std::shared_ptr<Material> Material::Unlit(Color color, std::string name) {
    auto m = Lit(color, std::move(name));
    m->lit = false;
    return m;
}

std::shared_ptr<Material> Material::Transparent(Color color, std::string name) {
    auto m = Lit(color, std::move(name));
    m->transparent = true;
    return m;
}

std::shared_ptr<Material> Material::Outlined(Color color, Color outline, float width, std::string name) {
    auto m = Lit(color, std::move(name));
    m->outlineColor = outline;
    m->outlineWidth = width;
    return m;
}

} // namespace Engine::Render
