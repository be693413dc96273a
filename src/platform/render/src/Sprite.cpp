// Sprite: construction rules (a zero or negative scale is refused by falling back to 100
// pixels per unit with an error, so a bad asset cannot divide by zero later).
#include "platform/render/Sprite.h"

#include <fmt/format.h>

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Assets.h"

namespace eng {

// Builds sprites that pair a shared texture with a rectangle in its pixels, and turns that
// rectangle into texture coordinates. The overload without a rectangle covers the whole texture
// and hands on to the other, which runs the constructor. Both return null for a null texture, so
// callers must check the result. Loading by path goes through the current engine's Assets service
// and gives null when there is no engine.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vector2 pivot,
                                       std::string name) {
    if (!texture) return nullptr;
    // The size has to be read before the next line moves the texture away.
    TextureRect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), rect, pixelsPerUnit, pivot, std::move(name));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, TextureRect rect, float pixelsPerUnit,
                                       Vector2 pivot, std::string name) {
    if (!texture) return nullptr;
    return std::make_shared<Sprite>(std::move(texture), rect, pixelsPerUnit, pivot, std::move(name));
}

Sprite::Sprite(std::shared_ptr<Texture> texture, TextureRect rect, float pixelsPerUnit, Vector2 pivot,
               std::string name)
    : texture_(std::move(texture)), rect_(rect), pixelsPerUnit_(pixelsPerUnit), pivot_(pivot), name_(std::move(name)) {
    // Written as a negated comparison so that NaN, which fails every comparison, also takes the
    // fallback.
    if (!(pixelsPerUnit_ > 0)) {
        Log::Error(fmt::format("Sprite '{}': pixels per unit must be positive, got {}; using 100", name_,
                               pixelsPerUnit_));
        pixelsPerUnit_ = 100;
    }
    if (name_.empty() && texture_) name_ = texture_->source();
}

// A rectangle at x 32 and 64 wide in a texture 256 wide gives u0 = 0.125 and u1 = 0.375.
float Sprite::u0() const { return texture_->width() > 0 ? rect_.x / texture_->width() : 0; }
float Sprite::v0() const { return texture_->height() > 0 ? rect_.y / texture_->height() : 0; }
float Sprite::u1() const { return texture_->width() > 0 ? (rect_.x + rect_.width) / texture_->width() : 1; }
float Sprite::v1() const { return texture_->height() > 0 ? (rect_.y + rect_.height) / texture_->height() : 1; }

std::shared_ptr<Sprite> AssetCodec<Sprite>::Load(const std::string& path) {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().Service<Assets>().LoadSprite(path);
}

}  // namespace eng
