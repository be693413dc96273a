// The analytics stand-in: JSON lines in order with their parameters in order, the dependency
// check on a worker thread, its configured outcome, the headless wait, the collection switch
// and an unwritable data folder.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AppSettings.h"
#include "platform/storage/DataFolder.h"
#include "support/FreshProcess.h"

using namespace eng;

namespace {

// Logs events through the analytics service into a temporary data folder and reads the JSON lines
// back from disk, next to the records the service keeps in memory. The dependency check is started
// with a callback that runs on another thread, so tests wait for it, or step a headless engine,
// before they read what it wrote. The engine sits behind a pointer so that a test can replace it
// as a second run would, and so that it can be destroyed before its folder is deleted.
class AnalyticsServiceTest : public testsupport::FreshProcess {
protected:
    void SetUp() override {
        FreshProcess::SetUp();
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/analytics-test-XXXXXX";
        dir = mkdtemp(tmpl);
        DataFolder::SetPath(dir);
    }
    void TearDown() override {
        // The engine goes first, while the data folder its services write to still exists.
        engine.reset();
        FreshProcess::TearDown();
        std::filesystem::remove_all(dir);
    }
    // Reads the file while the service is still alive, so it sees only what has already reached
    // the disk. A missing file gives an empty list, and a malformed line throws. The ordered JSON
    // type keeps the keys as written; the plain one would sort them.
    std::vector<nlohmann::ordered_json> Lines() {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(dir + "/analytics.jsonl");
        for (std::string l; std::getline(in, l);) out.push_back(nlohmann::ordered_json::parse(l));
        return out;
    }

    std::string dir;
    // Built before SetUp sets the data folder, so the service is asked for only in the test
    // bodies.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(AnalyticsServiceTest, EachEventIsOneLineWithItsParametersInOrder) {
    AnalyticsService& a = engine->Service<AnalyticsService>();
    a.LogEvent("doodle_0_start", "doodle_0_start", "doodlestart");
    // The keys are deliberately not alphabetical, to expose any sorting, and the value needs both
    // UTF-8 and quote escaping to survive.
    a.LogEvent("ad_impression", {{"z", "1"}, {"a", "2"}, {"m", "caf\xc3\xa9 \"q\""}});
    a.SetUserProperty("tier", "gold");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].dump(), R"({"event":"doodle_0_start","params":{"doodle_0_start":"doodlestart"}})");
    EXPECT_EQ(lines[1]["event"], "ad_impression");
    std::vector<std::string> keys;
    for (auto it = lines[1]["params"].begin(); it != lines[1]["params"].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(lines[1]["params"]["m"], "caf\xc3\xa9 \"q\"");
    EXPECT_EQ(lines[2].dump(), R"({"user_property":"tier","value":"gold"})");
    // The user property counts as a record like the two events.
    EXPECT_EQ(a.records().size(), 3u);

    // A later run appends.
    engine = std::make_unique<Engine>();
    // The first engine is gone, and the reference a with it, so the service is fetched anew. Four
    // lines prove that the file was not truncated.
    engine->Service<AnalyticsService>().LogEvent("e", "p", "v");
    EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(AnalyticsServiceTest, DependencyCheckCompletesOnAWorkerWithTheConfiguredStatus) {
    struct Case {
        DependencyStatus status;
        const char* name;
    };
    for (Case c : {Case{DependencyStatus::Available, "Available"},
                   Case{DependencyStatus::UnavailableMissing, "UnavailableMissing"}}) {
        AnalyticsService& a = engine->Service<AnalyticsService>();
        a.SetDependencyStatus(c.status);
        std::atomic<bool> called{false};
        std::thread::id worker;
        // Starts as a status that neither case uses, so a callback that did not run cannot pass.
        DependencyStatus got = DependencyStatus::UnavailableOther;
        a.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
            worker = std::this_thread::get_id();
            got = s;
            called = true;
        });
        // The callback writes to locals of this loop by reference, so it has to finish before they
        // are read or go out of scope.
        a.WaitForCheck();
        EXPECT_TRUE(called);
        EXPECT_NE(worker, std::this_thread::get_id());
        EXPECT_EQ(got, c.status);
        EXPECT_STREQ(AnalyticsService::StatusName(got), c.name);
        EXPECT_FALSE(a.checkRunning());
    }
}

TEST_F(AnalyticsServiceTest, HeadlessRunsSeeTheCheckCompleteByTheNextFrame) {
    AppSettings::Get().headless = true;
    AnalyticsService& a = engine->Service<AnalyticsService>();
    // Three times as long as the single frame below. The check can only be done after that frame
    // because a headless step waits for it.
    a.SetCheckDuration(0.05);
    std::atomic<bool> done{false};
    a.CheckAndFixDependenciesAsync([&](DependencyStatus) { done = true; });
    engine->Step(1.0 / 60);
    EXPECT_TRUE(done);
}

TEST_F(AnalyticsServiceTest, CollectionOffDropsEvents) {
    AnalyticsService& a = engine->Service<AnalyticsService>();
    EXPECT_TRUE(a.collectionEnabled());
    a.SetAnalyticsCollectionEnabled(false);
    // Not held back for later: switching collection on again does not bring it into the file.
    a.LogEvent("dropped", "p", "v");
    a.SetAnalyticsCollectionEnabled(true);
    a.LogEvent("kept", "p", "v");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "kept");
}

TEST_F(AnalyticsServiceTest, UnwritableDataFolderLogsOneErrorAndKeepsEventsInMemory) {
    std::string file = dir + "/not-a-folder";
    // A regular file in place of the folder makes opening fail whatever the user's permissions,
    // even for root.
    std::ofstream(file) << "x";
    DataFolder::SetPath(file);
    LogCapture log;
    AnalyticsService& a = engine->Service<AnalyticsService>();
    a.LogEvent("a", "p", "v");
    a.LogEvent("b", "p", "v");
    EXPECT_EQ(a.records().size(), 2u);
    int analyticsErrors = 0;
    for (const LogLine& l : log.Lines())
        if (l.level == LogLevel::Error && l.text.find("Analytics: cannot open") == 0) ++analyticsErrors;
    // Two events were logged but the failure is reported once.
    EXPECT_EQ(analyticsErrors, 1);
}

}  // namespace
