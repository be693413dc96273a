/*
 * Turns numbers, booleans, text and time spans into text under the control of format strings.
 * FormatArgs scans a pattern for {index,alignment:format} items and passes each argument to
 * FormatOne, which picks a formatter by the argument's kind. The numeric formatters first try a
 * letter with an optional precision, then read the format as a custom placeholder pattern.
 * Fixed-point and custom output work on a Decimal, whose digits are already rounded and held as
 * text. A formatter returns false for a format it rejects; its caller logs that, and FormatArgs
 * also keeps the raw item in the output.
 */
#include "platform/core/TextFormat.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"

namespace eng {
namespace {

// 1234.5 at two places is whole "1234" and fraction "50". The sign survives even when the digits
// round to zero, so code that prints '-' has to ask IsZero first.
struct Decimal {
    bool negative = false;  // sign of the value
    std::string whole;      // integer digits, no leading zeros ("" for zero)
    std::string fraction;   // fraction digits, exactly as many as asked for
};

std::string StripLeadingZeros(std::string s) {
    size_t i = 0;
    while (i < s.size() && s[i] == '0') ++i;
    return s.substr(i);
}

// |value| rounded to `decimals` places, halves away from zero, on the exact binary value:
// fmt prints the exact expansion far enough past the last kept place to see the tie.
Decimal RoundDouble(double value, int decimals) {
    // The value must be finite: the digits below are located from the '.', which the text of an
    // infinity or NaN does not have.
    Decimal d;
    d.negative = std::signbit(value);
    // 0.125 at two places shows a 5 next and becomes 0.13, while 2.675 is stored slightly low,
    // shows 2.6749..., and becomes 2.67.
    std::string s = fmt::format("{:.{}f}", std::fabs(value), decimals + 25);
    size_t point = s.find('.');
    // Whole and fraction digits are joined without the point so that a carry can run straight from
    // one into the other.
    std::string digits = s.substr(0, point) + s.substr(point + 1, static_cast<size_t>(decimals));
    bool up = s[point + 1 + static_cast<size_t>(decimals)] >= '5';
    if (up) {
        // The carry turns trailing nines into zeros. 9.996 at two places starts as "999", becomes
        // "000" and gets a leading 1, giving "1000".
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
        if (i < 0) digits.insert(digits.begin(), '1');
        else ++digits[static_cast<size_t>(i)];
    }
    // Measured from the end, because a carry may have added a digit in front: "1000" with two
    // places splits into "10" and "00".
    size_t wholeLen = digits.size() - static_cast<size_t>(decimals);
    d.whole = StripLeadingZeros(digits.substr(0, wholeLen));
    d.fraction = digits.substr(wholeLen);
    return d;
}

Decimal FromInteger(long long value, int decimals) {
    Decimal d;
    d.negative = value < 0;
    // Negating as unsigned is defined for the lowest long long too, where -value would overflow;
    // its magnitude comes out as 9223372036854775808.
    unsigned long long mag = d.negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    d.whole = mag == 0 ? "" : fmt::format("{}", mag);
    d.fraction.assign(static_cast<size_t>(decimals), '0');
    return d;
}

bool IsZero(const Decimal& d) {
    return d.whole.empty() && d.fraction.find_first_not_of('0') == std::string::npos;
}

std::string Group(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes before a digit when the digits left, this one included, are a multiple of
        // three: 1234567 gets one with six left and one with three left, giving 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<size_t>(i)];
    }
    return out;
}

// Fixed-point text of a rounded decimal: "-1,234.50".
std::string Fixed(const Decimal& d, bool grouping) {
    std::string whole = d.whole.empty() ? "0" : d.whole;
    // The sign is judged after rounding, so -0.004 at two places prints as 0.00 and not -0.00.
    std::string out = (d.negative && !IsZero(d)) ? "-" : "";
    out += grouping ? Group(whole) : whole;
    if (!d.fraction.empty()) out += "." + d.fraction;
    return out;
}

// The shortest text that reads back as the same value, with exponents written "E+20".
template <class T>
std::string Shortest(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // T decides how many digits are needed: 0.1f prints as 0.1, but the same value widened to
    // double would print as 0.10000000149011612.
    std::string s = fmt::format("{}", value);
    for (char& c : s)
        if (c == 'e') c = 'E';
    if (s == "-0") s = "0";
    return s;
}

std::string General(double value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Here precision counts significant digits, not decimal places: 1234.5 with precision 3 gives
    // 1.23E+03 once the exponent letter is raised.
    std::string s = fmt::format("{:.{}g}", value, precision);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// Standard numeric format: one letter and an optional precision of up to two digits.
bool ParseStandard(std::string_view f, char& letter, int& precision) {
    // A false result does not mean a bad format, only that the text is not a letter with digits;
    // callers then try it as a custom pattern. The outputs are meaningful only on true.
    if (f.empty() || f.size() > 3 || !std::isalpha(static_cast<unsigned char>(f[0]))) return false;
    // -1 tells callers that no precision was written, which differs from an explicit zero: "F"
    // gives two places and "F0" gives none.
    precision = -1;
    if (f.size() > 1) {
        precision = 0;
        for (size_t i = 1; i < f.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(f[i]))) return false;
            precision = precision * 10 + (f[i] - '0');
        }
    }
    letter = f[0];
    return true;
}

// Custom numeric pattern ("##", "0.00", "#,##0", "0%", "#;(#)").
struct Custom {
    struct Token {
        enum Type { Digit0, DigitHash, Literal } type;  // placeholder or fixed text
        std::string text;                               // for Literal
    };
    std::vector<Token> whole;     // tokens before the decimal point
    std::vector<Token> fraction;  // tokens after it
    bool grouping = false;        // ',' between integer placeholders
    int percent = 0;              // each '%' multiplies by 100
};

// Splits one section into tokens on either side of the decimal point. It fails only on an unclosed
// quote or a backslash at the very end; characters with no special meaning become literal text.
bool ParseCustom(std::string_view f, Custom& c) {
    bool afterPoint = false;
    bool seenPlaceholder = false;
    for (size_t i = 0; i < f.size(); ++i) {
        char ch = f[i];
        // Chosen again for each character, because a '.' switches the target from the whole part
        // to the fraction.
        auto& list = afterPoint ? c.fraction : c.whole;
        auto literal = [&](std::string text) {
            if (!list.empty() && list.back().type == Custom::Token::Literal) list.back().text += text;
            else list.push_back({Custom::Token::Literal, std::move(text)});
        };
        if (ch == '0' || ch == '#') {
            list.push_back({ch == '0' ? Custom::Token::Digit0 : Custom::Token::DigitHash, {}});
            seenPlaceholder = true;
        } else if (ch == '.' && !afterPoint) {
            // Only the first '.' is the decimal point; a later one reaches the last branch and is
            // printed as literal text.
            afterPoint = true;
        } else if (ch == ',') {
            // A comma is never printed from here. It turns grouping on when it follows a
            // placeholder in the whole part, and is dropped anywhere else.
            if (!afterPoint && seenPlaceholder) c.grouping = true;
        } else if (ch == '%') {
            // The sign is both counted and printed, so 0.25 with "0%" gives 25%. A quoted or
            // escaped '%' is printed without scaling the value.
            ++c.percent;
            literal("%");
        } else if (ch == '\'' || ch == '"') {
            size_t end = f.find(ch, i + 1);
            if (end == std::string_view::npos) return false;
            literal(std::string(f.substr(i + 1, end - i - 1)));
            // Leaves i on the closing quote, and the loop's own increment then steps past it.
            i = end;
        } else if (ch == '\\') {
            if (i + 1 >= f.size()) return false;
            literal(std::string(1, f[++i]));
        } else {
            literal(std::string(1, ch));
        }
    }
    return true;
}

// Lays the digits of d into the placeholders. d must already be rounded to this pattern's
// FractionPlaces, and its sign is ignored here because FormatCustom writes it.
std::string ApplyCustom(const Custom& c, Decimal d) {
    int wholeMin = 0, wholeCount = 0;
    bool zeroSeen = false;
    for (const auto& t : c.whole) {
        if (t.type == Custom::Token::Literal) continue;
        ++wholeCount;
        if (t.type == Custom::Token::Digit0) zeroSeen = true;
        // Every placeholder from the first '0' rightwards demands a digit, so "#0##" needs at
        // least three.
        if (zeroSeen) ++wholeMin;
    }
    size_t fracMin = 0, fracCount = 0;
    for (const auto& t : c.fraction) {
        if (t.type == Custom::Token::Literal) continue;
        ++fracCount;
        // Ends up as the position of the last '0', so "0.0#0#" keeps at least three fraction
        // digits even if they are zeros.
        if (t.type == Custom::Token::Digit0) fracMin = fracCount;
    }
    // Drop optional trailing fraction digits, then pad the whole part to its minimum.
    std::string frac = d.fraction;
    while (frac.size() > fracMin && frac.back() == '0') frac.pop_back();
    // Zero has no whole digits, so 0.5 prints as .5 with "#.##" but is padded to 0.5 with "0.##".
    std::string whole = d.whole;
    while (static_cast<int>(whole.size()) < wholeMin) whole.insert(whole.begin(), '0');
    // Grouping comes after padding so that padded zeros are grouped as well: 7 with "0,000" gives
    // 0,007.
    if (c.grouping) whole = Group(whole);

    // Integer digits fill the placeholders from the right; the leftmost takes the rest.
    std::vector<std::string> pieces;
    size_t used = 0;
    int placeholdersLeft = wholeCount;
    // Pieces are collected from right to left and reversed later. 12345 with "#-##" yields "5",
    // "4", "-" and then "123" for the leftmost placeholder, which reads 123-45.
    for (auto it = c.whole.rbegin(); it != c.whole.rend(); ++it) {
        if (it->type == Custom::Token::Literal) {
            pieces.push_back(it->text);
            continue;
        }
        --placeholdersLeft;
        if (placeholdersLeft == 0 || c.grouping) {
            if (c.grouping && placeholdersLeft > 0) continue;  // grouped digits go out in one piece
            pieces.push_back(whole.substr(0, whole.size() - used));
            // Marks the digits as spent. In the branch below, a placeholder that finds no digit
            // left writes nothing.
            used = whole.size();
        } else if (used < whole.size()) {
            pieces.push_back(whole.substr(whole.size() - used - 1, 1));
            ++used;
        }
    }
    std::string out;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) out += *it;
    // For example, 12.5 with ".00" still gives 12.50.
    if (wholeCount == 0) out += whole;  // no integer placeholder: the digits still show
    // The point appears only when fraction digits remain, so 3 with "0.##" gives 3 without a
    // trailing point.
    if (!frac.empty()) out += '.';
    size_t fi = 0;
    for (const auto& t : c.fraction) {
        // Literals are written even after the digits run out: 0.5 with "0.#%" loses its fraction
        // digit but keeps the sign, giving 50%.
        if (t.type == Custom::Token::Literal) out += t.text;
        else if (fi < frac.size()) out += frac[fi++];
    }
    return out;
}

// Splits a pattern at each ';' that is neither quoted nor escaped. Empty sections are kept because
// their position carries meaning: "0;;zero" gives three, the middle one empty.
std::vector<std::string_view> Sections(std::string_view f) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char ch = f[i];
        if (quote) {
            if (ch == quote) quote = 0;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == '\\') {
            // Steps over the escaped character, so "\;" stays inside its section.
            ++i;
        } else if (ch == ';') {
            out.push_back(f.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest is always added, so the result has at least one section. An unclosed quote also
    // ends up here and is refused later by ParseCustom.
    out.push_back(f.substr(start));
    return out;
}

// Both '0' and '#' count, since each can show a digit; this is the number of places the value is
// rounded to.
int FractionPlaces(const Custom& c) {
    int n = 0;
    for (const auto& t : c.fraction)
        if (t.type != Custom::Token::Literal) ++n;
    return n;
}

// A custom pattern over an integer or a double; false when the pattern is malformed.
bool FormatCustom(std::string_view format, bool isInteger, long long i, double v, std::string& out) {
    std::vector<std::string_view> sections = Sections(format);
    // The sections serve positive, negative and zero values in that order. An empty second or
    // third one leaves the value with the section already chosen.
    if (sections.size() > 3) return false;
    std::vector<Custom> parsed(sections.size());
    // All sections are parsed before one is picked, so a malformed section is refused whatever the
    // value is.
    for (size_t k = 0; k < sections.size(); ++k)
        if (!ParseCustom(sections[k], parsed[k])) return false;
    // Rounds for one given section. It has to be repeated when the section changes, because each
    // has its own number of places and percent signs.
    auto round = [&](const Custom& c) {
        int places = FractionPlaces(c);
        if (isInteger) {
            Decimal d = FromInteger(i, places);
            // Appending digits multiplies by 100 without going through a double, so large integers
            // stay exact. Zero stays empty, as IsZero expects.
            for (int p = 0; p < c.percent; ++p) d.whole = d.whole.empty() ? "" : d.whole + "00";
            return d;
        }
        return RoundDouble(v * std::pow(100.0, c.percent), places);
    };
    Decimal d = round(parsed[0]);
    const Custom* use = &parsed[0];
    // Decided on the rounded value: -0.4 with "0;(0)" rounds to zero, so it stays with the first
    // section and prints 0.
    bool sign = d.negative && !IsZero(d);
    if (sign && sections.size() >= 2 && !sections[1].empty()) {
        use = &parsed[1];  // the negative section writes its own sign, if any
        d = round(*use);
        sign = false;
    }
    // Tested after the negative section has rounded, since that can produce a zero too: -0.4 with
    // "0.0;(0);zero" first picks "(0)", rounds to 0 there and prints zero.
    if (IsZero(d) && sections.size() == 3 && !sections[2].empty()) {
        use = &parsed[2];
        d = round(*use);
        sign = false;
    }
    std::string text = ApplyCustom(*use, d);
    // The sign goes before the whole text, leading literals included: -5 with "$0" gives -$5.
    out = sign ? "-" + text : text;
    return true;
}

bool FormatInteger(long long v, std::string_view format, std::string& out) {
    char letter;
    int precision;
    if (format.empty()) {
        out = fmt::format("{}", v);
        return true;
    }
    if (!ParseStandard(format, letter, precision)) return FormatCustom(format, true, v, 0, out);
    switch (letter) {
        case 'D': case 'd': {
            Decimal d = FromInteger(v, 0);
            // Padding is applied before the sign, so the precision counts digits only: -7 with
            // "D3" gives -007.
            std::string digits = d.whole.empty() ? "0" : d.whole;
            while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
            out = (d.negative ? "-" : "") + digits;
            return true;
        }
        case 'X': case 'x': {
            // Negative values show their two's complement at the width of their type.
            unsigned long long bits = (v >= INT32_MIN && v <= INT32_MAX) ? static_cast<std::uint32_t>(v)
                                                                          : static_cast<unsigned long long>(v);
            // -1 fits in 32 bits and gives FFFFFFFF; -2147483649 does not and gives
            // FFFFFFFF7FFFFFFF.
            std::string hex = letter == 'X' ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
            while (static_cast<int>(hex.size()) < precision) hex.insert(hex.begin(), '0');
            out = hex;
            return true;
        }
        case 'F': case 'f': case 'N': case 'n':
            out = Fixed(FromInteger(v, precision < 0 ? 2 : precision), letter == 'N' || letter == 'n');
            return true;
        case 'G': case 'g':
            out = fmt::format("{}", v);
            return true;
        default:
            // A letter with no meaning of its own is read as literal text in a custom pattern, so
            // 5 with "k" gives k5.
            return FormatCustom(format, true, v, 0, out);
    }
}

bool FormatReal(double v, bool isFloat, std::string_view format, std::string& out) {
    // Handled before the format is looked at, so these values succeed with any format, and the
    // rounding code is not handed one as an argument.
    if (std::isnan(v) || std::isinf(v)) {
        out = Shortest(v);
        return true;
    }
    char letter;
    int precision;
    if (format.empty()) {
        // Narrowing back to float restores the short text of a float argument, which was widened
        // to double on its way here.
        out = isFloat ? Shortest(static_cast<float>(v)) : Shortest(v);
        return true;
    }
    if (!ParseStandard(format, letter, precision)) return FormatCustom(format, false, 0, v, out);
    switch (letter) {
        case 'F': case 'f': case 'N': case 'n':
            out = Fixed(RoundDouble(v, precision < 0 ? 2 : precision), letter == 'N' || letter == 'n');
            return true;
        case 'G': case 'g': case 'R': case 'r':
            // A precision of zero counts as none, and R ignores its precision altogether.
            if (precision <= 0 || letter == 'R' || letter == 'r') out = isFloat ? Shortest(static_cast<float>(v)) : Shortest(v);
            else out = General(v, precision);
            return true;
        case 'D': case 'd': case 'X': case 'x':
            return false;  // integer-only formats
        default:
            return FormatCustom(format, false, 0, v, out);
    }
}

bool FormatSpan(TimeSpan t, std::string_view format, std::string& out) {
    std::int64_t ticks = t.Ticks();
    bool negative = ticks < 0;
    // Unsigned negation as in FromInteger, so the lowest tick count also has a magnitude. All
    // parts below come from this magnitude, and the sign is added separately.
    unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(ticks) : static_cast<unsigned long long>(ticks);
    unsigned long long days = mag / TimeSpan::TicksPerDay;
    unsigned hours = static_cast<unsigned>(mag / TimeSpan::TicksPerHour % 24);
    unsigned minutes = static_cast<unsigned>(mag / TimeSpan::TicksPerMinute % 60);
    unsigned seconds = static_cast<unsigned>(mag / TimeSpan::TicksPerSecond % 60);
    unsigned fraction = static_cast<unsigned>(mag % TimeSpan::TicksPerSecond);  // seven digits
    // Leading zeros matter because these are digits after a point: 500 ticks must read 0000500,
    // not 500.
    std::string sevenDigits = fmt::format("{:07}", fraction);
    std::string trimmed = sevenDigits;
    while (!trimmed.empty() && trimmed.back() == '0') trimmed.pop_back();
    std::string sign = negative ? "-" : "";

    // Days are left out when zero, and the fraction is either absent or all seven digits: a day
    // and a half second gives 1.00:00:00.5000000.
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        out = sign + (days ? fmt::format("{}.", days) : "") + fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds) +
              (fraction ? "." + sevenDigits : "");
        return true;
    }
    // Shorter than the form above: hours are not padded, days end in ':' and trailing zeros of the
    // fraction go, as in 1:2:03:04.5.
    if (format == "g") {
        out = sign + (days ? fmt::format("{}:", days) : "") + fmt::format("{}:{:02}:{:02}", hours, minutes, seconds) +
              (trimmed.empty() ? "" : "." + trimmed);
        return true;
    }
    if (format == "G") {
        out = sign + fmt::format("{}:{:02}:{:02}:{:02}.{}", days, hours, minutes, seconds, sevenDigits);
        return true;
    }
    // A custom pattern writes no sign: minus ninety minutes with "h\:mm" gives 1:30.
    std::string text;
    for (size_t i = 0; i < format.size();) {
        char ch = format[i];
        // The length of a run of equal letters sets the width, so "h" and "hh" differ only in
        // padding.
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        switch (ch) {
            case 'd':
                if (run > 8) return false;
                // The run is a minimum width, so 12 days with "d" still print as 12.
                text += fmt::format("{:0{}}", days, run);
                break;
            case 'h': case 'm': case 's': {
                if (run > 2) return false;
                unsigned value = ch == 'h' ? hours : (ch == 'm' ? minutes : seconds);
                text += fmt::format("{:0{}}", value, run);
                break;
            }
            case 'f':
                if (run > 7) return false;
                // Digits are cut off, not rounded: 0.99 seconds with "f" gives 9.
                text += sevenDigits.substr(0, run);
                break;
            // Like 'f' but without trailing zeros, so it may write nothing; a quoted point before
            // it is still printed.
            case 'F': {
                if (run > 7) return false;
                std::string part = sevenDigits.substr(0, run);
                while (!part.empty() && part.back() == '0') part.pop_back();
                text += part;
                break;
            }
            case '\'': case '"': {
                size_t end = format.find(ch, i + 1);
                if (end == std::string_view::npos) return false;
                text += format.substr(i + 1, end - i - 1);
                // Replaces the count of repeated quotes with the full quoted length, both quotes
                // included, so parsing resumes after the closing one.
                run = end - i + 1;
                break;
            }
            case '\\':
                if (i + 1 >= format.size()) return false;
                text += format[i + 1];
                run = 2;
                break;
            case '%':
                run = 1;  // "%h": a one-letter custom pattern
                break;
            default:
                return false;  // other characters must be quoted
        }
        i += run;
    }
    out = text;
    return true;
}

void Complain(std::string_view pattern, const std::string& what) {
    Log::Error(fmt::format("text format \"{}\": {}", pattern, what));
}

}  // namespace

bool TextFormat::FormatOne(const Arg& arg, std::string_view format, std::string& out) {
    switch (arg.kind_) {
        case Arg::Kind::Int: return FormatInteger(arg.i_, format, out);
        case Arg::Kind::Float: return FormatReal(arg.d_, true, format, out);
        case Arg::Kind::Double: return FormatReal(arg.d_, false, format, out);
        // Booleans and text ignore their format, so no format makes them fail.
        case Arg::Kind::Bool: out = arg.i_ ? "True" : "False"; return true;
        case Arg::Kind::Text: out = std::string(arg.s_); return true;
        case Arg::Kind::Span: return FormatSpan(TimeSpan(arg.i_), format, out);
    }
    return false;
}

std::string TextFormat::FormatArgs(std::string_view pattern, const Arg* args, size_t count) {
    std::string out;
    bool complained = false;
    // Only the first problem in a pattern is logged, but scanning goes on, so later valid items
    // are still filled in.
    auto fail = [&](const std::string& what) {
        if (!complained) Complain(pattern, what);
        complained = true;
    };
    for (size_t i = 0; i < pattern.size(); ++i) {
        char ch = pattern[i];
        if (ch == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
            else fail("a '}' without its '{' (write \"}}\" for a brace)");
            // Reached for "}}" and for a stray '}' alike; both write one brace.
            out += '}';
            continue;
        }
        if (ch != '{') {
            out += ch;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // The first '}' ends the item even inside quotes, so a format cannot contain that
        // character.
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            fail("a '{' without its '}' (write \"{{\" for a brace)");
            out += pattern.substr(i);
            break;
        }
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        std::string_view raw = pattern.substr(i, close - i + 1);
        i = close;
        std::string_view format;
        // The format is cut off before the comma is searched for; otherwise the comma in {0:#,##0}
        // would be taken for an alignment.
        if (size_t colon = item.find(':'); colon != std::string_view::npos) {
            format = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            item = item.substr(0, comma);
            while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
            bool left = !a.empty() && a.front() == '-';
            if (left) a.remove_prefix(1);
            // Limiting the text to four digits also means std::stoi below can neither throw nor
            // overflow.
            if (a.empty() || a.size() > 4 || a.find_first_not_of("0123456789") != std::string_view::npos) {
                fail(fmt::format("bad alignment in \"{}\"", raw));
                out += raw;
                continue;
            }
            alignment = std::stoi(std::string(a)) * (left ? -1 : 1);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // Spaces are allowed after the number but not before it, so "{0 }" works and "{ 0}" is
        // refused. Six digits at most keep std::stoul in range.
        if (item.empty() || item.size() > 6 || item.find_first_not_of("0123456789") != std::string_view::npos) {
            fail(fmt::format("\"{}\" does not start with an argument number", raw));
            out += raw;
            continue;
        }
        size_t index = static_cast<size_t>(std::stoul(std::string(item)));
        if (index >= count) {
            fail(fmt::format("\"{}\" refers to argument {} but only {} given", raw, index, count));
            out += raw;
            continue;
        }
        std::string text;
        if (!FormatOne(args[index], format, text)) {
            fail(fmt::format("\"{}\" has a format that does not apply to its argument", raw));
            out += raw;
            continue;
        }
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        // The alignment is a minimum width and longer text is never cut. 42 with {0,5} gets three
        // spaces in front; with {0,-5} they follow.
        if (text.size() < width) {
            std::string pad(width - text.size(), ' ');
            text = alignment < 0 ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

std::string TextFormat::Number(long long value, std::string_view format) {
    std::string out;
    // A refused format leaves out untouched, so the caller gets an empty string along with the
    // logged error.
    if (!FormatInteger(value, format, out)) Complain(format, "not a number format for an integer");
    return out;
}

std::string TextFormat::Number(double value, std::string_view format) {
    std::string out;
    if (!FormatReal(value, false, format, out)) Complain(format, "not a number format for a real number");
    return out;
}

std::string TextFormat::Number(float value, std::string_view format) {
    std::string out;
    if (!FormatReal(value, true, format, out)) Complain(format, "not a number format for a real number");
    return out;
}

std::string TextFormat::Span(TimeSpan value, std::string_view format) {
    std::string out;
    if (!FormatSpan(value, format, out)) Complain(format, "not a time-span format");
    return out;
}

}  // namespace eng
