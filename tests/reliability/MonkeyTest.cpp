// MonkeyTest: 100,000 random pointer events played into the real executable through its
// --script, a quarter of them starting in each scene of the game (the taps soon lead on to the
// other scenes and the loading screen between them). Taps, drags, fingers lifted that were
// never put down, moves with no finger and presses off the screen, packed a few to a frame.
// Under the sanitizer build the same runs check every access. The runs must end cleanly, with
// no sanitizer report and no error line in the log, and leave a whole stored record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "reliability/GameProcess.h"
#include "support/TempFolder.h"

namespace reliability {
namespace {

constexpr int kWidth = 68;    // an eighth of the phone size: the same layout, few pixels to fill
constexpr int kHeight = 120;
constexpr double kSlot = 1.0 / 240;  // seconds between events: four to a frame at the fixed step

// A script of exactly `events` pointer events and a final quit.
std::string MonkeyScript(std::mt19937& random, int events) {
    std::ostringstream out;
    std::uniform_real_distribution<float> x(0, kWidth), y(0, kHeight), unit(0, 1);
    std::uniform_int_distribution<int> holdSlots(1, 12), dragMoves(2, 12);
    double t = 0;
    int written = 0;
    auto line = [&](const char* action, float px, float py) {
        if (written >= events) return;
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.5f %s %.1f %.1f\n", t, action, px, py);
        out << buf;
        ++written;
        t += kSlot;
    };
    while (written < events) {
        const float pick = unit(random);
        float px = x(random), py = y(random);
        if (pick < 0.5f) {  // a tap, held for a few slots
            line("down", px, py);
            t += kSlot * holdSlots(random);
            line("up", px, py);
        } else if (pick < 0.85f) {  // a drag
            const float dx = (unit(random) - 0.5f) * kWidth, dy = (unit(random) - 0.5f) * kHeight;
            const int moves = dragMoves(random);
            line("down", px, py);
            for (int i = 1; i <= moves; ++i) line("move", px + dx * i / moves, py + dy * i / moves);
            line("up", px + dx, py + dy);
        } else if (pick < 0.95f) {  // stray events: a lift or a move with no finger down
            line(unit(random) < 0.5f ? "up" : "move", px, py);
        } else {  // a press off the screen, released on it
            line("down", unit(random) < 0.5f ? -20.0f : kWidth + 20.0f, py);
            line("up", px, py);
        }
    }
    out << t + 0.5 << " quit\n";
    return out.str();
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

class Monkey : public ::testing::TestWithParam<int> {};

TEST_P(Monkey, TwentyFiveThousandRandomEventsFromThisScene) {
    const int scene = GetParam();
    const testsupport::TempFolder folder(testsupport::TempFolder::Keep::AfterAFailure);
    const fs::path dir = folder.path();
    std::random_device seedSource;
    const unsigned seed = seedSource();
    SCOPED_TRACE("script from seed " + std::to_string(seed));
    std::mt19937 random(seed);
    {
        std::ofstream(dir / "script.txt") << MonkeyScript(random, 25000);
    }

    const fs::path log = dir / "log.txt";
    RunEnd end = RunToEnd(Args("--headless --offline --size " + std::to_string(kWidth) + "x" +
                               std::to_string(kHeight) + " --scene " + std::to_string(scene) + " --seed " +
                               std::to_string(seed) + " --script " + (dir / "script.txt").string() +
                               " --data-dir " + (dir / "data").string() + " --log " + log.string()),
                          dir / "run");
    ASSERT_TRUE(end.exited) << "ended by signal " << end.signal << "\n" << end.output.substr(0, 20000);
    EXPECT_EQ(end.code, 0) << end.output.substr(0, 20000);
    EXPECT_FALSE(Contains(end.output, "Sanitizer") || Contains(end.output, "runtime error:"))
        << end.output.substr(0, 20000);
    const std::string text = ReadText(log);
    for (const std::string& line : ErrorLines(text)) ADD_FAILURE() << "unexpected: " << line;
    // Whatever the taps did, the progress they left is a whole record.
    std::optional<std::string> record = StoredRecord(dir / "data");
    ASSERT_TRUE(record);
    RecordCheck check = CheckRecord(*record);
    EXPECT_TRUE(check.complete && check.hashMatches) << check.problem;
}

INSTANTIATE_TEST_SUITE_P(Scenes, Monkey, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace reliability
