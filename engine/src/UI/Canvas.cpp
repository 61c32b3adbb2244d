/*
 * Ties a canvas to its world's UISystem, finds the topmost canvas above it and fits a root overlay
 * canvas to the screen. The root's mode decides for all canvases nested below it, including which
 * camera events use. Fitting divides the screen size by the scale factor and puts that factor into
 * the transform's scale, so layout works in scaled units while the result still fills the screen.
 */
#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/UI/Canvas.h>
#include <Engine/UI/RectTransform.h>
#include <Engine/UI/UISystem.h>
#include <cmath>

namespace Engine::UI {

void Canvas::Awake() {
    // Rect() dereferences this component without a check, so it has to exist from here on.
    if (!GetGameObject().GetComponent<RectTransform>())
        GetGameObject().AddComponent<RectTransform>();
    UISystem::Of(GetWorld()).Register(*this);
}

// A nested canvas shown or hidden changes its root's draw list.
void Canvas::OnEnable() {
    UISystem::Of(GetWorld()).MarkDrawListStale();
}
void Canvas::OnDisable() {
    UISystem::Of(GetWorld()).MarkDrawListStale();
}

void Canvas::OnDestroy() {
    // Looks the system up without assuming it exists, so a canvas can still be destroyed once it
    // is gone.
    if (UISystem* ui = GetWorld().FindExtension<UISystem>())
        ui->Unregister(*this);
}

bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>())
            return false;
    return true;
}

// Keeps walking after a match, so the topmost canvas wins, or this one if there is none above.
Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>())
            root = c;
    return *root;
}

// Null means screen coordinates apply directly, as in overlay mode. Otherwise the root's own
// camera is used, with the main camera as fallback.
Camera* Canvas::EventCamera() const {
    const Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>())
            root = c;
    if (root->Mode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    if (Camera* c = root->WorldCamera.Get())
        return c;
    return Camera::Main();
}

RenderMode Canvas::RootCanvasMode() const {
    return const_cast<Canvas*>(this)->RootCanvas().Mode;
}

RectTransform& Canvas::Rect() const {
    return *GetGameObject().GetComponent<RectTransform>();
}

void Canvas::FitToScreen(int width, int height) {
    RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
    if (!rect || Mode != RenderMode::ScreenSpaceOverlay || !IsRootCanvas())
        return;
    const CanvasScaler* scaler = GetGameObject().GetComponent<CanvasScaler>();
    _scaleFactor = scaler ? scaler->FactorFor(width, height) : 1.f;
    // Written as a negated comparison so that NaN is caught along with zero and negatives, before
    // the division below.
    if (!(_scaleFactor > 0.f))
        _scaleFactor = 1.f;
    rect->SetPivot({0.5f, 0.5f});
    // On a 1920x1080 screen with factor 1.5, the rect is 1280x720 units, and the scale set below
    // brings it back to full size.
    rect->SetDrivenSize(Vector2(static_cast<float>(width), static_cast<float>(height)) / _scaleFactor);
    Transform& t = GetTransform();
    const Vector3 position{width * 0.5f, height * 0.5f, 0.f};
    if (t.LocalPosition() != position)
        t.SetLocalPosition(position);
    if (t.LocalRotation() != Math::Identity())
        t.SetLocalRotation(Math::Identity());
    if (t.LocalScale() != Vector3(_scaleFactor))
        t.SetLocalScale(Vector3(_scaleFactor));
}

float CanvasScaler::FactorFor(int width, int height) const {
    if (Mode == ScaleMode::ConstantPixelSize)
        return ScaleFactor;
    if (width <= 0 || height <= 0 || ReferenceResolution.x <= 0.f || ReferenceResolution.y <= 0.f)
        return 1.f;
    // Blend in log space, so that doubling one side and halving the other cancels out.
    const float logW = std::log2(static_cast<float>(width) / ReferenceResolution.x);
    const float logH = std::log2(static_cast<float>(height) / ReferenceResolution.y);
    const float match = Math::Clamp01(MatchWidthOrHeight);
    // With a match of 0.5, a width ratio of 2 and a height ratio of 0.5 give logs 1 and -1, which
    // average to 0 and a factor of 1.
    return std::exp2(Math::Lerp(logW, logH, match));
}

} // namespace Engine::UI
