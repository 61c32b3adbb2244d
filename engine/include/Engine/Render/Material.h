#pragma once
// How a surface is drawn: lit or unlit colour, opaque or transparent, with an
// optional outline (a band of constant screen width around the silhouette,
// used to highlight stealable items). Materials are shared by reference: a
// renderer's material array holds pointers, and changing a material changes
// every renderer that uses it.

#include <Engine/Core/Math.h>
#include <memory>
#include <string>

namespace Engine::Render {

class Material {
public:
    std::string name;
    Color color = Color::White();
    bool lit = true;          // false: the colour as it is, no light
    bool transparent = false; // blended over what is behind, drawn after opaque surfaces, far to near
    float outlineWidth = 0.f; // pixels on a 1080-pixel-wide screen (scaled with the screen); 0: no outline
    Color outlineColor = Color::White();
    int renderQueue = 0; // within a pass, lower draws first

    bool HasOutline() const { return outlineWidth > 0.f; }

    static std::shared_ptr<Material> Lit(Color color, std::string name = "Lit");
    static std::shared_ptr<Material> Unlit(Color color, std::string name = "Unlit");
    static std::shared_ptr<Material> Transparent(Color color, std::string name = "Transparent");
    static std::shared_ptr<Material> Outlined(Color color, Color outline, float width = 8.f,
                                              std::string name = "Outlined");
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace Engine::Render
