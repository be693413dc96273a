/*
 * Converts between calendar dates and a tick count that starts at 0001-01-01, and adds, parses and
 * formats such counts. Going in, FromParts checks the date, turns it into a day number and adds
 * the time of day. Coming out, Year, Month, Day and ToString divide the ticks back into days and
 * run the inverse conversion.
 */
#include "platform/core/DateTime.h"

#include <fmt/format.h>

#include "platform/core/LocalClock.h"

namespace eng {
namespace {

// Days from 0001-01-01 to the given civil date (H. Hinnant's days_from_civil, shifted).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // spares the month formula a leap case. For 0001-01-01, y becomes 0, doy and doe are 306, and
    // 306 - 719468 + 719162 gives day 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t fromEpoch1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return fromEpoch1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

// Inverse of DaysFromCivil. Day 0 gives z = 306, so yoe is 0, doy 306 and mp 10; that makes d = 1,
// m = 1, and the final (m <= 2) lifts y from 0 to 1.
void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

std::int64_t Clamp(std::int64_t t) { return t < 0 ? 0 : (t > DateTime::MaxTicks ? DateTime::MaxTicks : t); }

}  // namespace

bool DateTime::IsValidDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // 2000 divides by 400, so its February has 29 days; 1900 divides only by 100 and keeps 28.
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// An invalid date gives a default DateTime rather than an error. The time fields are not checked:
// hour 24 carries into the next day.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (!IsValidDate(year, month, day)) return DateTime();
    std::int64_t t = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                     minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                     millisecond * TimeSpan::TicksPerMillisecond;
    return DateTime(Clamp(t));
}

DateTime DateTime::Now() { return LocalClock::Now(); }

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

std::string DateTime::TicksText() const { return fmt::format("{}", ticks_); }

// Accepts digits only, with no sign or spaces, and leaves out untouched on failure.
bool DateTime::TryParseTicks(const std::string& text, DateTime& out) {
    if (text.empty() || text.size() > 19) return false;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');  // 19 digits cannot overflow before the range check below
        if (value > MaxTicks) return false;
    }
    out = DateTime(value);
    return true;
}

std::string DateTime::ToString(const std::string& pattern) const {
    int y, m, d;
    Civil(y, m, d);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        // Tokens are case-sensitive and tried at each position; a character that starts none is
        // copied as it is. On 7 March "dd.MM" gives "07.03", while "yy" stays "yy".
        auto at = [&](const char* token) { return pattern.compare(i, std::char_traits<char>::length(token), token) == 0; };
        if (at("yyyy")) { out += fmt::format("{:04}", y); i += 4; }
        else if (at("MM")) { out += fmt::format("{:02}", m); i += 2; }
        else if (at("dd")) { out += fmt::format("{:02}", d); i += 2; }
        else if (at("HH")) { out += fmt::format("{:02}", Hour()); i += 2; }
        else if (at("mm")) { out += fmt::format("{:02}", Minute()); i += 2; }
        else if (at("ss")) { out += fmt::format("{:02}", Second()); i += 2; }
        else if (at("fff")) { out += fmt::format("{:03}", Millisecond()); i += 3; }
        else out += pattern[i++];
    }
    return out;
}

DateTime DateTime::operator+(TimeSpan span) const {
    std::int64_t s = span.Ticks();
    // Compared with MaxTicks - s instead of adding first, because the sum itself could overflow.
    if (s > 0 && ticks_ > MaxTicks - s) return DateTime(MaxTicks);
    if (s < 0 && ticks_ < -s) return DateTime(0);
    return DateTime(ticks_ + s);
}

DateTime DateTime::operator-(TimeSpan span) const {
    std::int64_t s = span.Ticks();
    // INT64_MIN has no positive counterpart, so it cannot be negated below; taking away so large a
    // negative span would end past MaxTicks anyway.
    if (s == INT64_MIN) return DateTime(MaxTicks);
    return *this + TimeSpan(-s);
}

}  // namespace eng
