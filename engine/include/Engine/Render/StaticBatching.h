#pragma once
// Static batching: the meshes of objects that never move merged, once, into one
// mesh per material, so that a room costs a draw call per material instead of
// one per part. No GL: the merged meshes are uploaded when first drawn.
//
//   StaticGeometry  marks an object whose subtree is static
//   CollectMarked   the renderers of the marked subtrees under a root
//   Combine         merges renderers into a new child of a parent and turns them off
//
// "Static" is a promise the caller makes: the object and its descendants never
// move, are never enabled, disabled or destroyed on their own, and their meshes
// and materials never change. Colliders and objects stay as they are; only the
// original renderers are disabled, so physics, ray casts and game logic see no
// difference.

#include <Engine/Core/Component.h>
#include <Engine/Render/MeshRenderer.h>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Engine::Render {

// Marker: this object and its descendants are static geometry (see above).
class StaticGeometry final : public Component {};

struct StaticBatchOptions {
    std::string name = "StaticBatch"; // name of the new child that holds the merged renderers
    // Vertices per merged mesh, at most; past it a material starts another mesh. Default: what
    // 32-bit indices address. A single part larger than this still gets a mesh of its own.
    std::uint32_t maxVerticesPerMesh = std::numeric_limits<std::uint32_t>::max();
};

struct StaticBatch {
    GameObject* object = nullptr;      // the new child; null when nothing was merged
    std::vector<MeshRenderer*> merged; // the originals, now disabled
    int meshes = 0;                    // merged meshes made (one renderer each)
};

namespace StaticBatching {

// Whether a renderer can join a batch without a change of look: enabled and active,
// a mesh with triangles and valid indices, a transform that does not flatten it, and
// materials none of which is transparent (drawn far to near per object) or outlined
// (its band follows normals smoothed over the whole mesh).
bool CanMerge(const MeshRenderer& renderer);

// The renderers under `root` (itself included), depth first, that lie in a subtree
// marked StaticGeometry and CanMerge.
std::vector<MeshRenderer*> CollectMarked(const GameObject& root);

// Merges `renderers` per material (by identity: a material changed later changes the
// merged mesh too) into meshes in `parent`'s local space, on a new child of `parent`
// with one MeshRenderer per mesh, and disables the originals. Renderers that cannot
// merge (CanMerge) are left as they are; a renderer listed twice merges once.
// Mirrored transforms keep their faces outward: their triangles' corners are reversed.
StaticBatch Combine(const std::vector<MeshRenderer*>& renderers, GameObject& parent,
                    const StaticBatchOptions& options = {});

} // namespace StaticBatching

} // namespace Engine::Render
