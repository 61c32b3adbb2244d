/*
 * Renders a transform's subtree on the CPU into an RGBA sprite through an orthographic camera,
 * with an optional ink line around the silhouette. Snapshot gathers the renderers with Collect,
 * projects their vertices into sample coordinates and passes the triangles to Triangle, which
 * depth-tests each sample and colours it through Shade. All of them write to one Target, enlarged
 * by the supersampling factor. The ink step needs the finished coverage mask, and the final
 * averaging needs both, so the order of these stages matters.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Transform.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/Render/SoftwareSnapshot.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Engine::Render {

namespace {

// Three parallel row-major buffers indexed by y * w + x. The covered flag, not the colour's alpha,
// decides whether a sample counts in the ink and averaging steps.
struct Target {
    int w = 0, h = 0;
    std::vector<float> depth;
    std::vector<Color> color;
    std::vector<std::uint8_t> covered;
};

// Walks depth first, parent before children. An inactive object ends its whole branch, and
// renderers without a mesh are left out, which lets Snapshot dereference GetMesh() unchecked.
void Collect(const Transform& t, std::vector<const MeshRenderer*>& out) {
    const GameObject& go = t.GetGameObject();
    if (!go.ActiveInHierarchy())
        return;
    std::vector<MeshRenderer*> here;
    go.GetComponents(here);
    for (const MeshRenderer* r : here)
        if (r->IsActiveAndEnabled() && r->GetMesh())
            out.push_back(r);
    for (const Transform* child : t.Children())
        Collect(*child, out);
}

// Expects a unit normal. Unlit materials return their colour untouched; lit ones are capped at 1
// per channel and keep the material's alpha.
Color Shade(const Material& m, Vector3 n, const Lighting& light) {
    if (!m.lit)
        return m.color;
    // Maps n.y from -1..1 to 0..1: a normal facing straight down takes the ground ambient, a
    // horizontal one (n.y = 0) an even 0.5 mix, and one facing up the sky ambient.
    const float up = Math::Clamp01(n.y * 0.5f + 0.5f);
    const Vector3 ambient =
        glm::mix(Vector3(light.groundAmbient.r, light.groundAmbient.g, light.groundAmbient.b),
                 Vector3(light.skyAmbient.r, light.skyAmbient.g, light.skyAmbient.b), up);
    // light.direction points the way the light travels, so it is negated to face the source;
    // surfaces turned away get 0.
    const float diffuse = std::max(0.f, glm::dot(n, -light.direction));
    const Vector3 sun = Vector3(light.sun.r, light.sun.g, light.sun.b) * diffuse;
    const Vector3 c = Vector3(m.color.r, m.color.g, m.color.b) * (ambient + sun);
    return Color(std::min(c.x, 1.f), std::min(c.y, 1.f), std::min(c.z, 1.f), m.color.a);
}

struct ScreenVertex {
    Vector3 p; // pixel x, pixel y (from the top), depth
    Vector3 n; // world normal
};

void Triangle(Target& t, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
              const Material& m, const Lighting& light, Vector3 viewForward) {
    // Twice the signed area. Dividing the edge terms by it cancels the sign, so both windings are
    // filled; near-zero areas are dropped before that division.
    const float area = (b.p.x - a.p.x) * (c.p.y - a.p.y) - (b.p.y - a.p.y) * (c.p.x - a.p.x);
    if (std::fabs(area) < 1e-9f)
        return;
    // The bounding box is clamped to the target, so triangles partly or wholly outside never index
    // past the buffers.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.p.x, b.p.x, c.p.x}))));
    const int x1 = std::min(t.w - 1, static_cast<int>(std::ceil(std::max({a.p.x, b.p.x, c.p.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.p.y, b.p.y, c.p.y}))));
    const int y1 = std::min(t.h - 1, static_cast<int>(std::ceil(std::max({a.p.y, b.p.y, c.p.y}))));
    for (int y = y0; y <= y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float w0 = ((b.p.x - px) * (c.p.y - py) - (b.p.y - py) * (c.p.x - px)) / area;
            const float w1 = ((c.p.x - px) * (a.p.y - py) - (c.p.y - py) * (a.p.x - px)) / area;
            const float w2 = 1.f - w0 - w1;
            if (w0 < 0.f || w1 < 0.f || w2 < 0.f)
                continue;
            const float z = w0 * a.p.z + w1 * b.p.z + w2 * c.p.z;
            const std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(t.w) + static_cast<std::size_t>(x);
            // Smaller z is nearer. On a tie the sample drawn first stays.
            if (z >= t.depth[i])
                continue;
            Vector3 n = w0 * a.n + w1 * b.n + w2 * c.n;
            const float len = glm::length(n);
            // Interpolated normals can cancel out to almost zero length; straight up then stands
            // in, avoiding a division by zero.
            n = len > 1e-6f ? n / len : Vector3(0, 1, 0);
            if (glm::dot(n, viewForward) > 0.f)
                n = -n; // the inside of a surface seen through a gap
            t.depth[i] = z;
            t.color[i] = Shade(m, n, light);
            t.covered[i] = 1;
        }
    }
}

} // namespace

SpritePixels Snapshot(const Transform& root, const SnapshotSettings& s) {
    const int ss = std::max(1, s.supersample);
    Target t;
    t.w = s.width * ss;
    t.h = s.height * ss;
    const std::size_t count = static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h);
    t.depth.assign(count, std::numeric_limits<float>::infinity());
    t.color.assign(count, Color(0, 0, 0, 0));
    t.covered.assign(count, 0);

    const Matrix4 view = glm::inverse(glm::translate(Matrix4(1.f), s.eye) * glm::mat4_cast(s.rotation));
    const Vector3 forward = s.rotation * Math::Forward;
    // Samples per metre, from the height alone; the width follows the same scale. With height 64,
    // supersample 4 and viewHeight 2 it is 256 / 2 = 128.
    const float pixelsPerMetre = static_cast<float>(t.h) / std::max(s.viewHeight, 1e-6f);

    std::vector<const MeshRenderer*> renderers;
    Collect(root, renderers);
    std::vector<ScreenVertex> verts;
    for (const MeshRenderer* r : renderers) {
        const Mesh& mesh = *r->GetMesh();
        const Matrix4& world = r->GetTransform().LocalToWorldMatrix();
        // The inverse transpose keeps normals perpendicular to the surface under non-uniform
        // scale.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
        const Matrix4 toView = view * world;
        verts.resize(mesh.vertices.size());
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const glm::vec4 v = toView * glm::vec4(mesh.vertices[i].position, 1.f);
            // The eye lands at the centre of the target. y is subtracted because rows count down
            // from the top, and there is no divide by depth, so size doesn't change with distance.
            verts[i].p = {static_cast<float>(t.w) * 0.5f + v.x * pixelsPerMetre,
                          static_cast<float>(t.h) * 0.5f - v.y * pixelsPerMetre, v.z};
            verts[i].n = glm::normalize(normalMatrix * mesh.vertices[i].normal);
        }
        const auto& materials = r->SharedMaterials();
        for (std::size_t sm = 0; sm < mesh.SubMeshCount(); ++sm) {
            if (materials.empty())
                break;
            // Submeshes beyond the material list reuse the last entry: with 2 materials, submesh 3
            // takes material 1.
            const MaterialPtr& material = materials[std::min(sm, materials.size() - 1)];
            if (!material)
                continue;
            const SubMesh range = mesh.GetSubMesh(sm);
            // Stops before an incomplete triple: 7 indices from 0 give triangles at k = 0 and 3
            // only.
            for (std::uint32_t k = range.indexStart; k + 2 < range.indexStart + range.indexCount + 0u; k += 3)
                Triangle(t, verts[mesh.indices[k]], verts[mesh.indices[k + 1]], verts[mesh.indices[k + 2]],
                         *material, s.lighting, forward);
        }
    }

    // The ink line: uncovered samples within the line's width of a covered one.
    if (s.inkWidth > 0.f) {
        const int reach = std::max(1, static_cast<int>(std::lround(s.inkWidth * static_cast<float>(ss))));
        // Ink is marked in its own mask and applied after the scan; writing to covered during it
        // would let the line grow from its own samples.
        std::vector<std::uint8_t> ink(count, 0);
        for (int y = 0; y < t.h; ++y)
            for (int x = 0; x < t.w; ++x) {
                const std::size_t i =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(t.w) + static_cast<std::size_t>(x);
                if (t.covered[i])
                    continue;
                bool near = false;
                for (int dy = -reach; dy <= reach && !near; ++dy)
                    for (int dx = -reach; dx <= reach && !near; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        // Keeps the search to a disc, so the line is equally wide on diagonals,
                        // and skips neighbours outside the target.
                        if (dx * dx + dy * dy > reach * reach || nx < 0 || ny < 0 || nx >= t.w || ny >= t.h)
                            continue;
                        near = t.covered[static_cast<std::size_t>(ny) * static_cast<std::size_t>(t.w) +
                                         static_cast<std::size_t>(nx)] != 0;
                    }
                ink[i] = near;
            }
        for (std::size_t i = 0; i < count; ++i)
            if (ink[i]) {
                t.color[i] = s.ink;
                t.covered[i] = 1;
            }
    }

    SpritePixels out;
    out.width = s.width;
    out.height = s.height;
    out.rgba.resize(static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) * 4);
    const float samples = static_cast<float>(ss * ss);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            Vector3 sum(0.f);
            float alpha = 0.f;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    const std::size_t i =
                        static_cast<std::size_t>(y * ss + sy) * static_cast<std::size_t>(t.w) +
                        static_cast<std::size_t>(x * ss + sx);
                    if (!t.covered[i])
                        continue;
                    const Color& c = t.color[i];
                    sum += Vector3(c.r, c.g, c.b);
                    alpha += 1.f;
                }
            const std::size_t o = (static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) +
                                   static_cast<std::size_t>(x)) *
                                  4;
            // Colour is averaged over covered samples only, while alpha is their share of all
            // samples, so edges don't darken. With supersample 2 and one of 4 covered, the colour
            // stays whole and alpha is 0.25 * 255, rounded to 64.
            const Vector3 c = alpha > 0.f ? sum / alpha : Vector3(0.f);
            out.rgba[o] = static_cast<std::uint8_t>(std::lround(Math::Clamp01(c.x) * 255.f));
            out.rgba[o + 1] = static_cast<std::uint8_t>(std::lround(Math::Clamp01(c.y) * 255.f));
            out.rgba[o + 2] = static_cast<std::uint8_t>(std::lround(Math::Clamp01(c.z) * 255.f));
            out.rgba[o + 3] = static_cast<std::uint8_t>(std::lround(alpha / samples * 255.f));
        }
    return out;
}

} // namespace Engine::Render
