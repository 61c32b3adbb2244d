/*
 * Keeps a tree of local positions, rotations and scales and derives world values from it on
 * demand. Setters store local values and then call PoseChanged; MarkDirty flags a node with its
 * whole subtree, and the next read of LocalToWorldMatrix rebuilds the cached matrix and rotation
 * through the parent chain. World-space setters first convert into the parent's space. SetParent
 * relinks the tree and brings listeners, scene and active state into line with the new parent.
 */
#include <Engine/Core/GameObject.h>
#include <Engine/Core/Transform.h>
#include <Engine/Core/World.h>
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

// Descends even when this node is already dirty, so the version of each descendant rises with
// every change.
void Transform::MarkDirty() {
    _dirty = true;
    ++_version;
    for (Transform* c : _children)
        c->MarkDirty();
}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    PoseChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalised on each write, so rounding errors from repeated turns do not build up.
    _localRotation = glm::normalize(q);
    PoseChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    PoseChanged();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    _localPosition = p;
    _localRotation = glm::normalize(q);
    PoseChanged();
}

const Matrix4& Transform::LocalToWorldMatrix() const {
    if (_dirty) {
        // Applied to a point, scale comes first, then rotation, then translation.
        Matrix4 local = glm::translate(Matrix4(1.f), _localPosition) * glm::mat4_cast(_localRotation) *
                        glm::scale(Matrix4(1.f), _localScale);
        if (_parent) {
            _localToWorld = _parent->LocalToWorldMatrix() * local;
            // Kept apart from the matrix, because a rotation cannot be read straight from a matrix
            // that also holds scale.
            _worldRotation = glm::normalize(_parent->Rotation() * _localRotation);
        } else {
            _localToWorld = local;
            _worldRotation = _localRotation;
        }
        _dirty = false;
    }
    return _localToWorld;
}

Matrix4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::Position() const {
    return Vector3(LocalToWorldMatrix()[3]);
}

// Solves for the local position under the parent. With an unrotated parent at x = 10 and scale 2,
// a world x of 14 becomes a local x of 2.
void Transform::SetPosition(const Vector3& p) {
    if (_parent)
        _localPosition = Vector3(glm::inverse(_parent->LocalToWorldMatrix()) * Vector4(p, 1.f));
    else
        _localPosition = p;
    PoseChanged();
}

Quaternion Transform::Rotation() const {
    // Called for its side effect of refreshing `_worldRotation`.
    LocalToWorldMatrix();
    return _worldRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    if (_parent)
        _localRotation = glm::normalize(glm::inverse(_parent->Rotation()) * q);
    else
        _localRotation = glm::normalize(q);
    PoseChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// Multiplies the scales along the chain per axis and ignores rotation, so under a rotated parent
// with uneven scale the result is an approximation.
Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* t = _parent; t; t = t->_parent)
        s *= t->_localScale;
    return s;
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Math::LookRotation(direction, Math::Up));
}

void Transform::Rotate(const Vector3& euler, Space space) {
    const Quaternion q = Math::Euler(euler);
    // A factor on the right turns about the object's own axes, one on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * Rotation());
}

void Transform::Translate(const Vector3& offset, Space space) {
    if (space == Space::Self)
        SetPosition(Position() + TransformDirection(offset));
    else
        SetPosition(Position() + offset);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    const Vector3 d = worldPoint - Position();
    // A target closer than 1e-6 units gives no usable direction, and the rotation stays as it is.
    if (glm::length2(d) > 1e-12f)
        SetRotation(Math::LookRotation(d, up));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(LocalToWorldMatrix() * Vector4(p, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(glm::inverse(LocalToWorldMatrix()) * Vector4(p, 1.f));
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    // With w = 0 the translation drops out, while rotation and scale still apply.
    return Vector3(LocalToWorldMatrix() * Vector4(v, 0.f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this)
        return;
    if (parent && parent->IsChildOf(*this))
        return; // would make a cycle
    // Read while the old parent is still linked; after relinking, these would describe the new
    // chain.
    const Vector3 worldPos = Position();
    const Quaternion worldRot = Rotation();
    const Vector3 worldScale = LossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent->Notify(TransformListener::Change::Children);
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        parent->Notify(TransformListener::Change::Children);
    }
    // Otherwise the local values are kept and the object moves with its new parent's space.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.f);
        // World scale 2 under a parent scale of 4 gives a local scale of 0.5.
        _localScale = worldScale / glm::max(parentScale, Vector3(1e-6f));
    }
    // The scale was written directly, and without `worldPositionStays` no setter ran, so the
    // subtree's cached matrices are stale.
    MarkDirty();
    Notify(TransformListener::Change::Parent);
    GameObject& go = GetGameObject();
    GameObject* parentObject = parent ? &parent->GetGameObject() : nullptr;
    // A child moves into its parent's scene.
    if (parentObject && parentObject->GetScene() != go.GetScene())
        go.GetWorld().SetSceneRecursive(go, parentObject->GetScene());
    go.UpdateActiveInHierarchy(parentObject ? parentObject->ActiveInHierarchy() : true);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

std::size_t Transform::SiblingIndex() const {
    if (!_parent)
        return 0;
    auto& s = _parent->_children;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (!_parent)
        return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the erase, when the list is one shorter: among three siblings, index 5 becomes
    // 2, the end.
    index = std::min(index, s.size());
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), this);
    _parent->Notify(TransformListener::Change::Children);
}

// Walks the path one name at a time through direct children and takes the first match among
// siblings of the same name. "Arm/Hand" finds Arm here and then Hand under Arm. An empty path
// returns this transform, a missing name returns null, and a trailing slash has no effect.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->_children) {
            if (c->GetGameObject().Name() == name) {
                next = c;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        if (slash == std::string_view::npos)
            break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other)
            return true;
    return false;
}

} // namespace Engine
