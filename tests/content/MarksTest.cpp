// The marks that tell states apart (found tick and miss cross, the play and lock of a level
// card, on and off of a setting, the filled and the empty part of a progress bar, a full bar
// and an almost full one) differ by shape and not only by colour: seen as a viewer with
// protanopia, deuteranopia or tritanopia sees them, on the light card they sit on, each pair
// still differs over a large part of its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/ImageFile.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/GameRun.h"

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

// The part of a drawn frame inside r (screen pixels, origin bottom-left) as a picture.
eng::DecodedImage Cut(const testsupport::GameRun::Picture& frame, const eng::Rect& r) {
    eng::DecodedImage out;
    out.width = std::max(1, static_cast<int>(r.width));
    out.height = std::max(1, static_cast<int>(r.height));
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const eng::Color c = frame.At(static_cast<int>(r.x) + x, static_cast<int>(r.yMax()) - 1 - y);
            std::uint8_t* p = out.rgba.data() + (static_cast<size_t>(y) * out.width + x) * 4;
            p[0] = static_cast<std::uint8_t>(c.r * 255 + 0.5f), p[1] = static_cast<std::uint8_t>(c.g * 255 + 0.5f);
            p[2] = static_cast<std::uint8_t>(c.b * 255 + 0.5f), p[3] = 255;
        }
    return out;
}

// The share of the picture's cells that stand out from its middle (the median seen
// luminance) by a contrast of 1.5:1 or more: the marks a plain area of one colour lacks.
double MarkedShare(const eng::DecodedImage& img, const Vision& v) {
    std::vector<double> seen;
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) seen.push_back(SeenLuminance(img, x, y, v));
    std::vector<double> sorted = seen;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double middle = sorted[sorted.size() / 2];
    int marked = 0;
    for (double l : seen)
        if ((std::max(l, middle) + 0.05) / (std::min(l, middle) + 0.05) >= 1.5) ++marked;
    return static_cast<double>(marked) / seen.size();
}

// The play screen's progress bar as drawn. Its filled part carries marks of its own that the
// empty part lacks, whatever the two colours look like (a tenth of the bar around a notch
// of each); and its right end when full differs from the end of a bar just short of full.
TEST(Marks, ProgressBarsFilledEmptyAndFullStayApartForEveryKindOfColourVision) {
    testsupport::GameRun game(540, 960);
    ASSERT_TRUE(game.StartPlaying(1));
    eng::GameObject* bar = nullptr;
    for (eng::Slider* s : game.engine().FindObjectsOfType<eng::Slider>())
        if (s->gameObject()->name == "Progress" && s->gameObject()->activeInHierarchy()) bar = s->gameObject();
    ASSERT_TRUE(bar);
    auto* slider = bar->GetComponent<eng::Slider>();
    const eng::Rect r = eng::RectTransform::Ensure(bar)->ScreenRect();
    auto drawnAt = [&](float share) {
        slider->SetValue(slider->minValue + share * (slider->maxValue - slider->minValue));
        game.Frames(1);
        return game.Draw();
    };
    // A tenth of the bar centred on centre, inside its top and bottom edges.
    auto tenth = [&](float centre) {
        return eng::Rect{r.x + (centre - 0.05f) * r.width, r.y + r.height * 0.2f, r.width / 10, r.height * 0.6f};
    };
    const testsupport::GameRun::Picture half = drawnAt(0.5f);
    const eng::DecodedImage filled = Cut(half, tenth(0.3f)), empty = Cut(half, tenth(0.7f));
    eng::GameObject* tick = bar->transform().Find("Full");
    ASSERT_TRUE(tick);
    const eng::Rect end = eng::RectTransform::Ensure(tick)->ScreenRect();
    const eng::DecodedImage almost = Cut(drawnAt(0.99f), end), full = Cut(drawnAt(1), end);
    for (const Vision& v : kVisions) {
        SCOPED_TRACE(v.name);
        EXPECT_GE(MarkedShare(filled, v), 0.1) << "the filled part has no marks of its own";
        EXPECT_LT(MarkedShare(empty, v), 0.02) << "the empty part is not plain";
        const double share = DifferingShare(full, almost, v);
        EXPECT_GE(share, 0.15) << "full and almost full";
        RecordProperty(std::string("bar full/almost full ") + v.name, std::to_string(share));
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
