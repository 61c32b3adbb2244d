#pragma once
// Draws a mesh at its object's transform with a material per sub-mesh (the
// last material serves the sub-meshes beyond the array). Disabling the
// component hides it.

#include <Engine/Core/Component.h>
#include <Engine/Core/World.h>
#include <Engine/Render/Material.h>
#include <Engine/Render/Mesh.h>
#include <vector>

namespace Engine::Render {

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : _mesh(std::move(mesh)) {
        _materials.push_back(std::move(material));
    }

    const MeshPtr& GetMesh() const { return _mesh; }
    void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }
    const std::vector<MaterialPtr>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials) { _materials = std::move(materials); }
    // The first material, or null.
    const MaterialPtr& SharedMaterial() const;
    void SetSharedMaterial(MaterialPtr material) { _materials.assign(1, std::move(material)); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    MeshPtr _mesh;
    std::vector<MaterialPtr> _materials;
};

// The enabled mesh renderers of a world, in the order they were enabled. No GL.
class MeshRendererRegistry final : public WorldExtension {
public:
    explicit MeshRendererRegistry(World&) {}
    std::vector<MeshRenderer*> renderers;
};

} // namespace Engine::Render
