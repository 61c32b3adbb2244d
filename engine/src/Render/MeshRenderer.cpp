#include <Engine/Render/MeshRenderer.h>
#include <algorithm>

namespace Engine::Render {

const MaterialPtr& MeshRenderer::SharedMaterial() const {
    static const MaterialPtr none;
    return _materials.empty() ? none : _materials.front();
}

void MeshRenderer::OnEnable() {
    GetWorld().Extension<MeshRendererRegistry>().renderers.push_back(this);
}

void MeshRenderer::OnDisable() {
    if (auto* registry = GetWorld().FindExtension<MeshRendererRegistry>())
        std::erase(registry->renderers, this);
}

} // namespace Engine::Render
