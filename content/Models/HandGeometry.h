#pragma once
// The switch for the bare hand's meshes. The hand's meshes ride on its joints,
// so no one object holds them all; this component's object ("HandGeo", a child
// of the hand's root) stands in for them: while it is active and enabled the
// meshes draw, and deactivating it hides them without touching the joints (an
// accessory that covers the whole hand does that). Its callbacks run when its
// object is (de)activated, in the same frame.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Render/MeshRenderer.h>
#include <vector>

namespace Content::Models {

class HandGeometry final : public Engine::Component {
public:
    void SetRenderers(const std::vector<Engine::Render::MeshRenderer*>& renderers);

protected:
    void OnEnable() override { Show(true); }
    void OnDisable() override { Show(false); }

private:
    void Show(bool shown);
    std::vector<Engine::Ref<Engine::Render::MeshRenderer>> _renderers;
};

} // namespace Content::Models
