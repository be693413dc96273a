// Texture: a picture loaded by the render device (PNG or SVG rasterised at a chosen size),
// shared by every sprite that shows it. The backend keeps its own handle inside.
#pragma once

#include <string>
#include <utility>

namespace eng {

class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }    // pixels
    int height() const { return height_; }  // pixels
    const std::string& source() const { return source_; }  // file it came from, or a label

protected:
    Texture(int w, int h, std::string source) : width_(w), height_(h), source_(std::move(source)) {}

private:
    int width_;
    int height_;
    std::string source_;
};

}  // namespace eng
