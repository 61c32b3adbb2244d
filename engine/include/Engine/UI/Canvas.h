#pragma once
// A canvas: the root of a tree of UI elements, drawn over the 3D view
// (screen overlay) or placed in the 3D world (world space).
//
// A root overlay canvas covers the screen: the layout pass puts its Transform
// at the screen's centre with the scale factor of its CanvasScaler, so its
// world units are screen pixels and its size is the screen in canvas units.
// A world-space canvas keeps its own Transform and SizeDelta. A canvas inside
// another is nested: it lays out like any element and draws with its root.
// Disabling the Canvas component hides its elements and stops hits on them.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/Object.h>

namespace Engine {
class Camera;
}

namespace Engine::UI {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Component {
public:
    RenderMode Mode = RenderMode::ScreenSpaceOverlay;
    // Overlay canvases draw in ascending order; the highest is on top and hit first.
    int SortOrder = 0;
    // World space: the camera that draws it and turns screen points into rays; null: the main camera.
    Ref<Camera> WorldCamera;

    bool IsRootCanvas() const;
    // Nearest canvas above this one, or this one for a root canvas.
    Canvas& RootCanvas();
    // Canvas units per screen pixel inverse: pixels = units × ScaleFactor (overlay roots).
    float ScaleFactor() const { return _scaleFactor; }
    // The camera that sees this canvas: null for overlay, WorldCamera or the main camera otherwise.
    Camera* EventCamera() const;
    RectTransform& Rect() const;
    // The mode of the root canvas (a nested canvas draws as its root does).
    RenderMode RootCanvasMode() const;
    // Sets an overlay root's Transform and size for a screen of width × height pixels.
    void FitToScreen(int width, int height);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float _scaleFactor = 1.f;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// How an overlay canvas scales with the screen. Beside a Canvas.
class CanvasScaler final : public Component {
public:
    ScaleMode Mode = ScaleMode::ScaleWithScreenSize;
    Vector2 ReferenceResolution{1080.f, 1920.f}; // default 1080 × 1920; canvas units of the layouts
    float MatchWidthOrHeight = 0.5f;             // default 0.5; 0 follows the width, 1 the height (log blend)
    float ScaleFactor = 1.f;                     // ConstantPixelSize only; pixels per canvas unit

    // Pixels per canvas unit on a screen of that size.
    float FactorFor(int width, int height) const;
};

} // namespace Engine::UI
