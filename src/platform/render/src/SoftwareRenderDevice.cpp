// SoftwareRenderDevice: the pixel loops. A pixel is covered when its centre lies inside the
// shape (left and top edges inclusive for rectangles; the top-left rule for triangles) and
// shows the texel under its centre. Blending works on 8-bit channels with exact rounding:
// out = (src x alpha + dst x (255 - alpha)) / 255, and alpha = src + dst x (255 - src) / 255.
#include "platform/render/SoftwareRenderDevice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/render/ImageFile.h"
#include "SoftwareTexture.h"
#include "platform/render/UprightQuad.h"

namespace eng {

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are packed with R in the low byte");

// Rounds t / 255 for t up to 255 x 255.
inline std::uint32_t Div255(std::uint32_t t) {
    t += 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}

// A source colour of straight alpha a (1..254) over dst.
inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const std::uint32_t inv = 255 - a;
    return Pack(Div255(r * a + (dst & 255) * inv), Div255(g * a + ((dst >> 8) & 255) * inv),
                Div255(b * a + ((dst >> 16) & 255) * inv), a + Div255((dst >> 24) * inv));
}

// Tint (r, g, b, a: 0..255) of a texel; opaque tints of white leave it as it is.
struct Tint {
    std::uint32_t r, g, b, a;
    bool white() const { return r == 255 && g == 255 && b == 255; }
};

Tint TintOf(const Color& c) {
    return {Color::Channel8(c.r), Color::Channel8(c.g), Color::Channel8(c.b), Color::Channel8(c.a)};
}

// One row of a copy: texel columns given per output pixel. kTint multiplies by the tint
// (colour and alpha), kBlend blends by the resulting alpha; without kTint the tint is
// opaque white.
template <bool kTint, bool kBlend>
void CopyRow(std::uint32_t* dst, const std::uint32_t* src, const int* columns, int n, const Tint& tint) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[columns[i]];
        if constexpr (!kTint && !kBlend) {
            dst[i] = s;
        } else if constexpr (!kTint) {
            // Blending by the texel's own alpha: most texels are wholly opaque or wholly clear.
            const std::uint32_t a = s >> 24;
            if (a == 255) dst[i] = s;
            else if (a != 0) dst[i] = Blend(dst[i], s & 255, (s >> 8) & 255, (s >> 16) & 255, a);
        } else {
            std::uint32_t r = Div255((s & 255) * tint.r), g = Div255(((s >> 8) & 255) * tint.g),
                          b = Div255(((s >> 16) & 255) * tint.b), a = s >> 24;
            if constexpr (kBlend) {
                a = Div255(a * tint.a);
                if (a == 0) continue;
                dst[i] = a == 255 ? Pack(r, g, b, 255) : Blend(dst[i], r, g, b, a);
            } else {
                dst[i] = Pack(r, g, b, a);
            }
        }
    }
}

// A plain colour of alpha a (1..254) over a row: every channel scaled by 255 - a, then the
// colour's share (its channels times a, and a itself) added to the whole pixel at once; the
// sums never carry, as each is at most 255. Both loops are plain enough to vectorise.
void BlendFillRow(std::uint32_t* row, int n, std::uint32_t add, std::uint16_t inv) {
    auto* p = reinterpret_cast<std::uint8_t*>(row);
    for (int i = 0; i < n * 4; ++i) {
        const auto t = static_cast<std::uint16_t>(p[i] * inv + 128);
        p[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(t + (t >> 8)) >> 8);
    }
    for (int i = 0; i < n; ++i) row[i] += add;
}

// Floor for values known to be above -1 (texel coordinates before clamping to the picture),
// without a library call.
inline int TexelIndex(double t, int size) {
    const int i = t <= 0 ? 0 : static_cast<int>(t);
    return i < size ? i : size - 1;
}

// First pixel index whose centre is at or beyond edge e.
int FirstCentreAtOrAfter(double e) { return static_cast<int>(std::ceil(e - 0.5)); }

}  // namespace

SoftwareRenderDevice::SoftwareRenderDevice(int w, int h, PixelOrder order)
    : width_(w), height_(h), order_(order), pixels_(static_cast<size_t>(w) * h, Pack(0, 0, 0, 255)) {
    SetClip(nullptr);
}

std::shared_ptr<Texture> SoftwareRenderDevice::CreateTexture(int w, int h, const std::vector<std::uint8_t>& rgba,
                                                             const std::string& label) {
    if (!CheckPixels(w, h, rgba, label)) return nullptr;
    return std::make_shared<SoftwareTexture>(w, h, rgba.data(), label, order_ == PixelOrder::Bgra);
}

void SoftwareRenderDevice::Clear(Color colour) {
    SetClip(nullptr);
    const Tint t = TintOf(Ordered(colour));
    std::fill(pixels_.begin(), pixels_.end(), Pack(t.r, t.g, t.b, t.a));
}

void SoftwareRenderDevice::SetClip(const PixelRect* rect) {
    clip_ = {0, 0, width_, height_};
    if (!rect) return;
    clip_.x0 = std::clamp(rect->x, 0, width_);
    clip_.x1 = std::clamp(rect->x + std::max(rect->width, 0), clip_.x0, width_);
    clip_.y0 = std::clamp(height_ - (rect->y + std::max(rect->height, 0)), 0, height_);
    clip_.y1 = std::clamp(height_ - rect->y, clip_.y0, height_);
}

void SoftwareRenderDevice::DrawGeometry(const Texture* texture, const std::vector<Vertex>& vertices,
                                        const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    const SoftwareTexture* tex = nullptr;
    if (texture) {
        tex = dynamic_cast<const SoftwareTexture*>(texture);
        if (!tex) return;  // made by another device: nothing to sample
    }
    UprightQuad::Walk(
        vertices, indices,
        [&](const UprightQuad& quad) {
            DrawRect(tex, quad);
            return true;
        },
        [&](int a, int b, int c) { DrawTriangle(tex, vertices[a], vertices[b], vertices[c]); });
}

void SoftwareRenderDevice::DrawRect(const SoftwareTexture* tex, const UprightQuad& q) {
    // Top-down edges of the rectangle, then the pixels whose centres it holds.
    const double top = height_ - static_cast<double>(q.y1), bottom = height_ - static_cast<double>(q.y0);
    const int px0 = std::max(FirstCentreAtOrAfter(q.x0), clip_.x0);
    const int px1 = std::min(FirstCentreAtOrAfter(q.x1), clip_.x1);
    const int py0 = std::max(FirstCentreAtOrAfter(top), clip_.y0);
    const int py1 = std::min(FirstCentreAtOrAfter(bottom), clip_.y1);
    if (px0 >= px1 || py0 >= py1) return;
    const Tint tint = TintOf(Ordered(q.color));
    if (tint.a == 0) return;
    const int n = px1 - px0;
    if (!tex) {
        if (tint.a == 255) {
            const std::uint32_t c = Pack(tint.r, tint.g, tint.b, 255);
            for (int y = py0; y < py1; ++y) std::fill_n(Row(y) + px0, n, c);
            return;
        }
        const std::uint32_t add =
            Pack(Div255(tint.r * tint.a), Div255(tint.g * tint.a), Div255(tint.b * tint.a), tint.a);
        const auto inv = static_cast<std::uint16_t>(255 - tint.a);
        for (int y = py0; y < py1; ++y) BlendFillRow(Row(y) + px0, n, add, inv);
        return;
    }
    // Texel column under each pixel centre: u runs linearly from the left edge to the right.
    const int tw = tex->width(), th = tex->height();
    const double sLeft = static_cast<double>(q.uLeft) * tw;
    const double sStep = (static_cast<double>(q.uRight) - q.uLeft) * tw / (static_cast<double>(q.x1) - q.x0);
    columns_.resize(static_cast<size_t>(n));
    for (int x = px0; x < px1; ++x) {
        const double s = sLeft + (x + 0.5 - q.x0) * sStep;
        columns_[static_cast<size_t>(x - px0)] = TexelIndex(s, tw);
    }
    const double tTop = static_cast<double>(q.vTop) * th;
    const double tStep = (static_cast<double>(q.vBottom) - q.vTop) * th / (bottom - top);
    // Rows with a transparent texel blend; wholly opaque rows of a picture drawn opaque copy.
    const bool translucent = tint.a < 255;
    auto blend = tint.white() && !translucent ? &CopyRow<false, true> : &CopyRow<true, true>;
    auto copy = tint.white() ? &CopyRow<false, false> : &CopyRow<true, false>;
    int copiedRow = -1;  // texel row of the output row above, when that row was a plain copy
    for (int y = py0; y < py1; ++y) {
        const int texelRow = TexelIndex(tTop + (y + 0.5 - top) * tStep, th);
        std::uint32_t* out = Row(y) + px0;
        if (!tex->rowOpaque(texelRow) || translucent) {
            blend(out, tex->row(texelRow), columns_.data(), n, tint);
            copiedRow = -1;
        } else if (texelRow == copiedRow) {
            // A magnified picture shows each texel row several times over: copy the row above.
            std::memcpy(out, out - width_, static_cast<size_t>(n) * 4);
        } else {
            copy(out, tex->row(texelRow), columns_.data(), n, tint);
            copiedRow = texelRow;
        }
    }
}

void SoftwareRenderDevice::DrawTriangle(const SoftwareTexture* tex, const Vertex& va, const Vertex& vb,
                                        const Vertex& vc) {
    // Top-down positions, wound so that the edge functions are positive inside.
    const Vertex* v[3] = {&va, &vb, &vc};
    float x[3], y[3];
    for (int k = 0; k < 3; ++k) {
        x[k] = v[k]->position.x;
        y[k] = static_cast<float>(height_) - v[k]->position.y;
    }
    float area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    if (area == 0 || !std::isfinite(area)) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        area = -area;
    }
    const int bx0 = std::max(clip_.x0, static_cast<int>(std::floor(std::min({x[0], x[1], x[2]}))));
    const int bx1 = std::min(clip_.x1, static_cast<int>(std::ceil(std::max({x[0], x[1], x[2]}))));
    const int by0 = std::max(clip_.y0, static_cast<int>(std::floor(std::min({y[0], y[1], y[2]}))));
    const int by1 = std::min(clip_.y1, static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]}))));
    if (bx0 >= bx1 || by0 >= by1) return;
    // Edge k runs from vertex k+1 to k+2; its function is the weight of vertex k. A pixel
    // exactly on an edge belongs to it when the edge is a top or left one.
    float ex[3], ey[3];
    bool owns[3];
    for (int k = 0; k < 3; ++k) {
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        ex[k] = x[j] - x[i];
        ey[k] = y[j] - y[i];
        owns[k] = ey[k] < 0 || (ey[k] == 0 && ex[k] > 0);
    }
    auto weight = [&](int k, float px, float py) {
        const int i = (k + 1) % 3;
        return ex[k] * (py - y[i]) - ey[k] * (px - x[i]);
    };
    // Colour and texel position are the weights' mix of the corners' (divided by the area
    // once here); a triangle of one colour skips mixing the colour.
    const float inv = 1.0f / area;
    float cr[3], cg[3], cb[3], ca[3], u[3], w[3];
    Color corner[3];
    for (int k = 0; k < 3; ++k) {
        corner[k] = Ordered(v[k]->color);
        cr[k] = corner[k].r * inv;
        cg[k] = corner[k].g * inv;
        cb[k] = corner[k].b * inv;
        ca[k] = corner[k].a * inv;
        u[k] = v[k]->uv.x * (tex ? tex->width() : 0) * inv;
        w[k] = v[k]->uv.y * (tex ? tex->height() : 0) * inv;
    }
    const bool oneColour = corner[0] == corner[1] && corner[1] == corner[2];
    const Tint flat = TintOf(corner[0]);
    auto mix = [](const float* f, const float* l) { return f[0] * l[0] + f[1] * l[1] + f[2] * l[2]; };
    for (int py = by0; py < by1; ++py) {
        std::uint32_t* row = Row(py);
        const float cy = static_cast<float>(py) + 0.5f;
        float l[3];
        for (int k = 0; k < 3; ++k) l[k] = weight(k, static_cast<float>(bx0) + 0.5f, cy);
        for (int px = bx0; px < bx1; ++px, l[0] -= ey[0], l[1] -= ey[1], l[2] -= ey[2]) {
            if (!((l[0] > 0 || (l[0] == 0 && owns[0])) && (l[1] > 0 || (l[1] == 0 && owns[1])) &&
                  (l[2] > 0 || (l[2] == 0 && owns[2]))))
                continue;
            Tint c = flat;
            if (!oneColour) c = TintOf(Color(mix(cr, l), mix(cg, l), mix(cb, l), mix(ca, l)));
            std::uint32_t r = c.r, g = c.g, b = c.b, a = c.a;
            if (tex) {
                const std::uint32_t* texels = tex->row(TexelIndex(mix(w, l), tex->height()));
                const std::uint32_t s = texels[TexelIndex(mix(u, l), tex->width())];
                r = Div255(r * (s & 255));
                g = Div255(g * ((s >> 8) & 255));
                b = Div255(b * ((s >> 16) & 255));
                a = Div255(a * (s >> 24));
            }
            if (a == 0) continue;
            row[px] = a == 255 ? Pack(r, g, b, 255) : Blend(row[px], r, g, b, a);
        }
    }
}

bool SoftwareRenderDevice::ReadPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) {
    w = width_;
    h = height_;
    rgba.resize(pixels_.size() * 4);
    std::memcpy(rgba.data(), pixels_.data(), rgba.size());
    if (order_ == PixelOrder::Bgra)
        for (size_t i = 0; i < rgba.size(); i += 4) std::swap(rgba[i], rgba[i + 2]);
    return true;
}

bool SoftwareRenderDevice::SavePng(const std::string& path) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ReadPixels(rgba, w, h);
    std::string error;
    return ImageFile::SavePng(path, w, h, rgba, error);
}

}  // namespace eng
