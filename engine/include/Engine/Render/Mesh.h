#pragma once
// Triangle meshes on the CPU side: positions, normals and sub-meshes (one per
// material slot). The drawing module uploads a mesh when it is first drawn and
// again whenever its version moves on; nothing here needs a GL context.
//
// Winding: seen from outside (from where the normal points), a triangle's
// corners run clockwise, as left-handed engines draw them.

#include <Engine/Core/Math.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Render {

struct Vertex {
    Vector3 position{0.f};
    Vector3 normal{0, 1, 0};
};

struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Index ranges drawn with material slots 0, 1, ...; empty: one range over all indices.
    std::vector<SubMesh> subMeshes;

    std::size_t SubMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh GetSubMesh(std::size_t i) const {
        return subMeshes.empty() ? SubMesh{0, static_cast<std::uint32_t>(indices.size())} : subMeshes[i];
    }
    std::size_t TriangleCount() const { return indices.size() / 3; }
    // Axis-aligned bounds of the positions (min, max); zero for an empty mesh.
    std::pair<Vector3, Vector3> Bounds() const;

    // Call after changing the data so the drawing module uploads it again.
    void MarkChanged() { ++_version; }
    std::uint64_t Version() const { return _version; }

    // Flips triangles whose corners do not run clockwise around their normal.
    void FixWinding();

private:
    std::uint64_t _version = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace Engine::Render
