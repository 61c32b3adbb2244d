#pragma once
// Draws a mesh at its object's transform with a material per sub-mesh (the
// last material serves the sub-meshes beyond the array). Disabling the
// component hides it. The mesh may be given as a source that builds it when it
// is first asked for (the first frame that draws it, or a measurement of it):
// a renderer that is never shown never builds its mesh.

#include <Engine/Core/Component.h>
#include <Engine/Core/World.h>
#include <Engine/Render/Material.h>
#include <Engine/Render/Mesh.h>
#include <functional>
#include <vector>

namespace Engine::Render {

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : _mesh(std::move(mesh)) {
        _materials.push_back(std::move(material));
    }

    // The mesh; a pending source builds it now.
    const MeshPtr& GetMesh() const {
        if (_source)
            BuildFromSource();
        return _mesh;
    }
    void SetMesh(MeshPtr mesh) {
        _source = nullptr;
        _mesh = std::move(mesh);
    }
    // `build` runs once, on the first GetMesh; it must own what it reads.
    void SetMeshSource(std::function<MeshPtr()> build) {
        _mesh = nullptr;
        _source = std::move(build);
    }
    // Whether the mesh is still to be built from its source.
    bool MeshPending() const { return static_cast<bool>(_source); }
    const std::vector<MaterialPtr>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<MaterialPtr> materials) { _materials = std::move(materials); }
    // The first material, or null.
    const MaterialPtr& SharedMaterial() const;
    void SetSharedMaterial(MaterialPtr material) { _materials.assign(1, std::move(material)); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildFromSource() const;

    mutable MeshPtr _mesh;
    mutable std::function<MeshPtr()> _source;
    std::vector<MaterialPtr> _materials;
};

// The enabled mesh renderers of a world, in the order they were enabled. No GL.
class MeshRendererRegistry final : public WorldExtension {
public:
    explicit MeshRendererRegistry(World&) {}
    std::vector<MeshRenderer*> renderers;
};

} // namespace Engine::Render
