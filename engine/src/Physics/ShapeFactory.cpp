/*
 * Turns a collider's description and its scale into a newly allocated Bullet shape that the caller
 * owns. Box, sphere and capsule sizes are made positive and kept above a minimum, so these kinds
 * always yield a shape. Hull points must first pass a volume test; if they fail, or the kind is
 * unknown, the result is null and the error text is set.
 */
#include "ShapeFactory.h"

#include "BulletMath.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>

namespace Engine::Detail {

namespace {

// Also the tolerance within which SpansVolume treats points as coinciding, collinear or coplanar.
constexpr float kMinExtent = 1e-4f;  // smallest size a shape is given, world units
constexpr float kHullMargin = 0.01f; // rounding of convex hulls, world units (Bullet's default is 0.04)

float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// Whether the points span a volume (not all on one plane), so that a hull exists.
bool SpansVolume(const std::vector<Vector3>& points) {
    if (points.size() < 4)
        return false;
    // Finds the point farthest from p0, then the one farthest from the line through both, then
    // looks for any point off their plane. Taking the farthest points keeps the directions well
    // defined.
    const Vector3 p0 = points[0];
    std::size_t i1 = 0;
    float best = 0.f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float d = glm::length2(points[i] - p0);
        if (d > best) {
            best = d;
            i1 = i;
        }
    }
    if (best < kMinExtent * kMinExtent)
        return false;
    const Vector3 axis = glm::normalize(points[i1] - p0);
    std::size_t i2 = 0;
    best = 0.f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The axis has unit length, so the cross product's length is the point's distance from the
        // line.
        const float d = glm::length2(glm::cross(points[i] - p0, axis));
        if (d > best) {
            best = d;
            i2 = i;
        }
    }
    if (best < kMinExtent * kMinExtent)
        return false;
    const Vector3 normal = glm::normalize(glm::cross(points[i1] - p0, points[i2] - p0));
    for (const Vector3& p : points)
        if (std::fabs(glm::dot(p - p0, normal)) > kMinExtent)
            return true;
    return false;
}

} // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const Vector3& scale,
                                            std::string& error) {
    const Vector3 s = glm::abs(scale);
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        // Bullet takes half extents: size 2 at scale 3 gives 3.
        const Vector3 half = glm::max(glm::abs(shape.size) * s * 0.5f, Vector3(kMinExtent));
        return std::make_unique<btBoxShape>(ToBullet(half));
    }
    case ColliderShape::Kind::Sphere: {
        // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 2, 1)
        // becomes 1.
        const float r = std::max(std::fabs(shape.radius) * std::max({s.x, s.y, s.z}), kMinExtent);
        return std::make_unique<btSphereShape>(r);
    }
    case ColliderShape::Kind::Capsule: {
        // Keeps the index into the scale in range.
        const int axis = std::clamp(shape.axis, 0, 2);
        const float along = s[axis];
        const float across = axis == 0 ? MaxAbs(s.y, s.z) : axis == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y);
        const float r = std::max(std::fabs(shape.radius) * across, kMinExtent);
        // The height includes both caps, while Bullet wants only the part between them: height 2
        // with radius 0.5 leaves 1. A height below the diameter leaves 0, which makes a sphere.
        const float cylinder = std::max(std::fabs(shape.height) * along - 2.f * r, 0.f);
        if (axis == 0)
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (axis == 2)
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ColliderShape::Kind::ConvexHull: {
        if (!shape.points || !SpansVolume(*shape.points)) {
            error = "a mesh collider needs at least 4 points that span a volume; set them with "
                    "MeshCollider::SetPoints";
            return nullptr;
        }
        auto hull = std::make_unique<btConvexHullShape>();
        // Bullet rounds a hull outwards by its margin; keep that small so the hull stays true to the mesh.
        hull->setMargin(kHullMargin);
        // Uses the signed scale, since a negative one must mirror the hull. Passing false puts off
        // the bounds update, so recalcLocalAabb has to follow the loop.
        for (const Vector3& p : *shape.points)
            hull->addPoint(ToBullet(p * scale), false);
        hull->recalcLocalAabb();
        return hull;
    }
    }
    error = "unknown collider shape";
    return nullptr;
}

} // namespace Engine::Detail
