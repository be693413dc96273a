/*
 * Does rotation arithmetic by converting to glm types, computing there and converting back. Angles
 * are degrees at the interface and radians inside. Euler and EulerAngles share the order y * x *
 * z, so a change to one needs the same change in the other.
 */
#include "platform/core/Quaternion.h"

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {
namespace {

// glm's constructor takes w first, while Quaternion lists it last.
glm::quat ToGlm(const Quaternion& q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(const Vector3& v) { return {v.x, v.y, v.z}; }

// fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-6 rounds to exactly 360
// when 360 is added, and the last test turns that into 0.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Quaternion Quaternion::Euler(const Vector3& degrees) {
    // Applied about z first, then x, then y (so y is outermost).
    glm::quat qx = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    return FromGlm(glm::normalize(qy * qx * qz));
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    glm::vec3 a = ToGlm(axis);
    // An axis of no length cannot be normalized, so it means no rotation.
    if (glm::length(a) < 1e-12f) return identity();
    return FromGlm(glm::angleAxis(glm::radians(degrees), glm::normalize(a)));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    glm::vec3 f = ToGlm(forward);
    if (glm::length(f) < 1e-12f) return identity();
    f = glm::normalize(f);
    glm::vec3 u = ToGlm(upwards);
    // Up cross forward gives right: (0,1,0) x (0,0,1) = (1,0,0).
    glm::vec3 r = glm::cross(u, f);
    if (glm::length(r) < 1e-6f) {
        // Forward parallel to up: pick any perpendicular right axis.
        r = glm::cross(glm::vec3(1, 0, 0), f);
        if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    // Up is rebuilt at right angles to forward, so upwards need only point roughly the right way.
    u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return FromGlm(glm::normalize(glm::quat_cast(m)));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return FromGlm(glm::slerp(ToGlm(a), ToGlm(b), t));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign is dropped. Rounding can push the value just
    // past 1, where acos would give NaN.
    float d = std::fabs(glm::dot(ToGlm(a), ToGlm(b)));
    if (d > 1.0f) d = 1.0f;
    return glm::degrees(2.0f * std::acos(d));
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    glm::mat3 m = glm::mat3_cast(ToGlm(*this));
    // m = Ry * Rx * Rz; m[2][1] (column 2, row 1) = -sin(x)
    float sx = -m[2][1];
    if (sx > 1) sx = 1;
    if (sx < -1) sx = -1;
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m[2][0], m[2][2]);
        ez = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same line and cannot be told apart,
        // so z is set to 0 and y takes the whole turn: (90, 30, 10) comes back as (90, 20, 0).
        ey = std::atan2(-m[0][2], m[0][0]);
        ez = 0;
    }
    return {Wrap360(glm::degrees(ex)), Wrap360(glm::degrees(ey)), Wrap360(glm::degrees(ez))};
}

Quaternion Quaternion::Inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

Quaternion Quaternion::operator*(const Quaternion& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }

Vector3 Quaternion::operator*(const Vector3& v) const {
    glm::vec3 r = ToGlm(*this) * ToGlm(v);
    return {r.x, r.y, r.z};
}

}  // namespace eng
