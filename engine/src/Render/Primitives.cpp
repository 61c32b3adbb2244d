// Primitive meshes: box, rounded box, sphere, cylinder, cone, capsule, torus,
// plane, and merging parts into one mesh. Each builder emits quads or
// triangles in any order and lets FixWinding make them face outwards.

#include <Engine/Render/Primitives.h>
#include <algorithm>
#include <cmath>
#include <map>

namespace Engine::Render::Primitives {
namespace {

constexpr float TwoPi = 2.f * Math::Pi;

// The mesh starts empty; Finish has to be the last step of a builder, once vertices, normals and
// indices are in.
MeshPtr Make(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    return m;
}

// Returns the new vertex's index for Tri and Quad. The normal may have any length above zero, as
// it is normalised here; Cone relies on that.
std::uint32_t Add(Mesh& m, Vector3 p, Vector3 n) {
    m.vertices.push_back({p, Math::Normalized(n)});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

void Tri(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Splits along the a-c diagonal, so the corners must go round the edge, in either direction;
// FixWinding settles which way the triangles face.
void Quad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(m, a, b, c);
    Tri(m, a, c, d);
}

// A grid of (cols + 1) × (rows + 1) vertices from a position function; quads between them.
template <class F> void Grid(Mesh& m, int cols, int rows, F position) {
    // Indices count from the vertices already there, so several grids can share one mesh, as the
    // six of RoundedBox do.
    const std::uint32_t base = static_cast<std::uint32_t>(m.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            auto [p, n] = position(c, r);
            Add(m, p, n);
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // The cell's corners in order round its edge. With 3 columns, row 1, column 2 and base
            // 0 they are 6, 7, 11 and 10.
            const std::uint32_t i0 = base + static_cast<std::uint32_t>(r * (cols + 1) + c);
            const std::uint32_t i1 = i0 + 1;
            const std::uint32_t i2 = i0 + static_cast<std::uint32_t>(cols + 1) + 1;
            const std::uint32_t i3 = i0 + static_cast<std::uint32_t>(cols + 1);
            Quad(m, i0, i1, i2, i3);
        }
}

// The disc has its own rim vertices with a vertical normal instead of sharing those of the side
// wall, which keeps the edge between them sharp in the shading.
void Disc(Mesh& m, float radius, float y, int segments, bool up) {
    const Vector3 n{0, up ? 1.f : -1.f, 0};
    const std::uint32_t centre = Add(m, {0, y, 0}, n);
    std::uint32_t first = 0, prev = 0;
    // Makes segments + 1 rim vertices, the last on top of the first, and one triangle for each
    // step after the first: `segments` triangles in all.
    for (int s = 0; s <= segments; ++s) {
        const float a = TwoPi * static_cast<float>(s) / static_cast<float>(segments);
        const std::uint32_t i = Add(m, {radius * std::cos(a), y, radius * std::sin(a)}, n);
        if (s == 0)
            first = i;
        else
            Tri(m, centre, prev, i);
        prev = i;
    }
    (void)first;
}

MeshPtr Finish(MeshPtr m) {
    m->FixWinding();
    return m;
}

} // namespace

MeshPtr Box(Vector3 size) {
    MeshPtr m = Make("Box");
    const Vector3 h = size * 0.5f;
    // Each face: its normal and two in-plane axes.
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // The first in-plane axis must not be parallel to the normal, or the cross product below
        // would be zero; the Y faces therefore take X and the others Y.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = glm::cross(n, u);
        // Works on a cube from -1 to 1 and scales by the half size. For size (2,4,6) the +X face's
        // corner(-1,-1) is (1,-1,-1) scaled by (1,2,3), which is (1,-2,-3).
        auto corner = [&](float a, float b) { return (n + u * a + v * b) * h; };
        const std::uint32_t i0 = Add(*m, corner(-1, -1), n), i1 = Add(*m, corner(1, -1), n),
                            i2 = Add(*m, corner(1, 1), n), i3 = Add(*m, corner(-1, 1), n);
        Quad(*m, i0, i1, i2, i3);
    }
    return Finish(m);
}

MeshPtr RoundedBox(Vector3 size, float radius, int segments) {
    const float maxRadius = 0.5f * std::min({size.x, size.y, size.z});
    // A radius above half the shortest side would turn the inner box inside out, and clamping
    // below would get its limits the wrong way round.
    radius = std::clamp(radius, 0.f, maxRadius);
    if (radius <= 1e-5f)
        return Box(size);
    segments = std::max(segments, 1);
    MeshPtr m = Make("RoundedBox");
    const Vector3 h = size * 0.5f;
    const Vector3 inner = h - Vector3(radius);
    // Along one axis: `segments` steps over each rounded band, one across the flat middle.
    auto coords = [&](float half, float in) {
        // For half 1, inner 0.5 and 2 segments the values are -1, -0.75, -0.5, 0.5, 0.75, 1: six
        // lines, so five cells along that axis.
        std::vector<float> c;
        for (int i = 0; i <= segments; ++i)
            c.push_back(-half + (half - in) * static_cast<float>(i) / static_cast<float>(segments));
        for (int i = 0; i <= segments; ++i)
            c.push_back(in + (half - in) * static_cast<float>(i) / static_cast<float>(segments));
        return c;
    };
    const std::vector<float> cx = coords(h.x, inner.x), cy = coords(h.y, inner.y), cz = coords(h.z, inner.z);
    // Takes the nearest point of the inner box and goes `radius` outwards from it. On the flat
    // middle of a face that gives the same point back; at a corner (1,1,1) with inner 0.5 and
    // radius 0.5 it gives about 0.79 on each axis.
    auto place = [&](Vector3 onBox) {
        const Vector3 q = glm::clamp(onBox, -inner, inner);
        const Vector3 n = Math::Normalized(onBox - q);
        return std::pair<Vector3, Vector3>{q + n * radius, n};
    };
    // Cells along x, y and z, one fewer than the grid lines.
    const int n = static_cast<int>(cx.size()) - 1;
    const int ny = static_cast<int>(cy.size()) - 1;
    const int nz = static_cast<int>(cz.size()) - 1;
    // Both sides of each axis. Neighbouring faces feed the same edge points to `place`, so their
    // borders meet although they share no vertices.
    for (float s : {-1.f, 1.f}) {
        Grid(*m, nz, ny, [&](int c, int r) { return place({s * h.x, cy[r], cz[c]}); });
        Grid(*m, n, nz, [&](int c, int r) { return place({cx[c], s * h.y, cz[r]}); });
        Grid(*m, n, ny, [&](int c, int r) { return place({cx[c], cy[r], s * h.z}); });
    }
    return Finish(m);
}

MeshPtr Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshPtr m = Make("Sphere");
    // Latitude runs from the bottom pole (row 0) to the top one, and the last column repeats the
    // first to close the seam. The unit direction serves as the normal too.
    Grid(*m, segments, rings, [&](int c, int r) {
        const float theta = TwoPi * static_cast<float>(c) / static_cast<float>(segments);
        const float phi = Math::Pi * static_cast<float>(r) / static_cast<float>(rings);
        const Vector3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
        return std::pair<Vector3, Vector3>{n * radius, n};
    });
    // Drop the degenerate triangles at the poles.
    std::vector<std::uint32_t> kept;
    for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        const Vector3 a = m->vertices[m->indices[i]].position, b = m->vertices[m->indices[i + 1]].position,
                      c = m->vertices[m->indices[i + 2]].position;
        // The squared cross product is four times the squared area, so triangles up to an area of
        // 5e-7 go. At the poles a whole row falls on one point, which leaves half of each quad
        // there without area.
        if (glm::length2(glm::cross(b - a, c - a)) > 1e-12f)
            kept.insert(kept.end(), {m->indices[i], m->indices[i + 1], m->indices[i + 2]});
    }
    m->indices.swap(kept);
    return Finish(m);
}

MeshPtr Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshPtr m = Make("Cylinder");
    const float h = height * 0.5f;
    // One row of quads between bottom and top with horizontal normals; the two discs below add the
    // caps.
    Grid(*m, segments, 1, [&](int c, int r) {
        const float a = TwoPi * static_cast<float>(c) / static_cast<float>(segments);
        const Vector3 n{std::cos(a), 0, std::sin(a)};
        return std::pair<Vector3, Vector3>{Vector3(n.x * radius, r == 0 ? -h : h, n.z * radius), n};
    });
    Disc(*m, radius, h, segments, true);
    Disc(*m, radius, -h, segments, false);
    return Finish(m);
}

MeshPtr Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    MeshPtr m = Make("Cone");
    const float h = height * 0.5f;
    for (int s = 0; s < segments; ++s) {
        const float a0 = TwoPi * static_cast<float>(s) / static_cast<float>(segments);
        const float a1 = TwoPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        const float am = 0.5f * (a0 + a1);
        // Square to the slope: with radius 3 and height 4 the side at angle 0 runs along (-3,4,0)
        // and the normal is (4,3,0), whose dot product is 0. Add brings it to unit length.
        auto normal = [&](float a) { return Vector3(std::cos(a) * height, radius, std::sin(a) * height); };
        const std::uint32_t b0 = Add(*m, {radius * std::cos(a0), -h, radius * std::sin(a0)}, normal(a0));
        const std::uint32_t b1 = Add(*m, {radius * std::cos(a1), -h, radius * std::sin(a1)}, normal(a1));
        // The tip has no single normal, so each segment gets its own tip vertex, facing the middle
        // of that segment.
        const std::uint32_t tip = Add(*m, {0, h, 0}, normal(am));
        Tri(*m, b0, tip, b1);
    }
    Disc(*m, radius, -h, segments, false);
    return Finish(m);
}

MeshPtr Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    MeshPtr m = Make("Capsule");
    // `height` includes both caps: radius 0.5 and height 2 put the half-sphere centres at y -0.5
    // and 0.5. A height below twice the radius gives 0, a plain sphere.
    const float half = std::max(height * 0.5f - radius, 0.f);
    // Rows 0..rings: lower half-sphere; rows rings+1..2·rings+1: upper half-sphere.
    Grid(*m, segments, 2 * rings + 1, [&](int c, int r) {
        const float theta = TwoPi * static_cast<float>(c) / static_cast<float>(segments);
        const bool upper = r > rings;
        // The equator is used twice: with 2 rings, rows 0 to 5 take latitudes 0, 1, 2, 2, 3, 4.
        // The quads between the two equator rows are the straight wall.
        const int k = upper ? r - 1 : r; // 0..2·rings over the sphere's latitudes
        const float phi = Math::Pi * static_cast<float>(k) / static_cast<float>(2 * rings);
        const Vector3 n{std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
        return std::pair<Vector3, Vector3>{n * radius + Vector3(0, upper ? half : -half, 0), n};
    });
    std::vector<std::uint32_t> kept;
    for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        const Vector3 a = m->vertices[m->indices[i]].position, b = m->vertices[m->indices[i + 1]].position,
                      c = m->vertices[m->indices[i + 2]].position;
        // Removes the collapsed triangles at the poles, and the wall as well when `half` is 0.
        if (glm::length2(glm::cross(b - a, c - a)) > 1e-12f)
            kept.insert(kept.end(), {m->indices[i], m->indices[i + 1], m->indices[i + 2]});
    }
    m->indices.swap(kept);
    return Finish(m);
}

MeshPtr Torus(float majorRadius, float minorRadius, int segments, int sides) {
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    MeshPtr m = Make("Torus");
    // Columns go round the ring, rows round the tube; both repeat their first line at the end to
    // close the seams.
    Grid(*m, segments, sides, [&](int c, int r) {
        const float u = TwoPi * static_cast<float>(c) / static_cast<float>(segments);
        const float v = TwoPi * static_cast<float>(r) / static_cast<float>(sides);
        const Vector3 ring{std::cos(u), 0, std::sin(u)};
        const Vector3 n = ring * std::cos(v) + Vector3(0, std::sin(v), 0);
        return std::pair<Vector3, Vector3>{ring * majorRadius + n * minorRadius, n};
    });
    return Finish(m);
}

MeshPtr Plane(float width, float depth) {
    MeshPtr m = Make("Plane");
    const float w = width * 0.5f, d = depth * 0.5f;
    const Vector3 up{0, 1, 0};
    const std::uint32_t a = Add(*m, {-w, 0, -d}, up), b = Add(*m, {w, 0, -d}, up), c = Add(*m, {w, 0, d}, up),
                        e = Add(*m, {-w, 0, d}, up);
    // One side only: the triangles face up, and a renderer that culls back faces shows nothing
    // from below.
    Quad(*m, a, b, c, e);
    return Finish(m);
}

MeshPtr Merge(const std::vector<Part>& parts, std::string name) {
    MeshPtr m = Make(std::move(name));
    std::map<int, std::vector<const Part*>> bySlot;
    // Parts without a mesh are skipped and negative slots count as 0. The map keeps the slots
    // sorted, so the highest used one is its last key.
    for (const Part& p : parts)
        if (p.mesh)
            bySlot[std::max(p.materialSlot, 0)].push_back(&p);
    const int slots = bySlot.empty() ? 0 : bySlot.rbegin()->first + 1;
    // Unused slots in between still get a sub-mesh, with no indices, so that sub-mesh number and
    // material slot stay equal: parts in slots 0 and 2 give three sub-meshes.
    for (int slot = 0; slot < slots; ++slot) {
        SubMesh sub;
        sub.indexStart = static_cast<std::uint32_t>(m->indices.size());
        for (const Part* p : bySlot[slot]) {
            const std::uint32_t base = static_cast<std::uint32_t>(m->vertices.size());
            // Normals need the inverse transpose to stay square to the surface under uneven scale;
            // the transform must therefore be invertible.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p->transform)));
            for (const Vertex& v : p->mesh->vertices)
                m->vertices.push_back({Vector3(p->transform * Vector4(v.position, 1.f)),
                                       Math::Normalized(normalMatrix * v.normal)});
            for (std::uint32_t i : p->mesh->indices)
                m->indices.push_back(base + i);
        }
        sub.indexCount = static_cast<std::uint32_t>(m->indices.size()) - sub.indexStart;
        m->subMeshes.push_back(sub);
    }
    // A mirroring transform turns triangles round, and FixWinding turns them back. It swaps
    // indices inside a triangle, so the sub-mesh ranges still hold.
    return Finish(m);
}

} // namespace Engine::Render::Primitives
