#pragma once
// What every model builder uses:
//   Place         a part's placement matrix from position, Euler angles and scale
//   MaterialSet   the material slots a model's renderers share, declared up front
//   MeshBuilder   parts (mesh, placement, material) merged into one mesh, a sub-mesh per slot
//   Cached        a mesh built once per key and shared while something uses it
//   Child, Attach scene objects and renderers under a parent (AttachOnDraw: built on first draw)
//   BoundsOf      the box around renderers, in a root's local space
//
// A model's meshes are built once and shared by every copy (rooms, showcase and
// animated copies) for as long as one of them lives: they are read-only after
// building. Slots keep their meaning
// across copies because a MaterialSet is declared with all its materials before
// any mesh is built, and refuses materials it was not declared with.

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Math.h>
#include <Engine/Render/Material.h>
#include <Engine/Render/MeshRenderer.h>
#include <Engine/Render/Primitives.h>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Content::Models::Kit {

using Engine::Matrix4;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Render::MaterialPtr;
using Engine::Render::MeshPtr;
namespace Prim = Engine::Render::Primitives;

// Translation, then rotation (Euler degrees, as Math::Euler), then scale, applied to a part.
Matrix4 Place(Vector3 position, Vector3 eulerDegrees = Vector3(0.f), Vector3 scale = Vector3(1.f));
Matrix4 Place(Vector3 position, Quaternion rotation, Vector3 scale = Vector3(1.f));

// A material as a part uses it. Detail parts (keys, clock hands, text lines)
// sit on a model's shell; an outline drawn around each of them would clutter the
// model, so their slots are told apart from the shell's and left unoutlined.
struct Paint {
    MaterialPtr material;
    bool detail = false;
    Paint(MaterialPtr m, bool isDetail = false) : material(std::move(m)), detail(isDetail) {}
    bool operator==(const Paint& o) const { return material == o.material && detail == o.detail; }
};
inline Paint Detail(MaterialPtr m) {
    return Paint(std::move(m), true);
}

class MaterialSet {
public:
    MaterialSet(std::initializer_list<Paint> paints);
    // The slot of a declared paint; std::logic_error for one that was not declared.
    int Slot(const Paint& paint) const;
    const std::vector<MaterialPtr>& All() const { return _materials; }
    // Per slot: whether it belongs to the shell (true) or to a detail (false).
    const std::vector<bool>& ShellSlots() const { return _shell; }

private:
    std::vector<Paint> _paints;
    std::vector<MaterialPtr> _materials;
    std::vector<bool> _shell;
};

class MeshBuilder {
public:
    explicit MeshBuilder(const MaterialSet& materials) : _materials(materials) {}
    MeshBuilder& Add(MeshPtr mesh, const Matrix4& placement, const Paint& paint);
    // Shorthands for the common primitives, placed by centre and Euler angles.
    MeshBuilder& Box(Vector3 size, Vector3 centre, const Paint& paint, Vector3 euler = Vector3(0.f));
    MeshBuilder& Rounded(Vector3 size, float radius, Vector3 centre, const Paint& paint,
                         Vector3 euler = Vector3(0.f));
    // Along +Y before the rotation.
    MeshBuilder& Cylinder(float radius, float height, Vector3 centre, const Paint& paint,
                          Vector3 euler = Vector3(0.f), int segments = 16);
    MeshBuilder& Sphere(Vector3 radii, Vector3 centre, const Paint& paint, Vector3 euler = Vector3(0.f),
                        int segments = 16, int rings = 10);
    MeshPtr Build(std::string name) const;

private:
    const MaterialSet& _materials;
    std::vector<Prim::Part> _parts;
};

// The mesh stored under `key`, built by `build` on first use, or again once
// every holder of the last one let it go.
MeshPtr Cached(std::string_view key, const std::function<MeshPtr()>& build);

// A new object under `parent` at a local position and rotation.
Engine::GameObject& Child(Engine::Transform& parent, std::string name, Vector3 position = Vector3(0.f),
                          Quaternion rotation = Quaternion(1.f, 0.f, 0.f, 0.f));
// A renderer drawing `mesh` with every material of `materials`, slot for slot.
Engine::Render::MeshRenderer& Attach(Engine::GameObject& object, MeshPtr mesh, const MaterialSet& materials);

// The same, with the mesh Cached(key, build) fetched when the renderer is first
// drawn (or measured): a model that is never shown never builds it. `build`
// runs after this returns, so it must own (or reach statically) what it reads.
Engine::Render::MeshRenderer& AttachOnDraw(Engine::GameObject& object, std::string key,
                                           std::function<MeshPtr()> build, const MaterialSet& materials);

// (minimum, maximum) corners of the box around the renderers' vertices in `root`'s local space.
std::pair<Vector3, Vector3> BoundsOf(const Engine::Transform& root,
                                     const std::vector<Engine::Render::MeshRenderer*>& renderers);
// Every mesh renderer in `root`'s tree, depth first.
std::vector<Engine::Render::MeshRenderer*> RenderersBelow(const Engine::Transform& root);

} // namespace Content::Models::Kit
