/*
 * Builds spans by converting to milliseconds, rounding to a whole one and scaling to ticks, so
 * finer detail is lost: FromSeconds(1.0006) gives 1001 ms.
 */
#include "platform/core/TimeSpan.h"

#include <cmath>
#include <limits>

namespace eng {

TimeSpan TimeSpan::FromUnits(double value, double millisecondsPerUnit) {
    double ms = value * millisecondsPerUnit;
    // NaN counts as nothing; values beyond the tick range saturate instead of overflowing.
    if (std::isnan(ms)) return TimeSpan();
    ms = std::round(ms);  // halves away from zero
    // The limit is in milliseconds so that it can be tested before the cast and the
    // multiplication: casting an out-of-range double to an integer is undefined, and the product
    // could overflow.
    constexpr double kLimit = static_cast<double>(std::numeric_limits<std::int64_t>::max() / TicksPerMillisecond);
    if (ms >= kLimit) return TimeSpan(std::numeric_limits<std::int64_t>::max() / TicksPerMillisecond * TicksPerMillisecond);
    if (ms <= -kLimit) return TimeSpan(-(std::numeric_limits<std::int64_t>::max() / TicksPerMillisecond) * TicksPerMillisecond);
    return TimeSpan(static_cast<std::int64_t>(ms) * TicksPerMillisecond);
}

TimeSpan TimeSpan::FromMilliseconds(double ms) { return FromUnits(ms, 1); }
TimeSpan TimeSpan::FromSeconds(double s) { return FromUnits(s, 1000); }
TimeSpan TimeSpan::FromMinutes(double m) { return FromUnits(m, 60.0 * 1000); }
TimeSpan TimeSpan::FromHours(double h) { return FromUnits(h, 3600.0 * 1000); }
TimeSpan TimeSpan::FromDays(double d) { return FromUnits(d, 86400.0 * 1000); }

}  // namespace eng
