// Ease: the easing curves of both tween kinds. Each maps the progress of a tween (0..1) to
// the fraction of the way from start to end; every curve gives 0 at 0 and 1 at 1 (back,
// elastic and spring overshoot in between). Names are the classic ones ("easeOutBack",
// "linear", "spring"...), matched without regard to case and with or without the "ease"
// prefix, so "easeoutback", "OutBack" and "EaseOutBack" are the same curve.
#pragma once

#include <string>
#include <vector>

namespace eng {

enum class Ease {
    Linear,
    Spring,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
};

// The ease of the shortcut tweens when none is set.
constexpr Ease kDefaultShortcutEase = Ease::OutQuad;

// Fraction of the way at progress t; t is clamped to 0..1.
float EvaluateEase(Ease ease, float t);

// "linear", "spring", "easeInQuad", ... "easeInOutElastic".
const char* EaseName(Ease ease);
std::vector<Ease> AllEases();

// Looks a name up; false (and out unchanged) when no curve has that name.
bool TryParseEase(const std::string& name, Ease& out);
// Looks a name up; an unknown name gives Linear and logs a warning naming it.
Ease EaseFromName(const std::string& name);

}  // namespace eng
