/*
 * Registers enabled cameras with their world and converts between world space and screen pixels.
 * The registry keeps cameras sorted by serial, so switching one off and on returns it to its old
 * place. View and projection matrices are computed on each call; WorldToScreenPoint applies them
 * and ScreenPointToRay inverts them, so both must keep the same depth and pixel conventions.
 */
#include <Engine/Core/Camera.h>
#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

std::uint64_t Camera::NextSerial() {
    static std::uint64_t next = 0;
    return ++next;
}

void Camera::OnEnable() {
    GetWorld().Extension<CameraRegistry>().Add(*this);
}

void Camera::OnDisable() {
    if (auto* registry = GetWorld().FindExtension<CameraRegistry>())
        registry->Remove(*this);
}

void CameraRegistry::Add(Camera& camera) {
    const auto at =
        std::lower_bound(_cameras.begin(), _cameras.end(), &camera,
                         [](const Camera* a, const Camera* b) { return a->_serial < b->_serial; });
    if (at == _cameras.end() || *at != &camera)
        _cameras.insert(at, &camera);
}

void CameraRegistry::Remove(Camera& camera) {
    std::erase(_cameras, &camera);
}

// Replaces the contents of out and leaves out cameras already queued for destruction.
void CameraRegistry::Live(std::vector<Camera*>& out) const {
    out.clear();
    for (Camera* c : _cameras)
        if (!c->GetGameObject().IsDestroyQueued())
            out.push_back(c);
}

Camera* Camera::Main() {
    World* w = World::Current();
    const auto* registry = w ? w->FindExtension<CameraRegistry>() : nullptr;
    if (!registry)
        return nullptr;
    for (Camera* c : registry->All())
        if (c->IsMain && !c->GetGameObject().IsDestroyQueued())
            return c;
    return nullptr;
}

// Falls back to 1 while the screen has no height, which avoids a division by zero.
float Camera::ScreenAspect() {
    return Screen::Height() > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height())
                                : 1.f;
}

// Built from position and rotation alone, so a scaled object does not distort its view.
Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    const Matrix4 world = glm::translate(Matrix4(1.f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    // Left-handed with depth from -1 to 1; ScreenPointToRay relies on that range for its near and
    // far points.
    return glm::perspectiveLH_NO(FieldOfView * Math::Deg2Rad, aspect, NearClip, FarClip);
}

// z is the depth along the view axis in world units, negative behind the camera. On a screen 1920
// wide, ndc.x of 0 becomes pixel 960.
Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector4 view = ViewMatrix() * Vector4(world, 1.f);
    const Vector4 clip = ProjectionMatrix() * view;
    if (clip.w == 0.f)
        return {0, 0, view.z};
    const Vector3 ndc = Vector3(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(Screen::Width()),
            (ndc.y * 0.5f + 0.5f) * static_cast<float>(Screen::Height()), view.z};
}

Ray Camera::ScreenPointToRay(const Vector2& pixel) const {
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    // Pixel x 480 of 1920 becomes -0.5. y is not flipped, so pixel rows count from the bottom.
    const Vector2 ndc{pixel.x / w * 2.f - 1.f, pixel.y / h * 2.f - 1.f};
    const Matrix4 inv = glm::inverse(ProjectionMatrix() * ViewMatrix());
    Vector4 nearP = inv * Vector4(ndc, -1.f, 1.f);
    Vector4 farP = inv * Vector4(ndc, 1.f, 1.f);
    // Undoes the perspective; without this division the points would not be in world space.
    nearP /= nearP.w;
    farP /= farP.w;
    Ray r;
    // The ray starts on the near plane, not at the camera's position.
    r.origin = Vector3(nearP);
    r.direction = Math::Normalized(Vector3(farP - nearP));
    return r;
}

} // namespace Engine
