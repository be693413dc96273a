// TimeSpan: a signed length of time in 100-nanosecond ticks. FromSeconds and the other
// From* factories round to the nearest whole millisecond (halves away from zero), which is
// what the countdown displays rely on (3599.9996 s becomes exactly one hour). Components
// (Days, Hours, Minutes, Seconds, Milliseconds) truncate toward zero and carry the sign of
// the span; Hours is 0..23, whole days are in Days.
#pragma once

#include <cstdint>

namespace eng {

class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static TimeSpan FromMilliseconds(double ms);
    static TimeSpan FromSeconds(double s);
    static TimeSpan FromMinutes(double m);
    static TimeSpan FromHours(double h);
    static TimeSpan FromDays(double d);

    constexpr std::int64_t Ticks() const { return ticks_; }
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    TimeSpan& operator+=(TimeSpan o) { ticks_ += o.ticks_; return *this; }
    TimeSpan& operator-=(TimeSpan o) { ticks_ -= o.ticks_; return *this; }
    constexpr bool operator==(TimeSpan o) const { return ticks_ == o.ticks_; }
    constexpr bool operator!=(TimeSpan o) const { return ticks_ != o.ticks_; }
    constexpr bool operator<(TimeSpan o) const { return ticks_ < o.ticks_; }
    constexpr bool operator<=(TimeSpan o) const { return ticks_ <= o.ticks_; }
    constexpr bool operator>(TimeSpan o) const { return ticks_ > o.ticks_; }
    constexpr bool operator>=(TimeSpan o) const { return ticks_ >= o.ticks_; }

private:
    static TimeSpan FromUnits(double value, double millisecondsPerUnit);
    std::int64_t ticks_ = 0;  // 100-nanosecond intervals
};

}  // namespace eng
