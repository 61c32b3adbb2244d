#pragma once
// Clips the elements below it to this element's rectangle (shape: the Graphic
// on the same object, drawn only when ShowMaskGraphic). Points outside the
// rectangle do not hit anything below it either.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>

namespace Engine {
class Camera;
}

namespace Engine::UI {

class Mask final : public Component {
public:
    bool ShowMaskGraphic = true;
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const;

    // Whether ShowMaskGraphic changed since the last call (the draw list depends on it).
    bool TakeDrawChange();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _drawnShowMaskGraphic = true;
};

} // namespace Engine::UI
