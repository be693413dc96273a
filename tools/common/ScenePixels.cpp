// ScenePixels: see the header. Pure arithmetic, no library.
#include "ScenePixels.h"

#include <algorithm>
#include <cmath>

namespace scenepx {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Turns an sRGB channel of 0 to 255 into linear light of 0 to 1. Dark values take the straight
// segment: 10 becomes 0.0392, then about 0.0030.
double Linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The CIE Lab curve: a cube root, with a straight line near zero where the root would be too
// steep. F(0) is 16/116, which makes L exactly 0 for black.
double F(double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; }

// The rectangle's bounding box in picture pixels, clipped to w x h.
void Bounds(const Placement& p, double grow, int w, int h, int& x0, int& y0, int& x1, int& y1) {
    // Half extents of a rotated rectangle: at 90 degrees, a size of 100 and a height of 50 give
    // halfX 25 and halfY 50, before grow is added.
    double th = p.rotation * kPi / 180.0, c = std::fabs(std::cos(th)), s = std::fabs(std::sin(th));
    double halfX = (p.size * c + p.Height() * s) / 2 + grow, halfY = (p.size * s + p.Height() * c) / 2 + grow;
    // Both ends are inclusive. A rectangle wholly outside the picture leaves a start greater than
    // its end, so the callers' loops run zero times.
    x0 = std::max(0, static_cast<int>(std::floor(p.cx - halfX)));
    y0 = std::max(0, static_cast<int>(std::floor(p.cy - halfY)));
    x1 = std::min(w - 1, static_cast<int>(std::ceil(p.cx + halfX)));
    y1 = std::min(h - 1, static_cast<int>(std::ceil(p.cy + halfY)));
}

}  // namespace

// Takes sRGB channels of 0 to 255. X and Z are divided by the D65 white point, so pure white comes
// out near L 100 with a and b near 0.
Lab ToLab(double r, double g, double b) {
    double R = Linear(r), G = Linear(g), B = Linear(b);
    double X = (0.4124 * R + 0.3576 * G + 0.1805 * B) / 0.95047;
    double Y = 0.2126 * R + 0.7152 * G + 0.0722 * B;
    double Z = (0.0193 * R + 0.1192 * G + 0.9505 * B) / 1.08883;
    double fx = F(X), fy = F(Y), fz = F(Z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// The CIEDE2000 colour difference with its three weighting factors at 1. Equal colours give 0.
double DeltaE2000(const Lab& x, const Lab& y) {
    double C1 = std::hypot(x.a, x.b), C2 = std::hypot(y.a, y.b);
    double Cm = (C1 + C2) / 2, Cm7 = std::pow(Cm, 7);
    // Stretches the a axis for weak colours: G is 0.5 for two greys and approaches 0 as chroma
    // grows.
    double G = 0.5 * (1 - std::sqrt(Cm7 / (Cm7 + std::pow(25.0, 7))));
    double a1 = (1 + G) * x.a, a2 = (1 + G) * y.a;
    double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        double h = std::atan2(b, a) * 180 / kPi;
        return h < 0 ? h + 360 : h;
    };
    double h1 = hue(x.b, a1), h2 = hue(y.b, a2);
    double dL = y.L - x.L, dC = c2 - c1;
    // Takes the short way round the hue circle: from 350 to 10 is -340, corrected to 20. A grey
    // has no hue, so the difference stays 0 when either chroma is 0.
    double dh = 0;
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    double dH = 2 * std::sqrt(c1 * c2) * std::sin(dh * kPi / 360);
    double Lm = (x.L + y.L) / 2, cm = (c1 + c2) / 2;
    // The mean hue must also cross 0 correctly: 350 and 10 give (360 - 360) / 2 = 0, not 180. With
    // a grey, whose hue is 0, the plain sum is already the other colour's hue.
    double hm = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::fabs(h1 - h2) <= 180) hm /= 2;
        else hm = (h1 + h2 < 360) ? (hm + 360) / 2 : (hm - 360) / 2;
    }
    double T = 1 - 0.17 * std::cos((hm - 30) * kPi / 180) + 0.24 * std::cos(2 * hm * kPi / 180) +
               0.32 * std::cos((3 * hm + 6) * kPi / 180) - 0.20 * std::cos((4 * hm - 63) * kPi / 180);
    // The rotation term peaks at hue 275, in the blues, and makes chroma and hue differences
    // interact through Rt.
    double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    double cm7 = std::pow(cm, 7);
    double Rc = 2 * std::sqrt(cm7 / (cm7 + std::pow(25.0, 7)));
    double Sl = 1 + 0.015 * std::pow(Lm - 50, 2) / std::sqrt(20 + std::pow(Lm - 50, 2));
    double Sc = 1 + 0.045 * cm, Sh = 1 + 0.015 * cm * T;
    double Rt = -std::sin(2 * dTheta * kPi / 180) * Rc;
    double l = dL / Sl, c = dC / Sc, h = dH / Sh;
    return std::sqrt(l * l + c * c + h * h + Rt * c * h);
}

// Maps a picture position back to the nearest art pixel, or null when it falls outside the
// rectangle. Callers read index 3 of the result as alpha.
const std::uint8_t* Sample(const Placement& p, double x, double y) {
    if (!p.art || p.art->w == 0 || p.size <= 0) return nullptr;
    double th = p.rotation * kPi / 180.0, c = std::cos(th), s = std::sin(th);
    double dx = x - p.cx, dy = y - p.cy;
    // Undo the clockwise rotation (y points down).
    double lx = dx * c + dy * s, ly = -dx * s + dy * c;
    double u = lx / p.size + 0.5, v = ly / p.Height() + 0.5;
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return nullptr;
    if (p.flipX) u = 1 - u;
    // The clamp matters after a flip: u = 0 becomes 1, which would index one past the last column.
    int px = std::min(p.art->w - 1, static_cast<int>(u * p.art->w));
    int py = std::min(p.art->h - 1, static_cast<int>(v * p.art->h));
    return p.art->At(px, py);
}

// Tests pixel centres, hence the 0.5 offsets, and counts alpha above 127 as opaque.
std::vector<std::pair<int, int>> OpaquePixels(const Placement& p, int w, int h) {
    std::vector<std::pair<int, int>> out;
    int x0, y0, x1, y1;
    Bounds(p, 0, w, h, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (const std::uint8_t* px = Sample(p, x + 0.5, y + 0.5); px && px[3] > 127) out.emplace_back(x, y);
    return out;
}

// Only target pixels inside the picture count. The break counts a pixel once however many covers
// overlap it: 50 hidden out of 200 gives 0.25.
double CoveredShare(const Placement& target, const std::vector<const Placement*>& covers, int w, int h) {
    auto pixels = OpaquePixels(target, w, h);
    if (pixels.empty()) return 0;
    int covered = 0;
    for (auto [x, y] : pixels)
        for (const Placement* c : covers)
            if (const std::uint8_t* px = Sample(*c, x + 0.5, y + 0.5); px && px[3] > 127) {
                ++covered;
                break;
            }
    return static_cast<double>(covered) / static_cast<double>(pixels.size());
}

Ring RingAround(const Image& picture, const Placement& p, double width) {
    Ring ring;
    int x0, y0, x1, y1;
    Bounds(p, width, picture.w, picture.h, x0, y0, x1, y1);
    double sr = 0, sg = 0, sb = 0;
    int edges = 0;
    auto lum = [&picture](int x, int y) {
        const std::uint8_t* q = picture.At(x, y);
        return 0.299 * q[0] + 0.587 * q[1] + 0.114 * q[2];
    };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const std::uint8_t* own = Sample(p, x + 0.5, y + 0.5);
            // A lower limit than the 127 used for opaque pixels, so a half-transparent rim is left
            // out of the surroundings too. Clear holes and corners of the box do count.
            if (own && own[3] > 31) continue;
            const std::uint8_t* q = picture.At(x, y);
            sr += q[0];
            sg += q[1];
            sb += q[2];
            ++ring.pixels;
            // The gradient reads all four neighbours, so pixels on the picture's border add to the
            // colour and the count but never to the edges.
            if (x > 0 && y > 0 && x + 1 < picture.w && y + 1 < picture.h) {
                double gx = lum(x + 1, y) - lum(x - 1, y), gy = lum(x, y + 1) - lum(x, y - 1);
                if (std::hypot(gx, gy) > 40) ++edges;
            }
        }
    if (ring.pixels == 0) return ring;
    ring.rgb[0] = sr / ring.pixels;
    ring.rgb[1] = sg / ring.pixels;
    ring.rgb[2] = sb / ring.pixels;
    // Converts the averaged RGB, which differs from averaging Lab values pixel by pixel.
    ring.mean = ToLab(ring.rgb[0], ring.rgb[1], ring.rgb[2]);
    ring.edges = static_cast<double>(edges) / ring.pixels;
    return ring;
}

// Averages the art's tinted opaque pixels. With lineArt, the scene showing through the rest of the
// rectangle is averaged in as well; otherwise those pixels are skipped.
Lab SeenColour(const Image& scene, const Placement& p, bool lineArt) {
    double sr = 0, sg = 0, sb = 0;
    int n = 0;
    int x0, y0, x1, y1;
    Bounds(p, 0, scene.w, scene.h, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const std::uint8_t* q = Sample(p, x + 0.5, y + 0.5);
            if (!q) continue;
            if (q[3] > 127) {
                sr += q[0] * p.tint[0];
                sg += q[1] * p.tint[1];
                sb += q[2] * p.tint[2];
            } else if (lineArt) {
                const std::uint8_t* s = scene.At(x, y);
                sr += s[0];
                sg += s[1];
                sb += s[2];
            } else {
                continue;
            }
            ++n;
        }
    if (n == 0) return {};
    return ToLab(sr / n, sg / n, sb / n);
}

}  // namespace scenepx
