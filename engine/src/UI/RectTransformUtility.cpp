/*
 * Maps a screen point onto a rectangle's plane and tests whether it falls inside. Each function
 * builds on the one before: a ray gives the world point, the inverse transform makes it local, and
 * GetRect decides. A false result from either conversion leaves its output unwritten.
 */
#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/RectTransformUtility.h>
#include <cmath>

namespace Engine::UI::RectTransformUtility {

bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint) {
    Ray ray;
    if (camera) {
        ray = camera->ScreenPointToRay(screenPoint);
    } else {
        // Overlay canvases: world units are screen pixels; look straight along +z.
        ray.origin = {screenPoint.x, screenPoint.y, -1.0e5f};
        ray.direction = {0, 0, 1};
    }
    const Transform& t = rect.GetTransform();
    const Vector3 normal = t.Rotation() * Vector3(0, 0, 1);
    const float denom = glm::dot(ray.direction, normal);
    // A ray almost parallel to the plane has no usable crossing, and the division below would blow
    // up.
    if (std::fabs(denom) < 1e-6f)
        return false;
    const float distance = glm::dot(t.Position() - ray.origin, normal) / denom;
    worldPoint = ray.At(distance);
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world))
        return false;
    const Vector3 local = rect.GetTransform().InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local))
        return false;
    // Both sides are measured from the pivot: at 200 x 100 with a centred pivot, local (90, 40) is
    // inside and (110, 40) is not.
    return rect.GetRect().Contains(local);
}

} // namespace Engine::UI::RectTransformUtility
