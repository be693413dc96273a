// Text formatting: the patterns the game's texts use, number formats with their rounding,
// time-span formats, and the errors a malformed pattern gives.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/core/TimeSpan.h"

using namespace eng;

namespace {

// Compares the text that Format, Number and Span produce with literal expected strings. The
// formatter calls run while a table is being built, so a row already holds its finished text when
// the comparison loop starts. Well-formed patterns go through one shared helper. The malformed
// ones have their own table, because their errors are logged during its construction and the log
// capture must already be in place by then.
struct Case {
    std::string actual;    // what the formatter produced
    const char* expected;  // what the text must read
};

// A mismatch does not end the loop, so one run reports the other bad rows too; the printed index
// counts from 0 in list order.
void ExpectAll(const std::vector<Case>& cases) {
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i;
}

TEST(TextFormatTest, CompositePatterns) {
    // Doubled braces are literal ones, so "{{{0}}}" reads as a brace, the item and a brace. A
    // width after the comma aligns right when positive and left when negative. D2 pads the digits
    // without counting the sign, so -5 gives "-05".
    ExpectAll({
        {TextFormat::Format("{0} / {1}", 3, 10), "3 / 10"},
        {TextFormat::Format("{0} /  {1}", 3, 10), "3 /  10"},
        {TextFormat::Format("Only {0} Item left to be found to unlock new Area", 1),
         "Only 1 Item left to be found to unlock new Area"},
        {TextFormat::Format("{1} before {0}, {0} again", "a", std::string("b")), "b before a, a again"},
        {TextFormat::Format("{0:D2}:{1:D2}:{2:D2}", 0, 59, 7), "00:59:07"},
        {TextFormat::Format("{0:D2}", 123), "123"},   // padding is a minimum
        {TextFormat::Format("{0:D2}", -5), "-05"},
        {TextFormat::Format("{0:D}", 0), "0"},
        {TextFormat::Format("{{{0}}}", 5), "{5}"},
        {TextFormat::Format("[{0,4}|{0,-4}]", 7), "[   7|7   ]"},
        {TextFormat::Format("{0} {1}", true, false), "True False"},
        {TextFormat::Format("value for Type is {0} and ID {1}", 2, 14), "value for Type is 2 and ID 14"},
        {TextFormat::Format("no items"), "no items"},
    });
}

TEST(TextFormatTest, HexDigitsOfBytesAndIntegers) {
    // The number after x is a minimum width: 4096 needs four digits and keeps them under x2. The
    // case of the letter sets the case of the digits.
    ExpectAll({
        {TextFormat::Format("{0:x2}", 0), "00"},
        {TextFormat::Format("{0:x2}", 10), "0a"},
        {TextFormat::Format("{0:x2}", 255), "ff"},
        {TextFormat::Format("{0:X2}", 171), "AB"},
        {TextFormat::Format("{0:x2}", 4096), "1000"},
        {TextFormat::Format("{0:X8}", 48879), "0000BEEF"},
        {TextFormat::Format("{0:x}", -1), "ffffffff"},  // two's complement at int width
    });
}

TEST(TextFormatTest, DefaultRealFormatIsTheShortestTextThatReadsBack) {
    // Floats must be formatted at float precision. Widened to double first, 0.9f would print as
    // 0.8999999761581421 instead of 0.9.
    ExpectAll({
        {TextFormat::Format("{0}", 90.0f), "90"},
        {TextFormat::Format("{0}", 0.9f), "0.9"},
        {TextFormat::Format("{0}", 89.98333f), "89.98333"},
        {TextFormat::Format("{0}", 0.1 + 0.2), "0.30000000000000004"},
        {TextFormat::Format("{0}", -0.0f), "0"},
        {TextFormat::Format("{0}", 1e20f), "1E+20"},
        {TextFormat::Format("current progress {0}", 0.675f), "current progress 0.675"},
    });
}

TEST(TextFormatTest, FixedAndGroupedNumbersRoundHalvesAwayFromZero) {
    // 0.125 is exact in binary, so its tie shows the rule: rounding half to even would give 0.12.
    // Rounding can also carry into a new digit, as 9.999 becomes 10.00.
    ExpectAll({
        {TextFormat::Number(0.125, "F2"), "0.13"},      // exact tie
        {TextFormat::Number(2.675, "F2"), "2.67"},      // 2.67499999... in binary
        {TextFormat::Number(-1.5, "F0"), "-2"},
        {TextFormat::Number(3.0, "F"), "3.00"},
        {TextFormat::Number(9.999, "F2"), "10.00"},
        {TextFormat::Number(1234567.5, "N0"), "1,234,568"},
        {TextFormat::Number(-1234.5, "N1"), "-1,234.5"},
        {TextFormat::Number(42, "F1"), "42.0"},
        {TextFormat::Number(1234567, "N0"), "1,234,567"},
        {TextFormat::Number(3.14159, "G3"), "3.14"},
    });
}

TEST(TextFormatTest, PercentPatternShowsNoDigitForZero) {
    // The loading screen shows fill x 100 with "##" followed by "%"; the product is a float
    // (0.005f x 100 rounds to exactly 0.5f, which shows as 1).
    struct Fill {
        float fill;
        const char* shown;
    };
    // 0.0049 gives 0.49, which rounds to zero and leaves only the sign; 0.994 gives 99.4 and shows
    // 99, while 0.996 gives 99.6 and shows 100.
    const Fill fills[] = {{0.0f, "%"}, {0.004f, "%"}, {0.0049f, "%"}, {0.005f, "1%"},
                          {0.5f, "50%"}, {0.994f, "99%"}, {0.996f, "100%"}, {1.0f, "100%"}};
    // The integer 100 keeps the product a float. With 100.0 the product would be a double just
    // below 0.5 for 0.005f, and no digit would appear.
    for (const Fill& f : fills) EXPECT_EQ(TextFormat::Number(f.fill * 100, "##") + "%", f.shown) << f.fill;
    ExpectAll({
        {TextFormat::Number(0.5, "##"), "1"},   // exact half: away from zero
        {TextFormat::Number(0.49, "##"), ""},
        {TextFormat::Number(99.6, "##"), "100"},
        {TextFormat::Number(0, "##"), ""},
        {TextFormat::Number(-7.4, "##"), "-7"},
        {TextFormat::Number(-0.2, "##"), ""},
    });
}

TEST(TextFormatTest, CustomNumericPatterns) {
    // '0' forces a digit and '#' shows one only if needed, so 0.5 under "#.##" has no leading
    // zero. '%' multiplies by 100 before rounding: 0.256 becomes 25.6, then 26. Semicolons
    // separate the positive, negative and zero sections, and the negative one supplies its own
    // sign, so -5 gives "(5)".
    ExpectAll({
        {TextFormat::Number(7, "00"), "07"},
        {TextFormat::Number(1.5, "0.00"), "1.50"},
        {TextFormat::Number(1.005, "0.00"), "1.00"},   // 1.00499999... in binary
        {TextFormat::Number(0.5, "#.##"), ".5"},
        {TextFormat::Number(12.0, "#.##"), "12"},
        {TextFormat::Number(0.0, "0.#"), "0"},
        {TextFormat::Number(1234567, "#,##0"), "1,234,567"},
        {TextFormat::Number(12, "#,##0"), "12"},
        {TextFormat::Number(0.256, "0%"), "26%"},
        {TextFormat::Number(5551234567LL, "(###) ###-####"), "(555) 123-4567"},
        {TextFormat::Number(42, "'#'0"), "#42"},
        {TextFormat::Number(42, "\\#0"), "#42"},
        {TextFormat::Number(-5, "#;(#)"), "(5)"},
        {TextFormat::Number(5, "#;(#)"), "5"},
        {TextFormat::Number(0, "0;-0;'zero'"), "zero"},
        {TextFormat::Format("{0:##}%", 99.6f), "100%"},
    });
}

TEST(TextFormatTest, TimeSpansOfCountdowns) {
    // Takes a float, so the cases include the rounding of single-precision seconds.
    auto clock = [](float seconds) { return TextFormat::Span(TimeSpan::FromSeconds(seconds), "hh':'mm':'ss"); };
    // Parts are cut, not rounded: 89.98 s still shows second 29. "fff" keeps three digits while
    // "FFF" drops trailing zeros, so 1200 ms gives "1.2". 26.5 hours are one day and 2 hours,
    // hence "1.02".
    ExpectAll({
        {clock(75.4f), "00:01:15"},
        {clock(3599.9996f), "01:00:00"},  // rounds to 3600.000 s first
        {clock(3599.4f), "00:59:59"},
        {clock(89.98f), "00:01:29"},
        {clock(90.0f), "00:01:30"},
        {clock(-0.02f), "00:00:00"},      // no sign
        {clock(0.0f), "00:00:00"},
        {clock(90000.0f), "01:00:00"},    // 25 hours: whole days are not shown
        {TextFormat::Span(TimeSpan::FromSeconds(65), "mm\\:ss"), "01:05"},
        {TextFormat::Span(TimeSpan::FromMilliseconds(1234), "s\\.fff"), "1.234"},
        {TextFormat::Span(TimeSpan::FromMilliseconds(1200), "s\\.FFF"), "1.2"},
        {TextFormat::Span(TimeSpan::FromHours(26.5), "d\\.hh"), "1.02"},
        {TextFormat::Span(TimeSpan(1, 2, 3)), "01:02:03"},
        {TextFormat::Span(TimeSpan::FromMilliseconds(-(86400000.0 + 500))), "-1.00:00:00.5000000"},
        {TextFormat::Span(TimeSpan::FromSeconds(3723.25), "g"), "1:02:03.25"},
        {TextFormat::Format("{0:hh\\:mm}", TimeSpan(10, 5, 0)), "10:05"},
    });
}

TEST(TextFormatTest, MalformedPatternsLogOneErrorAndKeepTheItemAsWritten) {
    struct Bad {
        std::string actual;
        const char* expected;
    };
    // Must exist before the table below, whose initialisers log the errors being counted.
    LogCapture log;
    Log::SetStderr(false);
    // A bad item does not stop the good ones: "{0} of {1}" still gets its 3. Format keeps the
    // faulty item as written, while Span and Number return empty text.
    const Bad bad[] = {
        {TextFormat::Format("{0} of {1}", 3), "3 of {1}"},
        {TextFormat::Format("{0", 3), "{0"},
        {TextFormat::Format("a } b", 3), "a } b"},
        {TextFormat::Format("{x}", 3), "{x}"},
        {TextFormat::Format("{0:D2}", 1.5f), "{0:D2}"},  // an integer format on a float
        {TextFormat::Format("{1} {2}", 3), "{1} {2}"},  // one error per call
        {TextFormat::Span(TimeSpan(1, 0, 0), "hh:mm"), ""},  // ':' must be quoted
        {TextFormat::Number(1.0, "0.00'"), ""},             // open quote
    };
    // Switched back on before the checks, since the setting is static and would otherwise carry
    // over into later tests.
    Log::SetStderr(true);
    for (const Bad& b : bad) EXPECT_EQ(b.actual, b.expected);
    // Eight rows give eight errors, although "{1} {2}" holds two bad items.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 8);
    // Argument numbers count from 0, so argument 1 is the second one, and the message quotes both
    // the whole pattern and the item.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "text format \"{0} of {1}\": \"{1}\" refers to argument 1 but only 1 given"))
        << log.Lines()[0].text;
}

}  // namespace
