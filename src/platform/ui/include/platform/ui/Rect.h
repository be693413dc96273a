// Rect: an axis-aligned rectangle (position of its bottom-left corner and its size), the
// shape of UI layout; in screen pixels or in a RectTransform's local units as the caller says.
#pragma once

#include <algorithm>

#include "platform/core/Vector2.h"

namespace eng {

struct Rect {
    float x = 0;       // left edge
    float y = 0;       // bottom edge
    float width = 0;   // extent to the right
    float height = 0;  // extent upwards

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Edges count as inside, so neighbouring rectangles both claim a shared edge.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

}  // namespace eng
