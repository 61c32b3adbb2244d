#pragma once
// The concrete collider shapes: box, sphere, capsule and convex mesh.
// Sizes are in the object's local units; the object's scale applies on top.

#include <Engine/Physics/Collider.h>
#include <vector>

namespace Engine {

class BoxCollider final : public Collider {
public:
    // Edge lengths, local units. Default (1, 1, 1).
    Vector3 Size() const { return _size; }
    void SetSize(const Vector3& size);
    ColliderShape Shape() const override;

private:
    Vector3 _size{1.f};
};

class SphereCollider final : public Collider {
public:
    // Local units; the largest axis of the object's scale applies. Default 0.5.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    // Local units. Defaults: radius 0.5, height 2 (end to end, caps included), along Y.
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    // 0 = X, 1 = Y, 2 = Z.
    int Direction() const { return _direction; }
    void SetDirection(int axis);
    ColliderShape Shape() const override;

private:
    float _radius = 0.5f;
    float _height = 2.f;
    int _direction = 1;
};

// The convex hull of a mesh's vertices (concave meshes are not supported: a
// hull is what moving items and the character need, and it keeps queries cheap).
class MeshCollider final : public Collider {
public:
    // Vertices in local units; at least 4 that span a volume, otherwise the
    // collider stays out of the world with an error in the log.
    const std::vector<Vector3>& Points() const { return _points; }
    void SetPoints(std::vector<Vector3> points);
    ColliderShape Shape() const override;

private:
    std::vector<Vector3> _points;
};

} // namespace Engine
