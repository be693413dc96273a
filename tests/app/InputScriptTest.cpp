// InputScript parsing: every action's shape, ordering, and errors that name the line.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/headless/InputScript.h"

namespace {

using Kind = eng::ScriptAction::Kind;

// Parses script text with eng::InputScript and compares the actions, or the exact error message,
// with what the grammar promises. A line is a time, an action word and that action's arguments;
// blank lines and lines starting with # give no action but still count as lines. A good parse
// leaves the actions ordered by time, and a failed one returns false, fills in the error and
// leaves no actions at all. The accepted shapes are checked from one long script, the refused ones
// from a table of parameters.
TEST(InputScript, ParsesEveryActionInTimeOrder) {
    const std::string text =
        "# warm-up\n"
        "\n"
        "2.5 quit\n"
        "0 down 10 20\r\n"
        "0.25 move 11.5 -3\n"
        "0.5 up 12 21\n"
        "1 tap 100 200\n"
        "1 tap-world -2.5 3\n"
        "   1.5   click   Play Button  \n"
        "2 screenshot out/frame 1.png\n"
        "2.25 pause\n"
        "2.4 resume\n"
        "2.45 wheel 270 480 -1.5\n";
    eng::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, error)) << error;
    const auto& a = script.actions();
    ASSERT_EQ(a.size(), 11u);
    struct Want { double time; Kind kind; float x, y; const char* text; int line; };
    const Want want[] = {
        {0, Kind::Down, 10, 20, "", 4},          {0.25, Kind::Move, 11.5f, -3, "", 5},
        {0.5, Kind::Up, 12, 21, "", 6},          {1, Kind::Tap, 100, 200, "", 7},
        {1, Kind::TapWorld, -2.5f, 3, "", 8},    {1.5, Kind::Click, 0, 0, "Play Button", 9},
        {2, Kind::Screenshot, 0, 0, "out/frame 1.png", 10}, {2.25, Kind::Pause, 0, 0, "", 11},
        {2.4, Kind::Resume, 0, 0, "", 12},       {2.45, Kind::Wheel, 270, 480, "", 13},
        {2.5, Kind::Quit, 0, 0, "", 3},
    };
    for (size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(a[i].time, want[i].time);
        EXPECT_EQ(a[i].kind, want[i].kind);
        EXPECT_FLOAT_EQ(a[i].x, want[i].x);
        EXPECT_FLOAT_EQ(a[i].y, want[i].y);
        EXPECT_EQ(a[i].text, want[i].text);
        EXPECT_EQ(a[i].line, want[i].line);
    }
    // Index 9 is the wheel action once sorted; its third number goes to steps, not to x or y.
    EXPECT_FLOAT_EQ(a[9].steps, -1.5f);
}

TEST(InputScript, PressesMovesAndReleasesNameTheirFinger) {
    eng::InputScript script;
    std::string error;
    // Leaving out finger means finger 0, and extra spaces around the number are allowed. Actions
    // at equal times keep their order, so finger 1 comes before finger 0 at time 0.
    ASSERT_TRUE(script.Parse("0 down 10 20 finger 1\n0 down 30 40\n0.1 move 11 21 finger 1\n"
                             "0.2 up 11 21  finger   9 \n0.2 up 30 40 finger 0\n",
                             error))
        << error;
    const auto& a = script.actions();
    ASSERT_EQ(a.size(), 5u);
    const int fingers[] = {1, 0, 1, 9, 0};
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].finger, fingers[i]) << i;
    EXPECT_FLOAT_EQ(a[3].x, 11);
}

TEST(InputScript, EmptyTextIsAnEmptyScript) {
    eng::InputScript script;
    std::string error;
    EXPECT_TRUE(script.Parse("", error));
    EXPECT_TRUE(script.Parse("\n\n# nothing\n", error));
    EXPECT_TRUE(script.actions().empty());
}

struct BadCase {
    // A std::string rather than a C string, because one case holds a NUL in the middle.
    std::string text;
    std::string error;  // the exact message
};

class InputScriptErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(InputScriptErrors, NameTheLineAndTheReason) {
    eng::InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_TRUE(script.actions().empty());
}

// Numbers must be finite and used up to their last character, so nan, 1e999 and 1.5s are refused.
// Action words are case-sensitive, and finger is accepted after down, move and up but not after
// tap. The NUL case passes its length, 11, because a C string would end after the A. The line with
// 5000 letters is 5008 characters long, over the limit of 4096. Control characters appear as ? in
// the message, one for each.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrors,
    ::testing::Values(
        BadCase{"0 tap 1 1\nsoon tap 1 1\n", "line 2: 'soon' is not a time in seconds"},
        BadCase{"-1 tap 1 1", "line 1: time -1 is negative"},
        BadCase{"1 wheel 1 1", "line 1: wheel needs X, Y and STEPS"},
        BadCase{"1 wheel 1 1 up", "line 1: STEPS 'up' is not a number"},
        BadCase{"1 wheel 1 1 2 3", "line 1: unexpected '3' after wheel X Y"},
        BadCase{"nan tap 1 1", "line 1: 'nan' is not a time in seconds"},
        BadCase{"1e999 quit", "line 1: '1e999' is not a time in seconds"},
        BadCase{"1.5s tap 1 1", "line 1: '1.5s' is not a time in seconds"},
        BadCase{"\n\n0.5", "line 3: missing action after the time"},
        BadCase{"0 jump 1 2", "line 1: unknown action 'jump'"},
        BadCase{"0 TAP 1 2", "line 1: unknown action 'TAP'"},
        BadCase{"0 tap 5", "line 1: tap needs X and Y"},
        BadCase{"0 down x 5", "line 1: X 'x' is not a number"},
        BadCase{"0 move 5 inf", "line 1: Y 'inf' is not a number"},
        BadCase{"0 up 1 2 3", "line 1: unexpected '3' after up X Y"},
        BadCase{"0 down 1 2 finger", "line 1: finger needs a whole number from 0 to 9"},
        BadCase{"0 down 1 2 finger 10", "line 1: finger needs a whole number from 0 to 9, not '10'"},
        BadCase{"0 move 1 2 finger 1.5", "line 1: finger needs a whole number from 0 to 9, not '1.5'"},
        BadCase{"0 up 1 2 finger -1", "line 1: finger needs a whole number from 0 to 9, not '-1'"},
        BadCase{"0 up 1 2 finger 1 2", "line 1: unexpected '2' after up X Y finger N"},
        BadCase{"0 tap 1 2 finger 1", "line 1: unexpected 'finger' after tap X Y"},
        BadCase{"0 quit now", "line 1: unexpected 'now' after quit"},
        BadCase{"0 pause 5", "line 1: unexpected '5' after pause"},
        BadCase{"0 click   ", "line 1: click needs an object name"},
        BadCase{"0 screenshot", "line 1: screenshot needs a file"},
        BadCase{std::string("0 click A\0B", 11), "line 1: contains a NUL character"},
        BadCase{"0 click " + std::string(5000, 'a'), "line 1: longer than 4096 characters"},
        BadCase{"0 \x01\x02jump 1 2", "line 1: unknown action '??jump'"}));

TEST(InputScript, LoadNamesTheFile) {
    eng::InputScript script;
    std::string error;
    EXPECT_FALSE(script.Load("/nonexistent/dir/script.txt", error));
    // The message ends with the system's own text for a missing file.
    EXPECT_EQ(error, "cannot read script /nonexistent/dir/script.txt: No such file or directory");
    EXPECT_TRUE(script.Parse("0 tap 1", error, "s.txt") == false);
    EXPECT_EQ(error, "s.txt: line 1: tap needs X and Y");
}

TEST(InputScript, AFailedParseLeavesNoActionsOfAnEarlierScript) {
    eng::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("0 quit", error));
    ASSERT_EQ(script.actions().size(), 1u);
    // The first line of this script is valid, so its quit must be thrown away too, not just the
    // action of the earlier script.
    EXPECT_FALSE(script.Parse("0 quit\n1 fly", error));
    EXPECT_TRUE(script.actions().empty());
}

}  // namespace
