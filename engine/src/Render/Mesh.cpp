/*
 * Finds a mesh's bounds from its vertices and turns its triangles to agree with their normals.
 */
#include <Engine/Render/Mesh.h>
#include <algorithm>

namespace Engine::Render {

std::pair<Vector3, Vector3> Mesh::Bounds() const {
    if (vertices.empty())
        return {Vector3(0.f), Vector3(0.f)};
    Vector3 lo = vertices[0].position, hi = lo;
    for (const Vertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {lo, hi};
}

void Mesh::FixWinding() {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        // Clockwise seen from outside in a left-handed frame: (b − a) × (c − a) points outwards.
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        // With a (0,0,0), b (1,0,0), c (0,0,1) and normals up, face is (0,-1,0) and the dot
        // product -3, so the last two indices swap. A triangle without area gives 0 and stays.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.f)
            std::swap(indices[i + 1], indices[i + 2]);
    }
    MarkChanged();
}

} // namespace Engine::Render
