/*
 * Turns an ease and a progress into an eased progress, and converts eases to and from their names.
 * EvaluateEase clamps its input and picks a formula; the bounce and elastic families each derive
 * their in and in-out forms from a single out curve by mirroring and halving. The name functions
 * all walk kNames, and parsing compares folded spellings on both sides. Nothing here keeps state
 * between calls, so the order of calls is free.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;  // overshoot of the back curves (about 10%)

struct Entry {
    Ease ease;         // the curve
    const char* name;  // its classic name
};

// Row order is the order AllEases returns. A curve without a row would still evaluate, but
// EaseName would call it "linear" and no text could select it.
constexpr Entry kNames[] = {
    {Ease::Linear, "linear"},           {Ease::Spring, "spring"},
    {Ease::InQuad, "easeInQuad"},       {Ease::OutQuad, "easeOutQuad"},       {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},     {Ease::OutCubic, "easeOutCubic"},     {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"},     {Ease::OutQuart, "easeOutQuart"},     {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},     {Ease::OutQuint, "easeOutQuint"},     {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"},       {Ease::OutSine, "easeOutSine"},       {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},       {Ease::OutExpo, "easeOutExpo"},       {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"},       {Ease::OutCirc, "easeOutCirc"},       {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBack, "easeInBack"},       {Ease::OutBack, "easeOutBack"},       {Ease::InOutBack, "easeInOutBack"},
    {Ease::InBounce, "easeInBounce"},   {Ease::OutBounce, "easeOutBounce"},   {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::InElastic, "easeInElastic"}, {Ease::OutElastic, "easeOutElastic"}, {Ease::InOutElastic, "easeInOutElastic"},
};

// Lower-cases and drops a leading "ease", so "easeOutBack", "OutBack" and "EASEOUTBACK" all become
// "outback". The length test keeps the bare word "ease" from folding to an empty key.
std::string Folded(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (out.rfind("ease", 0) == 0 && out.size() > 4) out.erase(0, 4);
    return out;
}

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Period 0.3 of the whole span, starting at the phase that makes the curve pass 0 and 1.
float OutElastic(float t) {
    // The formula alone would give about 1.0005 at t = 1, so both ends are pinned to exact values.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    constexpr float p = 0.3f, s = p / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

// The out curve turned half a circle: time and value are both reversed, so 0 still maps to 0 and 1
// to 1.
float InElastic(float t) { return 1 - OutElastic(1 - t); }

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // Callers may pass a progress slightly outside the range; clamping also keeps the square roots
    // and the fractional power below from getting negative arguments. The result is not clamped:
    // back, elastic and spring curves leave 0..1 on purpose.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Spring:  // overshoots and settles in shrinking swings
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // In-out curves run the in form at double speed to 0.5, then its mirror image: t = 0.25
        // gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * std::pow(1 - t, 3.0f);
        case Ease::InQuart: return std::pow(t, 4.0f);
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - 8 * std::pow(1 - t, 4.0f);
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - 16 * std::pow(1 - t, 5.0f);
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return (1 - std::cos(t * kPi)) / 2;
        // The power never reaches 0 (it is about 0.001 at t = 0), so the start is set explicitly;
        // OutExpo does the same at its end.
        case Ease::InExpo: return t <= 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) / 2;
        // Negative until t = kBack / (kBack + 1), about 0.63, which is the pull backwards: t = 0.5
        // gives about -0.088.
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::InOutBack: {
            // A larger overshoot, because each half is scaled down by 2. Both halves give 0.5 at t
            // = 0.5 whatever s is, so the join holds if s changes.
            constexpr float s = kBack * 1.525f;
            if (t < 0.5f) return (2 * t) * (2 * t) * ((s + 1) * 2 * t - s) / 2;
            float u = 2 * t - 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return t < 0.5f ? InElastic(2 * t) / 2 : (1 + OutElastic(2 * t - 1)) / 2;
    }
    // Reached only by a value that matches no case; it then behaves as linear.
    return t;
}

const char* EaseName(Ease ease) {
    for (const Entry& e : kNames)
        if (e.ease == ease) return e.name;
    return "linear";
}

std::vector<Ease> AllEases() {
    std::vector<Ease> out;
    for (const Entry& e : kNames) out.push_back(e.ease);
    return out;
}

// Leaves out untouched when the name is unknown; EaseFromName relies on this for its linear
// fallback.
bool TryParseEase(const std::string& name, Ease& out) {
    std::string key = Folded(name);
    for (const Entry& e : kNames)
        if (Folded(e.name) == key) {
            out = e.ease;
            return true;
        }
    return false;
}

Ease EaseFromName(const std::string& name) {
    Ease e = Ease::Linear;
    if (!TryParseEase(name, e)) Log::Warning(fmt::format("unknown ease type \"{}\"; using linear", name));
    return e;
}

}  // namespace eng
