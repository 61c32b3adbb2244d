/*
 * Switches a stored list of renderers on or off together, skipping null references.
 */
#include "HandGeometry.h"

namespace Content::Models {

void HandGeometry::SetRenderers(const std::vector<Engine::Render::MeshRenderer*>& renderers) {
    _renderers.assign(renderers.begin(), renderers.end());
    // Any callback before the first list reached no renderers, so catch up here.
    Show(IsActiveAndEnabled());
}

void HandGeometry::Show(bool shown) {
    for (auto& r : _renderers)
        if (auto* renderer = r.Get())
            renderer->SetEnabled(shown);
}

} // namespace Content::Models
