// Ease curves: every name resolves to its curve in any letter case, unknown names fall back
// to linear with a warning, and every curve starts at 0 and ends at 1.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/core/Log.h"
#include "platform/tween/Ease.h"

using namespace eng;

namespace {

std::string Upper(std::string s) {
    // std::toupper is undefined for negative values other than EOF, so each char goes through
    // unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TEST(EaseTest, EveryNameMapsBackToItsCurveInAnyCase) {
    for (Ease e : AllEases()) {
        std::string name = EaseName(e);
        // rfind with position 0 matches only at the front, so "easeOutBack" becomes "OutBack",
        // while a name without the prefix, such as "linear", stays whole and is simply tried
        // twice.
        std::string bare = name.rfind("ease", 0) == 0 ? name.substr(4) : name;  // "OutBack"
        for (const std::string& spelling : {name, Upper(name), bare}) {
            // Starts at Spring, so a parse that returns true without writing its result fails for
            // each curve but Spring.
            Ease parsed = Ease::Spring;
            ASSERT_TRUE(TryParseEase(spelling, parsed)) << spelling;
            EXPECT_EQ(parsed, e) << spelling;
        }
    }
}

TEST(EaseTest, TheGameNamesAreKnown) {
    // The names the scenes pass as texts.
    const std::pair<const char*, Ease> cases[] = {
        {"linear", Ease::Linear},           {"spring", Ease::Spring},
        {"easeOutBack", Ease::OutBack},     {"easeInBack", Ease::InBack},
        {"easeInBounce", Ease::InBounce},   {"easeOutBounce", Ease::OutBounce},
        {"easeOutElastic", Ease::OutElastic}, {"easeInElastic", Ease::InElastic},
        {"EASEOUTBACK", Ease::OutBack},     {"easeoutelastic", Ease::OutElastic},
    };
    for (const auto& [name, expected] : cases) {
        // A new capture for each name, so a warning is charged to the name that raised it.
        LogCapture log;
        EXPECT_EQ(EaseFromName(name), expected) << name;
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0) << name;
    }
}

TEST(EaseTest, UnknownNameIsLinearWithAWarning) {
    Log::SetStderr(false);
    // The bare prefix "ease" is included because dropping it leaves no curve name to look up.
    for (const char* name : {"easeOutWobble", "", "ease"}) {
        LogCapture log;
        EXPECT_EQ(EaseFromName(name), Ease::Linear);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("unknown ease type \"") + name + "\"; using linear"));
    }
    // The switch is static and outlives the test, so it is turned back on for the tests that
    // follow.
    Log::SetStderr(true);
}

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndClampsOutside) {
    for (Ease e : AllEases()) {
        EXPECT_NEAR(EvaluateEase(e, 0), 0, 1e-5) << EaseName(e);
        EXPECT_NEAR(EvaluateEase(e, 1), 1, 1e-5) << EaseName(e);
        // Exact equality holds here because a clamped time evaluates the curve at the very same
        // input; the ends above get a tolerance for rounding in the formulas.
        EXPECT_EQ(EvaluateEase(e, -0.5f), EvaluateEase(e, 0)) << EaseName(e);
        EXPECT_EQ(EvaluateEase(e, 2), EvaluateEase(e, 1)) << EaseName(e);
    }
}

TEST(EaseTest, MidValuesHaveTheCurvesCharacter) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // In and Out pairs mirror each other as in(t) = 1 - out(1 - t). For Back at 0.5 that is 1 -
    // 1.0876975 = -0.0876975, and for Bounce 1 - 0.765625 = 0.234375, so a changed curve needs
    // both of its rows updated.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InBack, 0.5f, -0.0876975f},   // pulls back before leaving
        {Ease::OutBack, 0.5f, 1.0876975f},   // overshoots before settling
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.15f, 1.3535534f},  // the first swing's crest: 1 + 2^-1.5
        {Ease::InElastic, 0.85f, -0.3535534f},  // its mirror below the start
    };
    for (const Case& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4) << EaseName(c.ease);
    EXPECT_GT(EvaluateEase(Ease::Spring, 0.5f), 1.0f);       // springs past the end
}
