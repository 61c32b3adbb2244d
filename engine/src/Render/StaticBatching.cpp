/*
 * Joins the geometry of many renderers into a few larger meshes, grouped by material.
 * CollectMarked walks a hierarchy for candidates, and Combine bakes each one's transform into
 * vertices in the parent's space. It then hangs the merged meshes on a new child object and
 * disables the sources. CanMerge is the gate for both, and its checks are what let the merging
 * loop index materials and vertices without testing again.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Transform.h>
#include <Engine/Core/World.h>
#include <Engine/Render/StaticBatching.h>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace Engine::Render::StaticBatching {

namespace {

// Marks a source vertex that the current range does not touch.
constexpr std::uint32_t Unused = std::numeric_limits<std::uint32_t>::max();

// Whether a linear map keeps volume (a flattened part has normals with no inverse).
bool Invertible(const glm::mat3& linear) {
    const float det = glm::determinant(linear);
    // NaN and infinite determinants fail too. A uniform scale of 0.001 gives about 1e-9 and
    // passes, while 0.00001 gives about 1e-15 and counts as flattened.
    return std::isfinite(det) && std::fabs(det) >= 1e-12f;
}

const Material* MaterialOf(const MeshRenderer& r, std::size_t subMesh) {
    const auto& materials = r.SharedMaterials();
    // Sub-meshes past the end of the list share the last material: with 2 materials, sub-mesh 3
    // takes index 1. The list must not be empty, or size() - 1 wraps around; CanMerge tests that
    // before calling.
    return materials[std::min(subMesh, materials.size() - 1)].get();
}

// Checks that the indices form whole triangles, that each one names an existing vertex, and that
// each sub-mesh range lies inside the index list. Combine relies on this when it reads three
// corners at a time.
bool ValidIndices(const Mesh& mesh) {
    if (mesh.indices.size() % 3 != 0)
        return false;
    const std::size_t n = mesh.vertices.size();
    if (!std::all_of(mesh.indices.begin(), mesh.indices.end(), [n](std::uint32_t i) { return i < n; }))
        return false;
    for (std::size_t s = 0; s < mesh.SubMeshCount(); ++s) {
        const SubMesh sub = mesh.GetSubMesh(s);
        if (sub.indexCount % 3 != 0 ||
            static_cast<std::size_t>(sub.indexStart) + sub.indexCount > mesh.indices.size())
            return false;
    }
    return true;
}

// The mark passes down: once an object carries StaticGeometry, everything below it is marked as
// well. An inactive object ends the walk for its whole subtree. Parents are listed before their
// children.
void CollectUnder(const GameObject& go, bool marked, std::vector<MeshRenderer*>& out) {
    if (!go.ActiveInHierarchy())
        return;
    marked = marked || go.GetComponent<StaticGeometry>() != nullptr;
    if (marked) {
        std::vector<MeshRenderer*> here;
        go.GetComponents(here);
        for (MeshRenderer* r : here)
            if (CanMerge(*r))
                out.push_back(r);
    }
    for (const Transform* child : go.GetTransform().Children())
        CollectUnder(child->GetGameObject(), marked, out);
}

// The merged meshes of one material, filled part by part.
struct MaterialBatch {
    MaterialPtr material;
    std::vector<MeshPtr> meshes;
};

} // namespace

bool CanMerge(const MeshRenderer& r) {
    const MeshPtr& mesh = r.GetMesh();
    if (!r.IsActiveAndEnabled() || !mesh || mesh->indices.empty() || r.SharedMaterials().empty())
        return false;
    // One transparent or outlined sub-mesh keeps the whole renderer out, since Combine disables
    // renderers whole. A null material is no obstacle; Combine skips that sub-mesh.
    for (std::size_t s = 0; s < mesh->SubMeshCount(); ++s) {
        const Material* m = MaterialOf(r, s);
        if (m && (m->transparent || m->HasOutline()))
            return false;
    }
    return Invertible(glm::mat3(r.GetTransform().LocalToWorldMatrix())) && ValidIndices(*mesh);
}

std::vector<MeshRenderer*> CollectMarked(const GameObject& root) {
    std::vector<MeshRenderer*> out;
    CollectUnder(root, false, out);
    return out;
}

// Null, repeated and unmergeable entries are skipped, so the list need not be filtered first. If
// nothing qualifies, no object is created and no renderer is changed.
StaticBatch Combine(const std::vector<MeshRenderer*>& renderers, GameObject& parent,
                    const StaticBatchOptions& options) {
    StaticBatch result;
    const Matrix4 toParent = parent.GetTransform().WorldToLocalMatrix();
    std::vector<MaterialBatch> batches; // in order of first use, so a build gives the same tree each time
    std::unordered_map<const Material*, std::size_t> batchOf;
    std::vector<std::uint32_t> remap; // source vertex → merged vertex, per part
    std::unordered_set<const MeshRenderer*> taken;

    for (MeshRenderer* r : renderers) {
        // The set is tested last, so it only holds renderers that passed CanMerge. A repeated
        // entry would otherwise add its triangles twice.
        if (!r || !CanMerge(*r) || !taken.insert(r).second)
            continue;
        const Matrix4 m = toParent * r->GetTransform().LocalToWorldMatrix();
        const glm::mat3 linear(m);
        if (!Invertible(linear))
            continue; // the parent is flattened: nothing can be placed in its space
        // The lit shader normalises per pixel after the model's normal matrix, and the inverse
        // transpose of a product is the product of the inverse transposes: normals transformed
        // here without normalising shade exactly as the unmerged part did.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
        // A scale of (-1, 1, 1) has determinant -1, so triangle 0, 1, 2 is written as 0, 2, 1.
        const bool mirrored =
            glm::determinant(linear) < 0.f; // reversed corners keep the faces clockwise from outside
        const Mesh& source = *r->GetMesh();
        for (std::size_t s = 0; s < source.SubMeshCount(); ++s) {
            const Material* material = MaterialOf(*r, s);
            const SubMesh sub = source.GetSubMesh(s);
            if (!material || sub.indexCount == 0)
                continue; // drawn with no material: nothing was drawn, nothing is merged
            // batches.size() is the index the new batch is about to get, so the map entry and the
            // push_back below must stay together.
            auto [it, added] = batchOf.try_emplace(material, batches.size());
            if (added) {
                const auto& materials = r->SharedMaterials();
                batches.push_back({materials[std::min(s, materials.size() - 1)], {}});
            }
            MaterialBatch& batch = batches[it->second];

            // The vertices this range uses, numbered in their source order.
            remap.assign(source.vertices.size(), Unused);
            // First marks the used vertices with 0, then the next loop replaces each mark with a
            // running number. Indices 5, 2, 5 mark vertices 2 and 5, which become 0 and 1, and
            // used ends at 2.
            for (std::uint32_t k = 0; k < sub.indexCount; ++k)
                remap[source.indices[sub.indexStart + k]] = 0;
            std::size_t used = 0;
            for (std::uint32_t& slot : remap)
                if (slot != Unused)
                    slot = static_cast<std::uint32_t>(used++);
            // A range is never split across meshes. With a limit of 65535 and 60000 vertices
            // present, a range of 10000 opens a new mesh; a range larger than the limit gets a
            // mesh of its own that exceeds it.
            if (batch.meshes.empty() ||
                batch.meshes.back()->vertices.size() + used > options.maxVerticesPerMesh) {
                auto mesh = std::make_shared<Mesh>();
                mesh->name = options.name + "." + batch.material->name;
                batch.meshes.push_back(std::move(mesh));
            }
            Mesh& out = *batch.meshes.back();
            // Taken before the resize, so it is the place of this range's first vertex and the
            // offset for its indices.
            const auto base = static_cast<std::uint32_t>(out.vertices.size());
            out.vertices.resize(out.vertices.size() + used);
            for (std::size_t v = 0; v < source.vertices.size(); ++v) {
                if (remap[v] == Unused)
                    continue;
                const Vertex& in = source.vertices[v];
                // The 1 in the fourth component applies the translation to positions; normals go
                // through the 3 by 3 matrix and are not moved.
                out.vertices[base + remap[v]] = {Vector3(m * Vector4(in.position, 1.f)),
                                                 normalMatrix * in.normal};
            }
            for (std::uint32_t k = 0; k < sub.indexCount; k += 3) {
                const std::uint32_t* tri = &source.indices[sub.indexStart + k];
                out.indices.push_back(base + remap[tri[0]]);
                out.indices.push_back(base + remap[tri[mirrored ? 2 : 1]]);
                out.indices.push_back(base + remap[tri[mirrored ? 1 : 2]]);
            }
        }
        // Counts as merged even if each of its sub-meshes was skipped, so it is disabled below
        // with the rest.
        result.merged.push_back(r);
    }
    if (result.merged.empty())
        return result;

    // Created under parent because the merged vertices are in that object's space.
    GameObject& holder = parent.GetWorld().CreateGameObject(options.name, &parent.GetTransform());
    for (MaterialBatch& batch : batches)
        for (MeshPtr& mesh : batch.meshes) {
            holder.AddComponent<MeshRenderer>(std::move(mesh), batch.material);
            ++result.meshes;
        }
    // Once disabled, the sources fail CanMerge, so a second Combine over the same list does not
    // merge them again.
    for (MeshRenderer* r : result.merged)
        r->SetEnabled(false);
    result.object = &holder;
    return result;
}

} // namespace Engine::Render::StaticBatching
