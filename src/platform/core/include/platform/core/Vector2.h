// Two-component float vector used for screen and 2D world positions.
#pragma once

#include <cmath>

namespace eng {

// A plain value type whose operators work component by component and return new vectors, with
// lengths and distances built on the squared length. Default construction gives (0, 0).
struct Vector2 {
    float x = 0;  // horizontal
    float y = 0;  // vertical

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact float comparison with no tolerance: +0 equals -0, and a vector holding a NaN is
    // unequal even to itself.
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped: from (0, 0) to (10, 4), 0.25 gives (2.5, 1) and 1.5 overshoots to (15, 6).
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

}  // namespace eng
