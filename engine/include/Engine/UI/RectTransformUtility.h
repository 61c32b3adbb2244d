#pragma once
// Screen points against UI rectangles.

#include <Engine/Core/Math.h>

namespace Engine {
class Camera;
}

namespace Engine::UI {

class RectTransform;

namespace RectTransformUtility {
// The world point under `screenPoint` on the plane of `rect`, seen by `camera`
// (null for overlay canvases: straight down the screen's z). False when the
// view ray runs parallel to the plane.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector3& worldPoint);
// The same point in the rectangle's local space (x, y relative to its pivot).
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                        Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
} // namespace RectTransformUtility

} // namespace Engine::UI
