#pragma once
// Base of drawable UI elements: a colour (with alpha) and whether pointer hits
// can land on it.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>

namespace Engine::UI {

class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float a) { _color.a = a; }
    // Whether the UI hit test can land on this element.
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

protected:
    Color _color = Color::White();
    bool _raycastTarget = true;
};

} // namespace Engine::UI
