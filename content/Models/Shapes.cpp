// Shapes: Lathe, Sweep, Prism, RingSector, ArcPoints. Each emits triangles with
// outward normals in any corner order and ends with FixWinding and with the
// removal of degenerate triangles (points on an axis, zero-length steps).

#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace Content::Models::Shapes {
namespace {

using Engine::Render::Mesh;
using Engine::Render::Vertex;
namespace Math = Engine::Math;

// Normalizes the normal here, so callers may pass one of any non-zero length, as Prism does with
// its edge normals. Returns the new vertex's index.
std::uint32_t Add(Mesh& m, Vector3 p, Vector3 n) {
    m.vertices.push_back(Vertex{p, Math::Normalized(n)});
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// Takes the corners in order round the edge and splits the quad along a-c. Either direction will
// do, since Finish() fixes the winding, but a crossed order would fold the quad.
void Quad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// The last step of each mesh builder here. It drops collapsed triangles before FixWinding, because
// a triangle without area has no facing to correct. Vertices that were used only by dropped
// triangles stay in the mesh.
MeshPtr Finish(std::shared_ptr<Mesh> m) {
    std::vector<std::uint32_t> kept;
    kept.reserve(m->indices.size());
    for (std::size_t i = 0; i + 2 < m->indices.size(); i += 3) {
        const Vector3 a = m->vertices[m->indices[i]].position, b = m->vertices[m->indices[i + 1]].position,
                      c = m->vertices[m->indices[i + 2]].position;
        // The cross product's length is twice the triangle's area, so the squared limit of 1e-14
        // drops triangles of about 5e-8 square metres or less.
        if (glm::length2(glm::cross(b - a, c - a)) > 1e-14f)
            kept.insert(kept.end(), {m->indices[i], m->indices[i + 1], m->indices[i + 2]});
    }
    m->indices.swap(kept);
    m->FixWinding();
    return m;
}

// A fan over a convex ring of vertices that share one normal.
void Fan(Mesh& m, const std::vector<Vector3>& ring, Vector3 normal) {
    // Too few points for a triangle: add nothing. From here a ring of five gives (0,1,2), (0,2,3)
    // and (0,3,4). The fan adds its own vertices, so its flat normal does not blend into
    // neighbouring sides.
    if (ring.size() < 3)
        return;
    const std::uint32_t first = Add(m, ring[0], normal);
    std::uint32_t prev = Add(m, ring[1], normal);
    for (std::size_t i = 2; i < ring.size(); ++i) {
        const std::uint32_t next = Add(m, ring[i], normal);
        m.indices.insert(m.indices.end(), {first, prev, next});
        prev = next;
    }
}

constexpr float TwoPi = 2.f * Math::Pi;

} // namespace

// Each profile segment becomes a separate band with its own vertices. Neighbouring bands repeat
// the ring between them, which lets that edge carry two different normals and stay sharp, or the
// same one and look smooth.
MeshPtr Lathe(std::span<const Vector2> profile, int segments, float creaseDegrees) {
    if (profile.size() < 2)
        throw std::invalid_argument("Shapes::Lathe needs at least two profile points");
    // Fewer than three segments would enclose no volume, so smaller, zero and negative counts are
    // raised to 3.
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    m->name = "Lathe";
    // Outward normal of each profile segment in the (radius, height) plane.
    std::vector<Vector2> normals;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vector2 d = profile[i + 1] - profile[i];
        const float len = glm::length(d);
        // Turns the segment's direction a quarter to the right: a wall going up, (0, 1), gets (1,
        // 0), away from the axis. A zero-length segment gets an exact zero normal, which the loops
        // below use as the mark to skip it.
        normals.push_back(len > 1e-7f ? Vector2(d.y, -d.x) / len : Vector2(0.f));
    }
    const float creaseCos = std::cos(creaseDegrees * Math::Deg2Rad);
    // The normal at one end of a segment, blended with its neighbour's when the crease is gentle.
    // With the default 40 degrees the limit is 0.766: normals 25 degrees apart (dot 0.91) are
    // blended, those of a right angle (dot 0) stay separate.
    auto smoothed = [&](std::size_t segment, std::size_t neighbour) {
        const Vector2 own = normals[segment];
        const Vector2 other = normals[neighbour];
        if (glm::dot(own, other) >= creaseCos)
            return glm::normalize(own + other);
        return own;
    };
    for (std::size_t s = 0; s < normals.size(); ++s) {
        if (normals[s] == Vector2(0.f))
            continue;
        // n0 is for the lower-index end of the segment and n1 for the other. The first and last
        // segments, and those beside a zero-length one, have no neighbour to blend with and keep
        // their own normal there.
        const Vector2 n0 = s > 0 && normals[s - 1] != Vector2(0.f) ? smoothed(s, s - 1) : normals[s];
        const Vector2 n1 =
            s + 1 < normals.size() && normals[s + 1] != Vector2(0.f) ? smoothed(s, s + 1) : normals[s];
        const std::uint32_t base = static_cast<std::uint32_t>(m->vertices.size());
        // Runs one column past the last segment, repeating the first position, so the quads below
        // need no wrap-around. With 18 segments a band has 19 columns, or 38 vertices.
        for (int c = 0; c <= segments; ++c) {
            const float a = TwoPi * static_cast<float>(c) / static_cast<float>(segments);
            const float ca = std::cos(a), sa = std::sin(a);
            const Vector2 p0 = profile[s], p1 = profile[s + 1];
            Add(*m, {p0.x * ca, p0.y, p0.x * sa}, {n0.x * ca, n0.y, n0.x * sa});
            Add(*m, {p1.x * ca, p1.y, p1.x * sa}, {n1.x * ca, n1.y, n1.x * sa});
        }
        for (int c = 0; c < segments; ++c) {
            // Column c holds its two vertices at 2c and 2c + 1, so the next column starts at i +
            // 2. The order i, i + 1, i + 3, i + 2 goes round the quad. Where a profile point lies
            // on the axis, one of the two triangles collapses and Finish() removes it.
            const std::uint32_t i = base + static_cast<std::uint32_t>(2 * c);
            Quad(*m, i, i + 1, i + 3, i + 2);
        }
    }
    return Finish(m);
}

// Works in four steps: a tangent at each point, a normal and binormal carried from point to point,
// a ring of vertices in that plane, then quads between successive rings. Caps come last, with
// vertices of their own.
MeshPtr Sweep(std::span<const Vector3> path, float radius, int sides, bool closed, bool caps,
              std::span<const float> radii) {
    if (path.size() < 2)
        throw std::invalid_argument("Shapes::Sweep needs at least two path points");
    if (!radii.empty() && radii.size() != path.size())
        throw std::invalid_argument("Shapes::Sweep: radii must match the path point for point");
    sides = std::max(sides, 3);
    auto m = std::make_shared<Mesh>();
    m->name = "Sweep";
    const std::size_t n = path.size();
    // Wraps round the path. Adding n first keeps the index from depending on an unsigned value
    // below zero.
    auto at = [&](std::size_t i) { return path[(i + n) % n]; };
    std::vector<Vector3> tangents(n);
    for (std::size_t i = 0; i < n; ++i) {
        Vector3 t;
        // A closed path takes the direction between both neighbours at each point, across the join
        // as well. An open path has one neighbour at its ends, so those use the single adjoining
        // step.
        if (closed)
            t = at(i + 1) - at(i + n - 1);
        else if (i == 0)
            t = path[1] - path[0];
        else if (i == n - 1)
            t = path[n - 1] - path[n - 2];
        else
            t = path[i + 1] - path[i - 1];
        tangents[i] = Math::Normalized(t);
    }
    // Frames carried along the path (parallel transport), so the tube does not twist.
    std::vector<Vector3> normals(n), binormals(n);
    // World up serves as the starting reference unless the path begins within about 26 degrees of
    // vertical. There almost nothing of it would be left after removing the part along the
    // tangent, so X is used, as for a tap that starts straight up.
    Vector3 seed = std::fabs(tangents[0].y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    normals[0] = Math::Normalized(seed - tangents[0] * glm::dot(seed, tangents[0]));
    for (std::size_t i = 1; i < n; ++i) {
        // Removes from the previous normal its part along the new tangent, so the frame turns only
        // as far as the bend demands.
        Vector3 v = normals[i - 1] - tangents[i] * glm::dot(normals[i - 1], tangents[i]);
        if (glm::length2(v) < 1e-10f)
            v = glm::cross(tangents[i], binormals[i - 1]);
        normals[i] = Math::Normalized(v);
        binormals[i - 1] = glm::cross(tangents[i - 1], normals[i - 1]);
        binormals[i] = glm::cross(tangents[i], normals[i]);
    }
    binormals[0] = glm::cross(tangents[0], normals[0]);
    const std::uint32_t base = static_cast<std::uint32_t>(m->vertices.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float r = radii.empty() ? radius : radii[i];
        // The ring's first vertex is repeated at its end, hence the stride of sides + 1 below.
        for (int s = 0; s <= sides; ++s) {
            const float a = TwoPi * static_cast<float>(s) / static_cast<float>(sides);
            const Vector3 dir = normals[i] * std::cos(a) + binormals[i] * std::sin(a);
            Add(*m, path[i] + dir * r, dir);
        }
    }
    // An open path has one band fewer than it has points; a closed one has an extra band that the
    // modulo leads back to ring 0. Four open points with 10 sides give 3 bands of 10 quads.
    const std::size_t rings = closed ? n : n - 1;
    const std::uint32_t stride = static_cast<std::uint32_t>(sides + 1);
    for (std::size_t i = 0; i < rings; ++i) {
        const std::uint32_t r0 = base + static_cast<std::uint32_t>(i) * stride;
        const std::uint32_t r1 = base + static_cast<std::uint32_t>((i + 1) % n) * stride;
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s)
            Quad(*m, r0 + s, r0 + s + 1, r1 + s + 1, r1 + s);
    }
    if (!closed && caps) {
        for (std::size_t end : {std::size_t{0}, n - 1}) {
            const float r = radii.empty() ? radius : radii[end];
            // An end tapered to nothing is already a point and needs no cap.
            if (r <= 1e-6f)
                continue;
            std::vector<Vector3> ring;
            for (int s = 0; s < sides; ++s) {
                const float a = TwoPi * static_cast<float>(s) / static_cast<float>(sides);
                ring.push_back(path[end] + (normals[end] * std::cos(a) + binormals[end] * std::sin(a)) * r);
            }
            // The caps face out of the tube: backwards along the path at its start, forwards at
            // its end.
            Fan(*m, ring, end == 0 ? -tangents[0] : tangents[n - 1]);
        }
    }
    return Finish(m);
}

// Two fans for the faces and one quad per edge for the sides. The fans start from the first
// outline point, which is why the outline has to be convex.
MeshPtr Prism(std::span<const Vector2> outline, float depth) {
    if (outline.size() < 3)
        throw std::invalid_argument("Shapes::Prism needs at least three outline points");
    auto m = std::make_shared<Mesh>();
    m->name = "Prism";
    const float h = depth * 0.5f;
    std::vector<Vector3> front, back;
    for (const Vector2& p : outline) {
        front.push_back({p.x, p.y, h});
        back.push_back({p.x, p.y, -h});
    }
    Fan(*m, front, {0, 0, 1});
    Fan(*m, back, {0, 0, -1});
    // Side normals point away from the outline's centre.
    Vector2 centre(0.f);
    for (const Vector2& p : outline)
        centre += p;
    centre /= static_cast<float>(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const Vector2 d = b - a;
        Vector2 nrm(d.y, -d.x);
        // The perpendicular may point either way, depending on the outline's winding. For a square
        // centred on the origin, the bottom edge walked left to right gives a normal pointing
        // down, which is kept; walked right to left it points up and is flipped.
        if (glm::dot(nrm, (a + b) * 0.5f - centre) < 0.f)
            nrm = -nrm;
        const Vector3 n3(nrm.x, nrm.y, 0.f);
        // C++ does not fix the order in which these Add calls run. Each returns its own index, so
        // the quad is right whichever vertex is stored first.
        Quad(*m, Add(*m, {a.x, a.y, h}, n3), Add(*m, {b.x, b.y, h}, n3), Add(*m, {b.x, b.y, -h}, n3),
             Add(*m, {a.x, a.y, -h}, n3));
    }
    return Finish(m);
}

// Builds each angular step as separate quads: front, back, outer wall and, if there is a hole,
// inner wall.
MeshPtr RingSector(float innerRadius, float outerRadius, float fromDegrees, float toDegrees, float depth,
                   int segments) {
    segments = std::max(segments, 1);
    auto m = std::make_shared<Mesh>();
    m->name = "RingSector";
    const float h = depth * 0.5f;
    const float a0 = fromDegrees * Math::Deg2Rad, a1 = toDegrees * Math::Deg2Rad;
    auto dir = [&](int i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segments);
        return Vector3(std::cos(a), std::sin(a), 0.f);
    };
    for (int i = 0; i < segments; ++i) {
        const Vector3 d0 = dir(i), d1 = dir(i + 1);
        for (float z : {h, -h}) {
            const Vector3 n{0, 0, z > 0 ? 1.f : -1.f};
            Quad(*m, Add(*m, d0 * innerRadius + Vector3(0, 0, z), n),
                 Add(*m, d0 * outerRadius + Vector3(0, 0, z), n),
                 Add(*m, d1 * outerRadius + Vector3(0, 0, z), n),
                 Add(*m, d1 * innerRadius + Vector3(0, 0, z), n));
        }
        // The curved walls use the radial directions d0 and d1 as normals. Neighbouring steps
        // agree on them at their shared edge, so the wall shades as a smooth curve.
        Quad(*m, Add(*m, d0 * outerRadius + Vector3(0, 0, h), d0),
             Add(*m, d1 * outerRadius + Vector3(0, 0, h), d1),
             Add(*m, d1 * outerRadius + Vector3(0, 0, -h), d1),
             Add(*m, d0 * outerRadius + Vector3(0, 0, -h), d0));
        // With an inner radius of zero the sector is a solid wedge without an inner wall. The
        // front and back quads then have two corners at the centre, and Finish() drops the
        // collapsed half.
        if (innerRadius > 1e-6f)
            Quad(*m, Add(*m, d0 * innerRadius + Vector3(0, 0, h), -d0),
                 Add(*m, d1 * innerRadius + Vector3(0, 0, h), -d1),
                 Add(*m, d1 * innerRadius + Vector3(0, 0, -h), -d1),
                 Add(*m, d0 * innerRadius + Vector3(0, 0, -h), -d0));
    }
    // End faces, unless the sector closes into a full ring.
    if (std::fabs(toDegrees - fromDegrees) < 359.9f) {
        for (int end : {0, segments}) {
            const Vector3 d = dir(end);
            // (-d.y, d.x) points towards growing angles. The start face must look the other way,
            // and a sector running backwards swaps both. From 0 to 90 degrees, the start face
            // looks along -Y and the end face along -X.
            const Vector3 side =
                Vector3(-d.y, d.x, 0.f) * (end == 0 ? -1.f : 1.f) * (toDegrees > fromDegrees ? 1.f : -1.f);
            Quad(*m, Add(*m, d * innerRadius + Vector3(0, 0, h), side),
                 Add(*m, d * outerRadius + Vector3(0, 0, h), side),
                 Add(*m, d * outerRadius + Vector3(0, 0, -h), side),
                 Add(*m, d * innerRadius + Vector3(0, 0, -h), side));
        }
    }
    return Finish(m);
}

// Returns segments + 1 points, both ends included: 0 to 90 degrees in 2 segments gives 0, 45 and
// 90. Over a full turn the last point lands on the first again, up to rounding.
std::vector<Vector3> ArcPoints(float radius, float fromDegrees, float toDegrees, int segments) {
    segments = std::max(segments, 1);
    std::vector<Vector3> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        const float a =
            (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / static_cast<float>(segments)) *
            Math::Deg2Rad;
        points.push_back({radius * std::cos(a), radius * std::sin(a), 0.f});
    }
    return points;
}

} // namespace Content::Models::Shapes
