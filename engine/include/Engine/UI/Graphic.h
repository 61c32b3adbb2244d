#pragma once
// Base of drawable UI elements: a colour (with alpha) and whether pointer hits
// can land on it. Needs a RectTransform on its object (added on Awake when
// missing) and a Canvas above it to be drawn or hit.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>

namespace Engine {
class Camera;
}

namespace Engine::UI {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    // Whether the UI hit test can land on this element.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    RectTransform& GetRectTransform() const;
    // The nearest canvas above (or on) this element's object; null when there is none.
    Canvas* GetCanvas() const;
    // Whether a screen point (pixels, lower-left origin) seen by `camera` (null for
    // overlay canvases) lands inside this element's rectangle.
    virtual bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    Color _color = Color::White();
    bool _raycastTarget = true;
};

} // namespace Engine::UI
