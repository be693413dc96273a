// Sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale, the picture a
// sprite renderer or a UI image shows. Sprites are shared (std::shared_ptr) between every
// renderer that shows them and are immutable once made. A sprite whose texture came from a
// device without pixels (the null device of tests) still knows its size, so bounds, layout
// and hit tests work the same with or without a screen.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"

namespace eng {

// A rectangle inside a texture, in texture pixels with the origin at the picture's top-left.
struct TextureRect {
    float x = 0, y = 0;           // top-left corner
    float width = 0, height = 0;  // size
};

class Sprite {
public:
    // The whole texture; pivot (0,0) = bottom-left, (1,1) = top-right, (0.5,0.5) = centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                          Vector2 pivot = {0.5f, 0.5f}, std::string name = {});
    // Part of a texture (an atlas cell).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, TextureRect rect, float pixelsPerUnit,
                                          Vector2 pivot, std::string name = {});

    Sprite(std::shared_ptr<Texture> texture, TextureRect rect, float pixelsPerUnit, Vector2 pivot, std::string name);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const TextureRect& rect() const { return rect_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector2 pivot() const { return pivot_; }
    const std::string& name() const { return name_; }  // content path or label it was made from

    // Size in world units at scale 1 (rect size / pixels per unit).
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // Texture coordinates of the rect's corners (u0,v0 top-left, u1,v1 bottom-right).
    float u0() const;
    float v0() const;
    float u1() const;
    float v1() const;

private:
    std::shared_ptr<Texture> texture_;  // the picture; never null
    TextureRect rect_;                  // the part shown, texture pixels
    float pixelsPerUnit_;               // texture pixels per world unit (> 0)
    Vector2 pivot_;                     // anchor in the rect, 0..1 from the bottom-left
    std::string name_;                  // where it came from, for diagnostics and stored references
};

// Sprites in stored fields are their content path (the name Assets::LoadSprite gives them);
// reading loads the picture through the current engine's Assets with the default pixels per
// unit and pivot, so every field naming one file shares one sprite.
template <class T>
struct AssetCodec;
template <>
struct AssetCodec<Sprite> {
    static std::string PathOf(const Sprite& sprite) { return sprite.name(); }
    static std::shared_ptr<Sprite> Load(const std::string& path);  // nullptr without an engine or a file
};

}  // namespace eng
