// DateTime: a local wall-clock reading as 100-nanosecond ticks since 00:00 on 1 January of
// year 1 (proleptic Gregorian calendar), with no time zone attached. Values range from
// year 1 to the last tick of year 9999; arithmetic that leaves the range saturates.
// The tick count is also the stored form: TicksText writes it as plain decimal digits and
// TryParseTicks reads exactly that form back (digits only, within the range).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/TimeSpan.h"

namespace eng {

class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3155378975999999999LL;  // 9999-12-31 23:59:59.9999999

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    // From calendar parts; parts out of their ranges give false from IsValidDate and year 1 here.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    static bool IsValidDate(int year, int month, int day);
    static DateTime Now();  // LocalClock::Now()

    constexpr std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }

    std::string TicksText() const;
    static bool TryParseTicks(const std::string& text, DateTime& out);
    // Calendar text: yyyy, MM, dd, HH, mm, ss and fff are replaced, everything else is copied.
    std::string ToString(const std::string& pattern = "yyyy-MM-dd HH:mm:ss") const;

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    bool operator==(DateTime o) const { return ticks_ == o.ticks_; }
    bool operator!=(DateTime o) const { return ticks_ != o.ticks_; }
    bool operator<(DateTime o) const { return ticks_ < o.ticks_; }
    bool operator<=(DateTime o) const { return ticks_ <= o.ticks_; }
    bool operator>(DateTime o) const { return ticks_ > o.ticks_; }
    bool operator>=(DateTime o) const { return ticks_ >= o.ticks_; }

private:
    void Civil(int& year, int& month, int& day) const;
    std::int64_t ticks_ = 0;  // 100-nanosecond intervals since 0001-01-01 00:00
};

}  // namespace eng
