#include <Engine/Render/MeshRenderer.h>
#include <algorithm>

namespace Engine::Render {

const MaterialPtr& MeshRenderer::SharedMaterial() const {
    static const MaterialPtr none;
    return _materials.empty() ? none : _materials.front();
}

void MeshRenderer::BuildFromSource() const {
    // Moved out first: a source that asks for the mesh again sees no source, not itself.
    const std::function<MeshPtr()> build = std::move(_source);
    _source = nullptr;
    _mesh = build();
}

void MeshRenderer::OnEnable() {
    GetWorld().Extension<MeshRendererRegistry>().renderers.push_back(this);
}

void MeshRenderer::OnDisable() {
    if (auto* registry = GetWorld().FindExtension<MeshRendererRegistry>())
        std::erase(registry->renderers, this);
}

} // namespace Engine::Render
