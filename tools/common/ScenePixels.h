// ScenePixels: the pixel arithmetic the level generator and the content metrics share: CIE Lab
// colours and their ΔE 2000 distance, a drawing's pixels placed in a picture (centre, size,
// clockwise rotation), how much of one placed drawing others cover, and the colour and edge
// density of the ring of picture pixels round a placed drawing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace scenepx {

struct Lab {
    double L = 0, a = 0, b = 0;
};

Lab ToLab(double r, double g, double b);  // sRGB, 0..255 each
double DeltaE2000(const Lab& x, const Lab& y);

// An RGBA picture, rows top to bottom.
struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

// A drawing placed in picture pixels: centre, side of its square (or its width, when a height
// is given: a drawing cut to its opaque box), rotation in degrees clockwise.
struct Placement {
    const Image* art = nullptr;
    double cx = 0, cy = 0, size = 0, rotation = 0;
    bool flipX = false;
    double tint[3] = {1, 1, 1};  // colour multiplier
    double height = 0;           // 0: as wide as it is tall
    double Height() const { return height > 0 ? height : size; }
};

// The drawing's pixel under picture pixel (x, y), or nullptr outside its rectangle.
const std::uint8_t* Sample(const Placement& p, double x, double y);

// Picture pixels (x, y) the drawing covers with alpha above half, inside the picture w x h.
std::vector<std::pair<int, int>> OpaquePixels(const Placement& p, int w, int h);

// Share (0..1) of target's opaque pixels on which one of the covers is opaque.
double CoveredShare(const Placement& target, const std::vector<const Placement*>& covers, int w, int h);

// The picture round a placed drawing: the ring of pixels within `width` of its rectangle that the
// drawing does not cover.
struct Ring {
    Lab mean;            // mean colour of the ring
    double rgb[3] = {0, 0, 0};  // the same in sRGB, 0..255
    double edges = 0;    // share of ring pixels on an edge (gradient above a fixed step)
    int pixels = 0;
};
Ring RingAround(const Image& picture, const Placement& p, double width);

// The mean colour a placed drawing shows over the scene, through its tint: of its opaque pixels,
// or for line art (drawn without a fill, the picture showing through) of its whole rectangle,
// the scene's pixels where the drawing leaves them.
Lab SeenColour(const Image& scene, const Placement& p, bool lineArt);

}  // namespace scenepx
