// SpriteRenderer: shows a sprite at its object's world transform, tinted, in a sorting
// order. The render service draws enabled renderers on active objects sorted by
// sortingOrder, then by draw order (creation order of the renderers), so a later renderer
// with the same order is drawn on top. bounds() is the world-space box around the
// transformed sprite rectangle (rotation and scale included), valid with or without a device.
#pragma once

#include <array>
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Sprite.h"

namespace eng {

class SpriteRenderer : public Component {
public:
    SpriteRenderer();

    std::shared_ptr<Sprite> sprite;  // picture shown; null draws nothing
    Color color = Color::white();    // tint multiplied with the picture
    int sortingOrder = 0;            // higher is drawn later (on top)
    bool flipX = false;              // mirror left-right about the pivot
    bool flipY = false;              // mirror top-bottom about the pivot

    // World-space box around the sprite after the object's world transform; zero size
    // (centred on the object) without a sprite.
    Bounds bounds() const;
    // The sprite rectangle's corners in world space: bottom-left, bottom-right, top-right,
    // top-left (before flipping), for drawing and exact hit tests. Kept between calls while
    // the transform's world stamp and the sprite's size and pivot stay the same.
    std::array<Vector3, 4> WorldCorners() const;
    // Creation order among renderers: a larger value is drawn later at equal sortingOrder.
    long long drawOrder() const { return drawOrder_; }
    // The next value of the creation counter, shared with whatever else the sprite pass sorts.
    static long long NextDrawOrder();

    void VisitFields(FieldVisitor& v) override;  // stored fields, for templates
    const char* TypeName() const override;

private:
    long long drawOrder_;  // process-wide creation counter value
    // The corners last worked out, and what they were worked out from.
    mutable std::array<Vector3, 4> corners_{};
    mutable unsigned long long cornersStamp_ = 0;  // the transform's world stamp (0: none kept)
    mutable Vector2 cornersSize_;                  // the sprite's size and pivot
    mutable Vector2 cornersPivot_;
};

}  // namespace eng
