// Three-component float vector for positions, scales and Euler angles.
#pragma once

#include <cmath>

#include "platform/core/Vector2.h"

namespace eng {

// A plain value type for 3D arithmetic, done component by component in floats, with length,
// distance and normalizing all resting on the squared length. A Vector2 turns into one implicitly
// with z = 0, so 2D values can be passed where three components are expected.
struct Vector3 {
    float x = 0;  // right
    float y = 0;  // up
    float z = 0;  // forward (into the screen)

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like a widening

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const Vector3& o) const { return !(*this == o); }

    // Drops z, so going to Vector2 and back resets z to 0.
    constexpr Vector2 xy() const { return {x, y}; }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // The threshold avoids dividing by zero: a shorter vector, or one whose length is NaN,
        // gives (0, 0, 0), so the result is not always of unit length. (3, 0, 4) has length 5 and
        // gives (0.6, 0, 0.8).
        return m > 1e-12f ? *this / m : Vector3{};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Order matters: up() crossed with forward() gives (1, 0, 0), and swapping them flips the
        // sign. Parallel inputs give zero.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // As in Vector2, t outside 0..1 extrapolates beyond the end points.
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
};

}  // namespace eng
