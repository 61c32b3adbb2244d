#pragma once
// Bullet shapes from collider descriptions. Private to the physics module.

#include <Engine/Physics/Collider.h>
#include <memory>
#include <string>

class btCollisionShape;

namespace Engine::Detail {

// The shape `shape` describes, scaled by `scale` (the object's lossy scale).
// Null, with `error` saying why, when the description cannot make a shape.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const Vector3& scale,
                                            std::string& error);

} // namespace Engine::Detail
