/*
 * Provides rotation and vector helpers on top of glm, with degrees at the interface and radians
 * inside. Euler composes its turns as Y * X * Z and ToEuler takes apart that same order, so the
 * two must change together. LookRotation, SignedAngle and Normalized return a neutral result for
 * near-zero vectors instead of dividing by their length.
 */
#include <Engine/Core/Math.h>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine::Math {

// The axis may have any length except zero, which normalize cannot handle.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Deg2Rad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& d) {
    const Quaternion qx = glm::angleAxis(d.x * Deg2Rad, Vector3{1, 0, 0});
    const Quaternion qy = glm::angleAxis(d.y * Deg2Rad, Vector3{0, 1, 0});
    const Quaternion qz = glm::angleAxis(d.z * Deg2Rad, Vector3{0, 0, 1});
    // Applied to a vector, Z turns first, then X, then Y.
    return qy * qx * qz;
}

static float Wrap360(float deg) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    float r = std::fmod(deg, 360.f);
    if (r < 0.f)
        r += 360.f;
    // A tiny negative angle rounds to 360 when 360 is added; snapping to 0 keeps the result below
    // a full turn.
    if (r >= 360.f - 1e-4f)
        r = 0.f;
    return r;
}

Vector3 ToEuler(const Quaternion& qIn) {
    const Quaternion q = glm::normalize(qIn);
    // Rotation matrix of R = Ry * Rx * Rz; element m[col][row] in glm.
    const glm::mat3 m = glm::mat3_cast(q);
    // For R = Ry Rx Rz: R[1][2] (row 1, col 2) = -sin(x)
    const float sx = -m[2][1];
    float x, y, z;
    // Near x = 90 degrees, Y and Z turn about the same line and only y - z is defined (y + z at
    // the other pole). Z is set to 0 and Y carries the whole turn. The limit is reached at about
    // 89.2 degrees.
    if (sx >= 0.9999f) {
        x = Pi / 2.f;
        y = std::atan2(m[1][0], m[0][0]);
        z = 0.f;
    } else if (sx <= -0.9999f) {
        x = -Pi / 2.f;
        y = std::atan2(-m[1][0], m[0][0]);
        z = 0.f;
    } else {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    const float len = glm::length(forwardIn);
    if (len < 1e-6f)
        return Identity();
    const Vector3 f = forwardIn / len;
    // Up cross forward gives right: (0,1,0) x (0,0,1) = (1,0,0).
    Vector3 r = glm::cross(upIn, f);
    if (glm::length2(r) < 1e-10f) {
        // Forward parallel to up: pick any perpendicular right axis.
        r = glm::cross(std::fabs(f.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0}, f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float DeltaAngle(float a, float b) {
    // The result lies in (-180, 180]. From 350 to 10 the difference is -340, which becomes 20.
    float d = std::fmod(b - a, 360.f);
    if (d <= -180.f)
        d += 360.f;
    else if (d > 180.f)
        d -= 360.f;
    return d;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const Vector3 a = Normalized(from), b = Normalized(to);
    if (glm::length2(a) == 0.f || glm::length2(b) == 0.f)
        return 0.f;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    const float unsignedAngle = std::acos(Clamp(glm::dot(a, b), -1.f, 1.f)) * Rad2Deg;
    const float sign = glm::dot(axis, glm::cross(a, b)) < 0.f ? -1.f : 1.f;
    return unsignedAngle * sign;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

Vector3 Normalized(const Vector3& v) {
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : Vector3{0};
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, t);
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    // b and -b are the same rotation; flipping the sign blends along the shorter arc.
    if (glm::dot(a, b) < 0.f)
        b = -b;
    const Quaternion r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                       a.z + (b.z - a.z) * t);
    return glm::normalize(r);
}

} // namespace Engine::Math
