// Unit quaternion for rotations; Euler angles are in degrees, applied z, then x, then y.
#pragma once

#include "platform/core/Vector3.h"

namespace eng {

struct Quaternion {
    float x = 0;  // vector part
    float y = 0;
    float z = 0;
    float w = 1;  // scalar part

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(const Vector3& degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Rotation whose forward (z) axis points along forward and whose up leans toward upwards.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up());
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static float Angle(const Quaternion& a, const Quaternion& b);  // degrees between two rotations

    Vector3 EulerAngles() const;  // each in [0, 360)
    Quaternion Inverse() const;
    Quaternion operator*(const Quaternion& o) const;
    Vector3 operator*(const Vector3& v) const;  // rotates v
    bool operator==(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

}  // namespace eng
