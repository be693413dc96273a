// The marks that tell states apart (found tick and miss cross, the play and lock of a level
// card, on and off of a setting) differ by shape and not only by colour: seen as a viewer with
// protanopia, deuteranopia or tritanopia sees them, on the light card they sit on, each pair
// still differs over a large part of its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "platform/render/ImageFile.h"

namespace {

namespace fs = std::filesystem;

const fs::path kUi = fs::path(HO_BINARY_DIR) / "generated" / "ui";
constexpr int kGrid = 64;  // both pictures are compared on one grid of this many cells a side

using Matrix = std::array<std::array<double, 3>, 3>;

// Colour-vision deficiency simulations of full severity, on linear RGB (Machado, Oliveira and
// Fernandes, 2009).
struct Vision {
    const char* name;
    Matrix m;
};
const Vision kVisions[] = {
    {"usual", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Relative luminance of the picture's cell (x, y) composited over the card colour and seen
// through the vision's matrix.
double SeenLuminance(const eng::DecodedImage& img, int x, int y, const Vision& v) {
    const int px = x * img.width / kGrid, py = y * img.height / kGrid;
    const std::uint8_t* p = img.rgba.data() + (static_cast<size_t>(py) * img.width + px) * 4;
    const double a = p[3] / 255.0;
    const double card[3] = {1.0, 0.97, 0.90};  // the light cards and rows the marks sit on
    double rgb[3];
    for (int i = 0; i < 3; ++i) rgb[i] = Linear(a * p[i] / 255.0 + (1 - a) * card[i]);
    double seen[3];
    for (int i = 0; i < 3; ++i)
        seen[i] = std::clamp(v.m[i][0] * rgb[0] + v.m[i][1] * rgb[1] + v.m[i][2] * rgb[2], 0.0, 1.0);
    return 0.2126 * seen[0] + 0.7152 * seen[1] + 0.0722 * seen[2];
}

// The share of cells where the two pictures, as seen, differ by a contrast of 1.5:1 or more.
double DifferingShare(const eng::DecodedImage& a, const eng::DecodedImage& b, const Vision& v) {
    int differ = 0;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            const double la = SeenLuminance(a, x, y, v), lb = SeenLuminance(b, x, y, v);
            if ((std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05) >= 1.5) ++differ;
        }
    return static_cast<double>(differ) / (kGrid * kGrid);
}

TEST(Marks, EachPairStaysApartForEveryKindOfColourVision) {
    struct Pair {
        const char* what;
        const char* first;
        const char* second;
    };
    const Pair pairs[] = {{"found tick and miss cross, setting on and off", "check.png", "cross.png"},
                          {"open and locked level card", "play.png", "lock.png"}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        eng::DecodedImage a, b;
        std::string error;
        ASSERT_TRUE(eng::ImageFile::Decode((kUi / p.first).string(), a, error)) << error;
        ASSERT_TRUE(eng::ImageFile::Decode((kUi / p.second).string(), b, error)) << error;
        for (const Vision& v : kVisions) {
            const double share = DifferingShare(a, b, v);
            EXPECT_GE(share, 0.15) << v.name;
            RecordProperty(std::string(p.first) + "/" + p.second + " " + v.name, std::to_string(share));
        }
    }
}

TEST(Marks, TwoColoursOfOneShapeDoNotCountAsApart) {
    // A red and a green disc of one shape differ by hue only: seen with deuteranopia they
    // merge, which is what the pairs above must not do.
    eng::DecodedImage red, green;
    for (eng::DecodedImage* img : {&red, &green}) {
        img->width = img->height = kGrid;
        img->rgba.assign(kGrid * kGrid * 4, 0);
    }
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            if ((x - 32) * (x - 32) + (y - 32) * (y - 32) > 400) continue;
            std::uint8_t* r = red.rgba.data() + (y * kGrid + x) * 4;
            std::uint8_t* g = green.rgba.data() + (y * kGrid + x) * 4;
            r[0] = 200, r[1] = 80, r[2] = 40, r[3] = 255;
            g[0] = 90, g[1] = 150, g[2] = 40, g[3] = 255;
        }
    EXPECT_EQ(DifferingShare(red, red, kVisions[0]), 0);
    EXPECT_LT(DifferingShare(red, green, kVisions[2]), 0.15);
}

}  // namespace
