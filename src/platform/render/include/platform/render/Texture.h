// Texture: a picture loaded by the render device (PNG or SVG rasterised at a chosen size),
// shared by every sprite that shows it. The backend keeps its own handle inside.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

namespace eng {

class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }    // pixels
    int height() const { return height_; }  // pixels
    const std::string& source() const { return source_; }  // file it came from, or a label
    // Unique among every texture made in this process, so a frame that names the same
    // serials shows the same pictures even where a freed texture's address was reused.
    std::uint64_t serial() const { return serial_; }

protected:
    Texture(int w, int h, std::string source)
        : width_(w), height_(h), source_(std::move(source)), serial_(nextSerial_.fetch_add(1)) {}

private:
    inline static std::atomic<std::uint64_t> nextSerial_{1};
    int width_;
    int height_;
    std::string source_;
    std::uint64_t serial_;
};

}  // namespace eng
