// AdServiceOverlay: the house ads' drawing and buttons (see the header).
#include "platform/services/AdServiceOverlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/services/AdService.h"

namespace eng {

namespace {
// Draws the banner and full-screen ads in a late render pass and turns pointer presses into calls
// on the ad service. It keeps no ad state: each draw and each input step asks the service what is
// showing. The rectangle methods serve both drawing and hit testing, so a press is tested against
// the same area that is painted. Coordinates are pixels with y growing upwards from the bottom
// edge.
constexpr int kPassOrder = 100000;  // above every other overlay (the UI included)
constexpr float kDesignWidth = 360.0f;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The right and top edges are excluded, so touching rectangles never both claim a point and an
// empty one contains none.
bool Inside(const PixelRect& r, Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}
}  // namespace

AdServiceOverlay::AdServiceOverlay(Engine& engine, AdService& service) : engine_(engine), service_(service) {
    // The pass captures this, so it must be removed before the overlay is destroyed.
    passId_ = engine_.Service<RenderService>().AddPass(kPassOrder, [this](RenderDevice& d) { Draw(d); });
}

AdServiceOverlay::~AdServiceOverlay() {
    // The render service is looked up again and may be absent, in which case there is no pass to
    // remove.
    if (RenderService* rs = engine_.FindService<RenderService>()) rs->RemovePass(passId_);
}

// Pixels per design unit, at least 0.25: a 720 pixel wide screen gives 2. Without a render service
// it is 1.
float AdServiceOverlay::Scale() const {
    const RenderService* rs = engine_.FindService<RenderService>();
    return rs ? std::max(0.25f, rs->width() / kDesignWidth) : 1.0f;
}

// Sits in the top right corner. On a 720 by 1280 screen the scale is 2, so the side is 88, the
// margin 24 and the corner at (608, 1168).
PixelRect AdServiceOverlay::closeButtonRect() const {
    const RenderService* rs = engine_.FindService<RenderService>();
    int w = rs ? rs->width() : 0, h = rs ? rs->height() : 0;
    int side = static_cast<int>(std::lround(44 * Scale()));
    int margin = static_cast<int>(std::lround(12 * Scale()));
    return {w - margin - side, h - margin - side, side, side};
}

PixelRect AdServiceOverlay::bannerRect() const {
    const RenderService* rs = engine_.FindService<RenderService>();
    int w = rs ? rs->width() : 0, h = rs ? rs->height() : 0;
    AdSize size = service_.bannerSize();
    // Stretches the banner to the full width and keeps its proportions: a 320 by 50 size on 720
    // pixels becomes 113 high. The lower bound of 1 avoids dividing by zero, and the next line
    // caps the height at a quarter of the screen.
    int height = static_cast<int>(std::lround(size.height * (w / static_cast<float>(std::max(1, size.width)))));
    height = std::min(height, h / 4);
    int y = service_.bannerPosition() == BannerPosition::Bottom ? 0 : h - height;
    return {0, y, w, height};
}

void AdServiceOverlay::HandleInput() {
    Input* input = engine_.FindService<Input>();
    if (!input) return;
    // Read before the press acts: the press that closes the ad is still the ad's.
    const bool covered = service_.showing() != AdService::FullScreen::None;
    if (input->GetPointerDown()) {
        Vector2 p = input->pointerPosition();
        if (covered) {
            // Under a full-screen ad, a press anywhere outside the close button counts as a click
            // on the ad.
            if (Inside(closeButtonRect(), p)) service_.Close();
            else service_.ClickAd();
        } else if (service_.bannerVisible() && Inside(bannerRect(), p)) {
            service_.ClickBanner();
        }
    }
    // Claimed on each covered frame, not only on a press.
    if (covered) input->Claim();
}

void AdServiceOverlay::FillRect(RenderDevice& device, const PixelRect& r, Color color) {
    float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
    float x1 = x0 + r.width, y1 = y0 + r.height;
    std::vector<Vertex> v{{{x0, y0}, color, {0, 1}}, {{x1, y0}, color, {1, 1}}, {{x1, y1}, color, {1, 0}},
                          {{x0, y1}, color, {0, 0}}};
    // Two triangles share the diagonal from corner 0 to corner 2; with no texture, the vertex
    // colour alone fills them.
    device.DrawGeometry(nullptr, v, {0, 1, 2, 0, 2, 3});
}

void AdServiceOverlay::DrawText(RenderDevice& device, const std::string& text, int pixelSize, float cx, float cy,
                                Color color) {
    // Cached textures belong to the device that made them, so a change of texture owner empties
    // the cache before any lookup.
    if (textDevice_ != &device.textureOwner()) {
        texts_.clear();
        textDevice_ = &device.textureOwner();
    }
    std::string key = fmt::format("{}:{}", pixelSize, text);
    auto it = texts_.find(key);
    // Text is rendered in white and coloured through the vertices, so the key needs only size and
    // text, such as "28:Advertisement". A null result is cached as well, so a failed rendering is
    // not repeated each frame.
    if (it == texts_.end()) it = texts_.emplace(key, device.RenderText(kFont, pixelSize, text, Color::white())).first;
    const Texture* t = it->second.get();
    if (!t) return;
    // Rounding the corner puts the texture on whole pixels, which keeps the glyphs sharp.
    float x0 = std::round(cx - t->width() / 2.0f), y0 = std::round(cy - t->height() / 2.0f);
    float x1 = x0 + t->width(), y1 = y0 + t->height();
    std::vector<Vertex> v{{{x0, y0}, color, {0, 1}}, {{x1, y0}, color, {1, 1}}, {{x1, y1}, color, {1, 0}},
                          {{x0, y1}, color, {0, 0}}};
    device.DrawGeometry(t, v, {0, 1, 2, 0, 2, 3});
}

// Later shapes cover earlier ones, so the banner comes first, then the full-screen background, its
// texts and finally the close button.
void AdServiceOverlay::Draw(RenderDevice& device) {
    float s = Scale();
    int w = device.width(), h = device.height();
    if (service_.bannerVisible()) {
        PixelRect b = bannerRect();
        FillRect(device, b, Color::FromRGBA8(36, 52, 71));
        // A line two pixels thick along the banner's top edge, inside its rectangle.
        FillRect(device, {b.x, b.y + b.height - 2, b.width, 2}, Color::FromRGBA8(255, 196, 0));
        DrawText(device, "House ad - Hidden Objects", static_cast<int>(14 * s), b.x + b.width / 2.0f,
                 b.y + b.height / 2.0f, Color::white());
    }
    AdService::FullScreen shown = service_.showing();
    if (shown == AdService::FullScreen::None) return;
    bool rewarded = shown == AdService::FullScreen::RewardedVideo;
    FillRect(device, {0, 0, w, h}, rewarded ? Color::FromRGBA8(24, 60, 44) : Color::FromRGBA8(30, 30, 48));
    DrawText(device, rewarded ? "Rewarded video" : "Advertisement", static_cast<int>(28 * s), w / 2.0f, h * 0.6f,
             Color::white());
    DrawText(device, "A house ad stands in for a network ad", static_cast<int>(14 * s), w / 2.0f, h * 0.52f,
             Color::FromRGBA8(200, 200, 210));
    if (rewarded) {
        std::string line = service_.rewardPaid()
                               ? std::string("Reward earned")
                               : fmt::format("Reward in {}", static_cast<int>(std::ceil(service_.countdownRemaining())));
        DrawText(device, line, static_cast<int>(20 * s), w / 2.0f, h * 0.42f, Color::FromRGBA8(255, 196, 0));
    }
    PixelRect c = closeButtonRect();
    FillRect(device, c, Color::FromRGBA8(235, 235, 240));
    DrawText(device, "X", static_cast<int>(c.height * 0.6f), c.x + c.width / 2.0f, c.y + c.height / 2.0f,
             Color::FromRGBA8(30, 30, 48));
}

}  // namespace eng
