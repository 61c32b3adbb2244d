#pragma once
// Vector and rotation types of the engine, and the conventions every module shares.
//
// World space is left-handed with +X right, +Y up and +Z forward (the view that
// the renderer builds matches it): a positive turn about +Y turns forward
// towards +X, that is to the right seen from above. Angles at the API are in
// degrees. Euler angles rotate about Z, then X, then Y (yaw applied last).

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA colour, each channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    constexpr bool operator==(const Color&) const = default;
    Vector4 ToVector() const { return {r, g, b, a}; }
    static Color FromVector(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
    // Colour from 0xRRGGBB.
    static constexpr Color Hex(unsigned rgb, float alpha = 1.f) {
        return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
    }
};

namespace Math {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.f;
inline constexpr float Rad2Deg = 180.f / Pi;

inline constexpr Vector3 Forward{0, 0, 1};
inline constexpr Vector3 Up{0, 1, 0};
inline constexpr Vector3 Right{1, 0, 0};

inline Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}

// Rotation from Euler angles in degrees: Z first, then X, then Y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3{x, y, z});
}
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of Euler().
Vector3 ToEuler(const Quaternion& q);

Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward (+Z) is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);

// Shortest signed difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
// Signed angle in degrees from `from` to `to` about `axis`.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Clamp01(float v) {
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
// Normalised, or zero for a (near) zero vector.
Vector3 Normalized(const Vector3& v);
inline float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
inline float SqrDistance(const Vector3& a, const Vector3& b) {
    return glm::length2(a - b);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear interpolation along the shorter arc.
Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);

// Rectangle in pixels or canvas units: x, y of the lower-left corner, width, height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

} // namespace Math

using Math::Rect;

} // namespace Engine
