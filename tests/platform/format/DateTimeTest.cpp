// Dates as tick counts, their stored decimal form, time-span components and arithmetic,
// and the settable local clock.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/core/DateTime.h"
#include "platform/core/LocalClock.h"
#include "platform/core/TimeSpan.h"

using namespace eng;

namespace {

// Pins spans and dates to exact tick values, so that a change in rounding, truncation or
// saturation shows up. Spans are checked first, since the date tests use them for day lengths,
// offsets and differences. Dates are then taken from calendar parts to ticks and back, and through
// their decimal text. The clock test alone changes shared state: it sets an override, moves it by
// spans and must clear it before comparing with the system time.
TEST(TimeSpanTest, ComponentsTruncateAndCarryTheSign) {
    struct Case {
        TimeSpan span;
        int days, hours, minutes, seconds, milliseconds;
    };
    // 3725.5 s splits into 3600 + 120 + 5 s and 500 ms, giving 1, 2, 5 and 500. Negative spans
    // truncate toward zero: -90 s is -1 minute and -30 seconds, where flooring would give -2 and
    // 30.
    const Case cases[] = {
        {TimeSpan::FromSeconds(3725.5), 0, 1, 2, 5, 500},
        {TimeSpan::FromHours(25), 1, 1, 0, 0, 0},  // hours stay below 24
        {TimeSpan::FromSeconds(-90), 0, 0, -1, -30, 0},
        {TimeSpan::FromMinutes(59.5), 0, 0, 59, 30, 0},
        {TimeSpan::FromDays(1.5), 1, 12, 0, 0, 0},
        {TimeSpan(0, 59, 59), 0, 0, 59, 59, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.span.Days(), c.days) << c.span.Ticks();
        EXPECT_EQ(c.span.Hours(), c.hours) << c.span.Ticks();
        EXPECT_EQ(c.span.Minutes(), c.minutes) << c.span.Ticks();
        EXPECT_EQ(c.span.Seconds(), c.seconds) << c.span.Ticks();
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds) << c.span.Ticks();
    }
}

TEST(TimeSpanTest, FactoriesRoundToTheNearestMillisecond) {
    // 3599.9996 s is 3599999.6 ms, which rounds up to 3600000 ms, a full hour.
    EXPECT_EQ(TimeSpan::FromSeconds(3599.9996).Ticks(), 3600 * TimeSpan::TicksPerSecond);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);
    // 0.5 ms is a tie and goes away from zero, to 1 ms here and to -1 ms for the negative value
    // below.
    EXPECT_EQ(TimeSpan::FromSeconds(0.0005).Ticks(), TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0005).Ticks(), -TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(TimeSpan::FromHours(1), TimeSpan(1, 0, 0));
    EXPECT_DOUBLE_EQ(TimeSpan::FromSeconds(75.4).TotalSeconds(), 75.4);
    EXPECT_DOUBLE_EQ(TimeSpan(2, 30, 0).TotalHours(), 2.5);
    // 0.0 / 0.0 is NaN, which no integer tick count can hold, so it has to map to a defined span.
    EXPECT_EQ(TimeSpan::FromSeconds(0.0 / 0.0), TimeSpan::Zero());
    // Ten million days are 8.64e18 ticks, just under the long long limit of about 9.22e18, so a
    // wrapped or zeroed result would fail here.
    EXPECT_GT(TimeSpan::FromDays(1e30), TimeSpan::FromDays(10000000));  // saturates, no overflow
}

TEST(TimeSpanTest, ArithmeticAndComparisons) {
    TimeSpan hour = TimeSpan::FromHours(1);
    TimeSpan elapsed = TimeSpan(0, 59, 30);
    TimeSpan remaining = hour - elapsed;
    EXPECT_EQ(remaining, TimeSpan::FromSeconds(30));
    EXPECT_TRUE(remaining > TimeSpan::Zero());
    EXPECT_TRUE(hour - TimeSpan(1, 0, 1) < TimeSpan::Zero());
    EXPECT_TRUE(hour - hour <= TimeSpan::Zero());
    EXPECT_EQ(-remaining + remaining, TimeSpan::Zero());
    TimeSpan t = hour;
    t += hour;
    t -= TimeSpan::FromMinutes(30);
    EXPECT_EQ(t, TimeSpan::FromMinutes(90));
}

TEST(DateTimeTest, KnownTickCountsAndCalendarParts) {
    struct Case {
        int y, mo, d, h, mi, s;
        long long ticks;
    };
    // Ticks count from 1 January of year 1, so the first row is 0. The 1970 row is 719162 days of
    // 864000000000 ticks.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 621355968000000000LL},
        {2000, 1, 1, 0, 0, 0, 630822816000000000LL},
        {2024, 2, 29, 13, 45, 12, 638448111120000000LL},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000LL},
    };
    for (const Case& c : cases) {
        DateTime t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
    }
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29, 13, 45, 12, 7).ToString("yyyy-MM-dd HH:mm:ss.fff"),
              "2024-02-29 13:45:12.007");
    EXPECT_EQ(DateTime::FromParts(2023, 7, 4, 9, 5, 1).ToString("yyyyMMdd-HHmmss"), "20230704-090501");
}

TEST(DateTimeTest, CalendarRoundTripsEveryFewDaysAcrossTheRange) {
    // 1 Jan of year 1 plus n days must give back a valid date that maps to the same day.
    for (long long day = 0; day < 3652059; day += 97) {
        // Built from whole days, t is midnight, so FromParts without a time can return the same
        // ticks.
        DateTime t(day * TimeSpan::TicksPerDay);
        ASSERT_TRUE(DateTime::IsValidDate(t.Year(), t.Month(), t.Day())) << day;
        ASSERT_EQ(DateTime::FromParts(t.Year(), t.Month(), t.Day()).Ticks(), t.Ticks()) << day;
    }
    EXPECT_FALSE(DateTime::IsValidDate(2023, 2, 29));
    EXPECT_TRUE(DateTime::IsValidDate(2000, 2, 29));
    // 1900 divides by 100 but not by 400, so it has no leap day; 2000 divides by 400 and has one.
    EXPECT_FALSE(DateTime::IsValidDate(1900, 2, 29));
    EXPECT_FALSE(DateTime::IsValidDate(2023, 13, 1));
}

TEST(DateTimeTest, TickTextIsPlainDigitsAndOnlyThatParses) {
    DateTime t = DateTime::FromParts(2024, 2, 29, 13, 45, 12);
    EXPECT_EQ(t.TicksText(), "638448111120000000");
    DateTime back;
    ASSERT_TRUE(DateTime::TryParseTicks(t.TicksText(), back));
    EXPECT_EQ(back, t);
    struct Case {
        const char* text;
        bool ok;
    };
    // The largest accepted text is the last tick of year 9999; one tick more is refused. Twenty
    // nines do not fit in 64 bits, so overflow during parsing must be noticed too.
    const Case cases[] = {
        {"0", true},  {"3155378975999999999", true}, {"3155378975999999000", true},
        {"", false},  {"3155378976000000000", false}, {"99999999999999999999", false},
        {"-1", false}, {"+5", false}, {" 12", false}, {"12 ", false}, {"12a", false}, {"1.5", false},
    };
    for (const Case& c : cases) {
        // 42 marks the untouched value; no row's text stands for it.
        DateTime out(42);
        EXPECT_EQ(DateTime::TryParseTicks(c.text, out), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(out.Ticks(), 42) << "a failed parse must leave the value alone: " << c.text;
        }
    }
}

TEST(DateTimeTest, ArithmeticWithSpansAndSaturationAtTheEnds) {
    DateTime claim = DateTime::FromParts(2024, 1, 1, 23, 30, 0);
    // 23:30 plus an hour must carry into the day, giving 00:30 on 2 January.
    DateTime later = claim + TimeSpan::FromHours(1);
    EXPECT_EQ(later.Day(), 2);
    EXPECT_EQ(later.Hour(), 0);
    EXPECT_EQ(later - claim, TimeSpan::FromHours(1));
    EXPECT_EQ(claim - later, -TimeSpan::FromHours(1));
    EXPECT_EQ(later - TimeSpan::FromHours(1), claim);
    EXPECT_TRUE(claim < later);
    EXPECT_EQ((DateTime(0) - TimeSpan::FromDays(1)).Ticks(), 0);
    EXPECT_EQ((DateTime(DateTime::MaxTicks) + TimeSpan::FromDays(1)).Ticks(), DateTime::MaxTicks);
}

TEST(LocalClockTest, OverrideAdvanceAndTheSystemClock) {
    DateTime fixed = DateTime::FromParts(2024, 5, 1, 12, 0, 0);
    LocalClock::SetOverride(fixed);
    EXPECT_EQ(DateTime::Now(), fixed);
    LocalClock::Advance(TimeSpan(0, 59, 30));
    EXPECT_EQ(LocalClock::Now() - fixed, TimeSpan(0, 59, 30));
    LocalClock::Advance(-TimeSpan::FromDays(1));  // the device clock set back a day
    // 12:00 plus 59:30 is 12:59:30 on 1 May; a day less lands on 30 April.
    EXPECT_EQ(LocalClock::Now().Day(), 30);
    // The override is static state: left set, it would still answer for the system clock below and
    // in later tests of the same process.
    LocalClock::ClearOverride();
    EXPECT_FALSE(LocalClock::HasOverride());

    // The real clock reads local wall-clock time.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    DateTime expected = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                            local.tm_min, local.tm_sec);
    // The expected time is read first and lacks the fraction of a second, so the difference is
    // normally small and not negative; 5 s leaves room for a slow run.
    TimeSpan diff = DateTime::Now() - expected;
    EXPECT_GE(diff, TimeSpan::Zero());
    EXPECT_LT(diff, TimeSpan::FromSeconds(5));
}

}  // namespace
