#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.
// Every GameObject has exactly one, its first component. World values are
// derived on demand and cached until the transform or an ancestor changes.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

enum class Space { World, Self };

// Told of changes to one transform itself (never of an ancestor's): the UI
// uses it to redo layout only where something moved. Called synchronously.
class TransformListener {
public:
    enum class Change : std::uint8_t {
        LocalPose, // local position, rotation or scale was set
        Parent,    // the transform moved under another parent
        Children,  // a child was added, removed or reordered
    };
    virtual void OnTransformChanged(Change change) = 0;

protected:
    ~TransformListener() = default;
};

class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s);
    Vector3 LocalEulerAngles() const { return Math::ToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Math::Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 EulerAngles() const { return Math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Math::Forward; }
    Vector3 Up() const { return Rotation() * Math::Up; }
    Vector3 Right() const { return Rotation() * Math::Right; }
    // Turns the transform so that its forward axis points along `direction`.
    void SetForward(const Vector3& direction);

    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Translate(const Vector3& offset, Space space = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& up = Math::Up);

    const Matrix4& LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(Rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    Transform* Parent() const { return _parent; }
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    std::size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(std::size_t index) const { return _children[index]; }
    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // Descendant by slash-separated path of names ("Hand/Index/Tip"); null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

    // Counter that moves on whenever this transform's world pose may have changed.
    std::uint64_t Version() const { return _version; }
    // At most one listener per transform; null removes it.
    void SetListener(TransformListener* listener) { _listener = listener; }

private:
    friend class GameObject;
    friend class World;
    Transform() = default;
    void MarkDirty();
    void Notify(TransformListener::Change change) {
        if (_listener)
            _listener->OnTransformChanged(change);
    }
    void PoseChanged() {
        MarkDirty();
        Notify(TransformListener::Change::LocalPose);
    }

    Vector3 _localPosition{0.f};
    Quaternion _localRotation{1.f, 0.f, 0.f, 0.f};
    Vector3 _localScale{1.f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix4 _localToWorld{1.f};
    mutable Quaternion _worldRotation{1.f, 0.f, 0.f, 0.f};
    mutable bool _dirty = true;
    std::uint64_t _version = 1;
    TransformListener* _listener = nullptr;
};

} // namespace Engine
