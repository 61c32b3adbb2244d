/*
 * Turns placed, painted primitives into one mesh per model and hangs that mesh on scene objects.
 * MeshBuilder resolves each part's paint to a slot index as the part is added, and Build merges
 * the collected parts. Attach and AttachOnDraw then hand the renderer the materials in slot order,
 * so mesh and renderer must be given the same MaterialSet. The builder keeps only a reference to
 * that set, which therefore has to outlive it.
 */
#include "Kit.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <map>
#include <stdexcept>

namespace Content::Models::Kit {

Matrix4 Place(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    return Place(position, Engine::Math::Euler(eulerDegrees), scale);
}

// Each glm step multiplies on the right, so a point is scaled first, then rotated, then moved.
// With scale 2, a 90° turn about Z and position (1, 0, 0), the point (1, 0, 0) goes to (2, 0, 0),
// (0, 2, 0) and finally (1, 2, 0).
Matrix4 Place(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4 m = glm::translate(Matrix4(1.f), position);
    m = m * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

// The three vectors grow in step, so one slot index is valid in all of them.
MaterialSet::MaterialSet(std::initializer_list<Paint> paints) : _paints(paints) {
    for (const Paint& p : _paints) {
        if (!p.material)
            throw std::logic_error("Kit::MaterialSet: a declared material is null");
        _materials.push_back(p.material);
        _shell.push_back(!p.detail);
    }
}

int MaterialSet::Slot(const Paint& paint) const {
    // Equality includes the detail flag, so a material declared plain is not found when asked for
    // as a detail. If a paint is declared twice, the first slot wins.
    const auto it = std::find(_paints.begin(), _paints.end(), paint);
    if (it == _paints.end())
        throw std::logic_error(
            "Kit::MaterialSet: material \"" + (paint.material ? paint.material->name : std::string("null")) +
            (paint.detail ? "\" (detail)" : "\"") + " was not declared with the model's materials");
    return static_cast<int>(it - _paints.begin());
}

MeshBuilder& MeshBuilder::Add(MeshPtr mesh, const Matrix4& placement, const Paint& paint) {
    // An undeclared paint throws from Slot before the push, leaving the parts gathered so far
    // unchanged.
    _parts.push_back({std::move(mesh), placement, _materials.Slot(paint)});
    return *this;
}

MeshBuilder& MeshBuilder::Box(Vector3 size, Vector3 centre, const Paint& paint, Vector3 euler) {
    return Add(Prim::Box(size), Place(centre, euler), paint);
}

MeshBuilder& MeshBuilder::Rounded(Vector3 size, float radius, Vector3 centre, const Paint& paint,
                                  Vector3 euler) {
    return Add(Prim::RoundedBox(size, radius, 2), Place(centre, euler), paint);
}

MeshBuilder& MeshBuilder::Cylinder(float radius, float height, Vector3 centre, const Paint& paint,
                                   Vector3 euler, int segments) {
    return Add(Prim::Cylinder(radius, height, segments), Place(centre, euler), paint);
}

MeshBuilder& MeshBuilder::Sphere(Vector3 radii, Vector3 centre, const Paint& paint, Vector3 euler,
                                 int segments, int rings) {
    // The radii act as the placement's scale on a sphere of size 1, so the stretch follows the
    // sphere's own axes and euler turns the finished ellipsoid.
    return Add(Prim::Sphere(1.f, segments, rings), Place(centre, euler, radii), paint);
}

MeshPtr MeshBuilder::Build(std::string name) const {
    return Prim::Merge(_parts, std::move(name));
}

MeshPtr Cached(std::string_view key, const std::function<MeshPtr()>& build) {
    // Shared while something holds it; the game builds models on its one thread.
    // A mesh no renderer uses any more (a probe measured and removed, a room left
    // behind) is freed, and built again should a model need it later.
    static std::map<std::string, std::weak_ptr<Engine::Render::Mesh>, std::less<>> meshes;
    auto it = meshes.find(key);
    // An entry may outlive its mesh; lock() then yields null and the expired entry is refilled
    // below. The map holds weak references only, so the caller must keep the returned pointer.
    if (it != meshes.end())
        if (MeshPtr mesh = it->second.lock())
            return mesh;
    MeshPtr mesh = build();
    if (it != meshes.end())
        it->second = mesh;
    else
        meshes.emplace(std::string(key), mesh);
    return mesh;
}

Engine::GameObject& Child(Engine::Transform& parent, std::string name, Vector3 position,
                          Quaternion rotation) {
    Engine::GameObject& go = parent.GetWorld().CreateGameObject(std::move(name), &parent);
    go.GetTransform().SetLocalPositionAndRotation(position, rotation);
    return go;
}

Engine::Render::MeshRenderer& Attach(Engine::GameObject& object, MeshPtr mesh, const MaterialSet& materials) {
    auto& renderer = object.AddComponent<Engine::Render::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterials(materials.All());
    return renderer;
}

Engine::Render::MeshRenderer& AttachOnDraw(Engine::GameObject& object, std::string key,
                                           std::function<MeshPtr()> build, const MaterialSet& materials) {
    auto& renderer = object.AddComponent<Engine::Render::MeshRenderer>();
    // The lambda owns key and build, and goes through Cached, so build is skipped if another
    // holder already keeps that mesh alive.
    renderer.SetMeshSource([key = std::move(key), build = std::move(build)] { return Cached(key, build); });
    renderer.SetSharedMaterials(materials.All());
    return renderer;
}

std::pair<Vector3, Vector3> BoundsOf(const Engine::Transform& root,
                                     const std::vector<Engine::Render::MeshRenderer*>& renderers) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The box starts inside out, so the first vertex sets both corners.
    Vector3 lo(inf), hi(-inf);
    const Matrix4 toRoot = root.WorldToLocalMatrix();
    for (const Engine::Render::MeshRenderer* r : renderers) {
        if (!r || !r->GetMesh())
            continue;
        // From the renderer's local space to world, then into the root's.
        const Matrix4 m = toRoot * r->GetTransform().LocalToWorldMatrix();
        for (const auto& v : r->GetMesh()->vertices) {
            const Vector3 p = Vector3(m * Engine::Vector4(v.position, 1.f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    // Still inside out means no vertex was seen, and a zero box replaces the infinities. A single
    // vertex gives lo equal to hi and passes.
    if (lo.x > hi.x)
        return {Vector3(0.f), Vector3(0.f)};
    return {lo, hi};
}

std::vector<Engine::Render::MeshRenderer*> RenderersBelow(const Engine::Transform& root) {
    return root.GetGameObject().GetComponentsInChildren<Engine::Render::MeshRenderer>(true);
}

} // namespace Content::Models::Kit
