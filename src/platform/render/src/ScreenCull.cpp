// ScreenCull: trimming of upright quads to the texels in view.
#include "platform/render/ScreenCull.h"

#include <cmath>

namespace eng {

namespace {

// One axis: screen ends a (first corner) and b, their texel coordinates ta and tb. Trims
// when the span reaches beyond [0, size]; false when it cannot (ends off whole texels).
void ClipAxis(float& a, float& b, float& ta, float& tb, int size) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    if (lo >= 0 && hi <= static_cast<float>(size)) return;
    if (!(hi > lo) || ta == tb) return;
    if (std::fabs(ta - std::round(ta)) > 1e-3f || std::fabs(tb - std::round(tb)) > 1e-3f) return;
    ta = std::round(ta);
    tb = std::round(tb);
    const float visLo = std::max(lo, 0.0f), visHi = std::min(hi, static_cast<float>(size));
    if (!(visHi > visLo)) return;
    auto texelAt = [&](float x) { return ta + (x - a) / (b - a) * (tb - ta); };
    const float t0 = texelAt(visLo), t1 = texelAt(visHi);
    const float tMin = std::min(ta, tb), tMax = std::max(ta, tb);
    const float low = std::max(tMin, std::floor(std::min(t0, t1))), high = std::min(tMax, std::ceil(std::max(t0, t1)));
    const float na = ta <= tb ? low : high, nb = ta <= tb ? high : low;
    auto screenAt = [&](float t) { return a + (t - ta) / (tb - ta) * (b - a); };
    const float sa = screenAt(na), sb = screenAt(nb);
    a = sa;
    b = sb;
    ta = na;
    tb = nb;
}

}  // namespace

void ClipUprightQuad(Vertex* q, int texW, int texH, int w, int h) {
    if (texW <= 0 || texH <= 0) return;
    // Edges 0-1 and 2-3 horizontal, 1-2 and 3-0 vertical; u the same down each vertical
    // edge and v the same along each horizontal one.
    if (q[0].position.y != q[1].position.y || q[2].position.y != q[3].position.y ||
        q[1].position.x != q[2].position.x || q[3].position.x != q[0].position.x)
        return;
    if (q[0].uv.x != q[3].uv.x || q[1].uv.x != q[2].uv.x || q[0].uv.y != q[1].uv.y || q[2].uv.y != q[3].uv.y) return;
    float left = q[0].position.x, right = q[1].position.x;
    float uLeft = q[0].uv.x * static_cast<float>(texW), uRight = q[1].uv.x * static_cast<float>(texW);
    ClipAxis(left, right, uLeft, uRight, w);
    float bottom = q[0].position.y, top = q[3].position.y;
    float vBottom = q[0].uv.y * static_cast<float>(texH), vTop = q[3].uv.y * static_cast<float>(texH);
    ClipAxis(bottom, top, vBottom, vTop, h);
    const float u0 = uLeft / static_cast<float>(texW), u1 = uRight / static_cast<float>(texW);
    const float v0 = vBottom / static_cast<float>(texH), v1 = vTop / static_cast<float>(texH);
    q[0].position = {left, bottom};
    q[1].position = {right, bottom};
    q[2].position = {right, top};
    q[3].position = {left, top};
    q[0].uv = {u0, v0};
    q[1].uv = {u1, v0};
    q[2].uv = {u1, v1};
    q[3].uv = {u0, v1};
}

}  // namespace eng
