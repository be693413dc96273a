// The player walk run through the real executable, headless: several seeds in each of a
// table of set-ups (ads that fill, do not fill or fail to show, no internet, a remote ad
// configuration, a fresh start and late saves made by --make-save, a phone-sized screen
// where every label must fit). A walk that fails is shortened by delta debugging over its
// recorded actions (each trial replays a subset from the same start and seed and must fail
// the same way), and the test reports the seed, the set-up and the shortest action list,
// with the command that replays it.
//
// HO_WALK_STEPS (actions per walk) and HO_WALK_SEEDS (walks per set-up) make a longer run;
// the defaults keep the whole folder to about a minute in the release build.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/storage/PlayerPrefs.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitised = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitised = true;
#else
constexpr bool kSanitised = false;
#endif
#else
constexpr bool kSanitised = false;
#endif

constexpr int kWalkFailed = 3;          // the executable's exit code for a failed walk
constexpr int kShrinkRuns = 80;         // replays the shortening may take
constexpr double kShrinkSeconds = 150;  // and the time

int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    if (!value || !*value) return fallback;
    const int n = std::atoi(value);
    return n > 0 ? n : fallback;
}

int Steps() { return FromEnvironment("HO_WALK_STEPS", kSanitised ? 120 : 1500); }
int Seeds() { return FromEnvironment("HO_WALK_SEEDS", kSanitised ? 1 : 2); }

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int RunGame(const std::string& args, const fs::path& output) {
    const std::string cmd = std::string(HO_EXECUTABLE) + " " + args + " >" + output.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The walk's failure line in a log ("" when there is none).
std::string Failure(const std::string& log) {
    const std::string mark = "ERROR: Walk: FAILED";
    const size_t at = log.find(mark);
    if (at == std::string::npos) return "";
    return log.substr(at, log.find('\n', at) - at);
}

// What kind of failure a line reports: its reason without numbers or the record fingerprint,
// first problem only, so a shortened walk that fails the same way in another level counts.
std::string Kind(const std::string& failure) {
    size_t at = failure.find("): ");
    std::string reason = at == std::string::npos ? failure : failure.substr(at + 3);
    reason = reason.substr(0, reason.find(';'));
    reason = reason.substr(0, reason.find('('));
    std::string out;
    for (char c : reason)
        if (!std::isdigit(static_cast<unsigned char>(c))) out += c;
    return out;
}

struct Setup {
    const char* name;
    const char* save;  // --make-save kind, or "" for a fresh start
    const char* args;  // {dir} is the set-up's folder
    int share = 1;     // the walk takes Steps() / share actions (big screens draw slowly)
};

const Setup kSetups[] = {
    {"FreshWithAdsThatFill", "", "--ads fill --size 90x160 --walk-no-labels"},
    {"FreshOfflineWithoutFill", "", "--ads nofill --offline --size 90x160 --walk-no-labels"},
    {"FreshWithFailingAdsAndARemoteConfiguration", "", "--ads fail --remote-config {dir}/remote.json --size 90x160 --walk-no-labels"},
    {"AllBasicDone", "all-basic-done", "--ads fill --remote-config {dir}/remote.json --size 90x160 --walk-no-labels"},
    {"HalfTheStars", "half-stars", "--ads nofill --size 90x160 --walk-no-labels"},
    {"OutOfLives", "out-of-lives", "--ads fail --offline --size 90x160 --walk-no-labels"},
    {"PhoneScreenLabels", "", "--ads fill --size 540x960", 4},
    {"TallPhoneScreenLabels", "half-stars", "--ads nofill --size 1170x2532", 12},
};

void PrintTo(const Setup& setup, std::ostream* out) { *out << setup.name; }

// The set-up's place in the table, for seeds that differ between set-ups.
unsigned Index(const Setup& setup) {
    for (unsigned i = 0; i < std::size(kSetups); ++i)
        if (std::string(kSetups[i].name) == setup.name) return i;
    return 0;
}

class PlayerWalk : public ::testing::TestWithParam<Setup> {
protected:
    void SetUp() override {
        dir_ = folder_.path();
        std::ofstream(dir_ / "remote.json") << "{\"BannerShow\": 1, \"AdBreak\": 300, \"useNoInternetPopup\": 1}\n";
        args_ = GetParam().args;
        for (size_t at; (at = args_.find("{dir}")) != std::string::npos;) args_.replace(at, 5, dir_.string());
        // The start every walk and every replay begins from.
        if (*GetParam().save) {
            ASSERT_EQ(RunGame("--headless --make-save " + std::string(GetParam().save) + " --data-dir " +
                              (dir_ / "start").string(),
                          dir_ / "make-save.txt"),
                      0)
                << Read(dir_ / "make-save.txt");
        } else {
            fs::create_directories(dir_ / "start");
        }
    }
    // One walk from the start; returns its failure line ("" when every check held).
    std::string Walk(unsigned seed, const std::string& walkArgs, const std::string& tag) {
        const fs::path data = dir_ / ("data-" + tag);
        fs::remove_all(data);
        fs::copy(dir_ / "start", data, fs::copy_options::recursive);
        const fs::path log = dir_ / ("log-" + tag + ".txt");
        fs::remove(log);  // the log file is appended to
        const std::string command = "--headless --seed " + std::to_string(seed) + " --walk " + std::to_string(seed) +
                                    walkArgs + " " + args_ + " --data-dir " + data.string() + " --log " + log.string();
        const int code = RunGame(command, dir_ / ("out-" + tag + ".txt"));
        const std::string text = Read(log);
        const std::string failure = Failure(text);
        if (code != 0 && code != kWalkFailed)
            return "ERROR: Walk: FAILED (the run ended with code " + std::to_string(code) + "): " +
                   Read(dir_ / ("out-" + tag + ".txt")).substr(0, 4000);
        if (code == kWalkFailed && failure.empty()) return "ERROR: Walk: FAILED (exit code 3 without a failure line)";
        if (code == 0 && !failure.empty()) return "ERROR: Walk: FAILED (exit code 0 after a failure line)";
        if (text.find("Sanitizer") != std::string::npos || text.find("runtime error:") != std::string::npos)
            return "ERROR: Walk: FAILED (a sanitizer report)";
        return failure;
    }

    bool Replays(unsigned seed, const std::vector<std::string>& actions, const std::string& kind) {
        const fs::path file = dir_ / "trial.txt";
        {
            std::ofstream out(file, std::ios::trunc);
            for (const std::string& a : actions) out << a << "\n";
        }
        return Kind(Walk(seed, " --walk-replay " + file.string(), "trial")) == kind;
    }

    // Delta debugging: drop ever smaller chunks of the list while the replay still fails
    // the same way.
    std::vector<std::string> Shorten(unsigned seed, std::vector<std::string> actions, const std::string& kind) {
        const auto started = std::chrono::steady_clock::now();
        int runs = 0;
        auto budgetLeft = [&] {
            const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            return runs < kShrinkRuns && spent < kShrinkSeconds;
        };
        size_t chunks = 2;
        while (actions.size() >= 2 && budgetLeft()) {
            const size_t size = (actions.size() + chunks - 1) / chunks;
            bool reduced = false;
            for (size_t start = 0; start < actions.size() && budgetLeft(); start += size) {
                std::vector<std::string> rest(actions.begin(), actions.begin() + static_cast<long>(start));
                rest.insert(rest.end(), actions.begin() + static_cast<long>(std::min(actions.size(), start + size)),
                            actions.end());
                ++runs;
                if (Replays(seed, rest, kind)) {
                    actions = std::move(rest);
                    chunks = std::max<size_t>(chunks - 1, 2);
                    reduced = true;
                    break;
                }
            }
            if (!reduced) {
                if (chunks >= actions.size()) break;
                chunks = std::min(actions.size(), chunks * 2);
            }
        }
        return actions;
    }

    testsupport::TempFolder folder_{testsupport::TempFolder::Keep::AfterAFailure};
    fs::path dir_;
    std::string args_;
};

TEST_P(PlayerWalk, EveryCheckHoldsAfterEveryAction) {
    for (int i = 0; i < Seeds(); ++i) {
        const unsigned seed = 1000u * static_cast<unsigned>(i + 1) + Index(GetParam());
        const fs::path actionsFile = dir_ / ("actions-" + std::to_string(seed) + ".txt");
        const std::string failure =
            Walk(seed, ":" + std::to_string(std::max(1, Steps() / GetParam().share)) + " --walk-actions " + actionsFile.string(), std::to_string(seed));
        if (failure.empty()) continue;
        std::vector<std::string> actions;
        {
            std::ifstream in(actionsFile);
            for (std::string line; std::getline(in, line);)
                if (!line.empty()) actions.push_back(line);
        }
        const std::vector<std::string> shortest = Shorten(seed, actions, Kind(failure));
        const fs::path kept = dir_ / ("shortest-" + std::to_string(seed) + ".txt");
        std::ostringstream list;
        {
            std::ofstream out(kept);
            for (const std::string& a : shortest) {
                out << a << "\n";
                list << "  " << a << "\n";
            }
        }
        ADD_FAILURE() << "walk with seed " << seed << " in " << GetParam().name << ": " << failure << "\n"
                      << "shortest action list that still fails (" << shortest.size() << " of " << actions.size()
                      << "):\n"
                      << list.str() << "replay: " << HO_EXECUTABLE << " --headless --seed " << seed << " --walk "
                      << seed << " --walk-replay " << kept.string() << " " << args_ << " --data-dir <a copy of "
                      << (dir_ / "start").string() << ">";
    }
}

INSTANTIATE_TEST_SUITE_P(Setups, PlayerWalk, ::testing::ValuesIn(kSetups),
                         [](const ::testing::TestParamInfo<Setup>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The shortening rests on this: the same seed with the actions a walk took, played back,
// is the same run (every action finds its target again, and the stored progress ends alike).
TEST(PlayerWalkReplay, TheActionsTakenPlayBackToTheSameRun) {
    const testsupport::TempFolder folder(testsupport::TempFolder::Keep::AfterAFailure);
    const fs::path dir = folder.path();
    const std::string common = "--headless --seed 11 --size 90x160 --walk-no-labels --ads fill";
    ASSERT_EQ(RunGame(common + " --walk 11:300 --walk-actions " + (dir / "actions.txt").string() + " --data-dir " +
                          (dir / "first").string() + " --log " + (dir / "first.txt").string(),
                      dir / "out1.txt"),
              0)
        << Read(dir / "first.txt").substr(0, 4000);
    ASSERT_EQ(RunGame(common + " --walk 11 --walk-replay " + (dir / "actions.txt").string() + " --walk-actions " +
                          (dir / "replayed.txt").string() + " --data-dir " + (dir / "second").string() + " --log " +
                          (dir / "second.txt").string(),
                      dir / "out2.txt"),
              0);
    EXPECT_EQ(Read(dir / "replayed.txt"), Read(dir / "actions.txt")) << "an action found nothing to act on";
    auto stored = [](const fs::path& data) {
        eng::PlayerPrefs::Open(data.string());
        std::string text = eng::PlayerPrefs::GetString("Json");
        eng::PlayerPrefs::Close();
        return text;
    };
    const std::string first = stored(dir / "first");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(stored(dir / "second"), first);
}

}  // namespace
