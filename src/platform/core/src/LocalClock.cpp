/*
 * Supplies the local time from the system clock, or a fixed value once SetOverride or Advance has
 * set one. DateTime::Now reads it too, so it follows the override.
 */
#include "platform/core/LocalClock.h"

#include <chrono>
#include <ctime>
#include <optional>

namespace eng {
namespace {
std::optional<DateTime>& Override() {
    static std::optional<DateTime> value;  // fixed "now" set by tests
    return value;
}
}  // namespace

DateTime LocalClock::SystemNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto sinceEpoch = duration_cast<microseconds>(now.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(sinceEpoch / 1000000);
    long long micros = sinceEpoch % 1000000;
    // Before 1970 the remainder is negative: -1 microsecond splits into 0 and -1, corrected here
    // to second -1 and 999999 microseconds.
    if (micros < 0) {
        micros += 1000000;
        secs -= 1;
    }
    std::tm local{};
    localtime_r(&secs, &local);
    DateTime whole = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                         local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
    return whole + TimeSpan(micros * 10);
}

DateTime LocalClock::Now() { return Override() ? *Override() : SystemNow(); }
void LocalClock::SetOverride(DateTime now) { Override() = now; }
// With no override set, this freezes the clock at the present time plus by.
void LocalClock::Advance(TimeSpan by) { Override() = Now() + by; }
void LocalClock::ClearOverride() { Override().reset(); }
bool LocalClock::HasOverride() { return Override().has_value(); }

}  // namespace eng
