#pragma once
// The real camera: where the view is drawn from and how it projects. The view
// looks along the camera's +Z; the projection maps the left-handed view space
// to OpenGL clip space. Drawing and the virtual-camera brain both use it.

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/World.h>
#include <cstdint>
#include <vector>

namespace Engine {

struct Ray {
    Vector3 origin{0.f};
    Vector3 direction{0, 0, 1}; // unit length
    Vector3 At(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float FieldOfView = 60.f; // vertical, degrees
    float NearClip = 0.1f;    // world units
    float FarClip = 200.f;    // world units
    Color BackgroundColor = Color::Hex(0x8FD3FF);
    // Cameras draw in ascending depth; the highest is drawn last, over the others.
    int Depth = 0;
    // The render pipeline's per-camera anti-aliasing (a post-process pass).
    bool PostProcessAntialiasing = true;
    // Film grain post-process on this camera's image.
    bool FilmGrain = false;

    // The camera that Camera::Main() returns: the first enabled camera marked main.
    bool IsMain = true;
    static Camera* Main();

    // Width over height of the screen (or the given viewport size).
    static float ScreenAspect();
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const;
    Matrix4 ProjectionMatrix() const { return ProjectionMatrix(ScreenAspect()); }

    // Pixels from the lower-left corner of the screen; z is the distance along the view.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Ray from the camera through a screen pixel (origin at the lower left).
    Ray ScreenPointToRay(const Vector2& pixel) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraRegistry;
    std::uint64_t _serial = NextSerial(); // creation order, which the registry keeps
    static std::uint64_t NextSerial();
};

// The active and enabled cameras of a world, oldest camera first (the order a
// scan of the world's objects meets them in), so that drawing and
// Camera::Main() look nothing up per frame. Cameras join in OnEnable and leave
// in OnDisable. No GL.
class CameraRegistry final : public WorldExtension {
public:
    explicit CameraRegistry(World&) {}
    // Registered cameras whose object is not waiting to be destroyed, into `out` (cleared first).
    void Live(std::vector<Camera*>& out) const;
    // The registered cameras, destroyed-this-frame ones included.
    const std::vector<Camera*>& All() const { return _cameras; }

private:
    friend class Camera;
    void Add(Camera& camera);
    void Remove(Camera& camera);
    std::vector<Camera*> _cameras;
};

} // namespace Engine
