// The remote configuration stand-in: a file source answers on the main loop after its delay,
// typed reads and their leniency, sources that never answer (none, unreadable, not JSON, not
// an object) with their warnings, and the http transport against a local server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AppSettings.h"
#include "platform/services/RemoteConfigService.h"
#include "support/LocalHttpServer.h"
#include "support/FreshProcess.h"

using namespace eng;
using testsupport::HttpAnswer;
using testsupport::LocalHttpServer;

namespace {

// Points the remote config service at a temporary file or a local http server, fetches, and steps
// an engine until the completion event arrives or a time limit passes. Values are then read back
// through the typed getters, and captured log lines explain the fetches that get no answer. Each
// test makes its own engine, so nothing fetched in one is seen by another. Simulated time decides
// when an answer is due, while an http transfer also needs real time, which the waiting helper
// grants between frames.
constexpr double kFrame = 1.0 / 60.0;

class RemoteConfigServiceTest : public testsupport::FreshProcess {
protected:
    void SetUp() override {
        FreshProcess::SetUp();
        char tmpl[] = "/tmp/remote-config-test-XXXXXX";
        // mkdtemp fills in the name in place, hence the writable array above; the result is copied
        // into the string.
        dir = mkdtemp(tmpl);
    }
    void TearDown() override {
        FreshProcess::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::string path = dir + "/" + name;
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is handed out.
        std::ofstream(path) << text;
        return path;
    }
    // The small slack absorbs the rounding of summed 1/60 steps, which could otherwise add a
    // frame.
    void StepFor(Engine& e, double seconds) {
        double end = e.time().realtime + seconds;
        while (e.time().realtime + 1e-9 < end) e.Step(kFrame);
    }
    // Fetches from source with the given delay; the real time of the answer, or -1 within limit.
    double FetchAndWait(Engine& e, const std::string& source, double delay, double limit = 3.0) {
        RemoteConfigService& rc = e.Service<RemoteConfigService>();
        rc.SetSource(source);
        rc.SetDelay(delay);
        double answeredAt = -1;
        rc.FetchCompleted.Add(this, [&](const RemoteConfigResponse&) { answeredAt = e.time().realtime; });
        double start = e.time().realtime;
        rc.FetchConfigs({}, {});
        // Still -1 at this point unless the event was raised within FetchConfigs, because the
        // clock does not go below zero.
        EXPECT_LT(answeredAt, 0) << "answered inside the call";
        // Frames take no wall time here; give the http worker some between them.
        while (answeredAt < 0 && e.time().realtime < start + limit) {
            e.Step(kFrame);
            // A limit of 3 s is about 180 frames, which gives the worker at least 180 ms of real
            // time before the wait is given up.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The handler refers to locals of this function, so it must be gone before they are, above
        // all when the wait ran out and an answer could still come.
        rc.FetchCompleted.Remove(this);
        return answeredAt < 0 ? -1 : answeredAt - start;
    }

    std::string dir;
};

TEST_F(RemoteConfigServiceTest, FileSourceAnswersAfterTheDelayWithTheValues) {
    Engine e;
    std::string path = Write("ads.json", R"({"BannerShow": false, "AdBreak": 300, "HideAllAds": true})");
    double after = FetchAndWait(e, path, 0.5);
    EXPECT_GE(after, 0.5 - 1e-9);
    // With frames of 1/60 s the answer may fall up to two frames late, so it has to arrive before
    // about 0.533 s.
    EXPECT_LT(after, 0.5 + 2 * kFrame);
    RemoteConfigService& rc = e.Service<RemoteConfigService>();
    EXPECT_FALSE(rc.GetBool("BannerShow", true));
    EXPECT_TRUE(rc.GetBool("HideAllAds", false));
    EXPECT_EQ(rc.GetInt("AdBreak", 0), 300);
    // A key that is not in the document gives the caller's default.
    EXPECT_EQ(rc.GetInt("Absent", 7), 7);
    EXPECT_FALSE(rc.fetchPending());
}

TEST_F(RemoteConfigServiceTest, SourceAndDelayComeFromTheSettings) {
    // The settings are filled in before the engine exists, so the service finds them when it is
    // created.
    AppSettings::Get().remoteConfig = "/some/where.json";
    AppSettings::Get().remoteConfigDelay = 2.5;
    Engine e;
    EXPECT_EQ(e.Service<RemoteConfigService>().source(), "/some/where.json");
    EXPECT_DOUBLE_EQ(e.Service<RemoteConfigService>().delay(), 2.5);
}

TEST_F(RemoteConfigServiceTest, TypedReadsAcceptCommonSpellingsAndWarnOnOthers) {
    Engine e;
    RemoteConfigService& rc = e.Service<RemoteConfigService>();
    // Puts the values in place directly, without a fetch or any frames.
    ASSERT_TRUE(rc.ApplyDocument(R"({"b1": true, "b2": 1, "b3": "TRUE", "b4": "0", "bx": "maybe", "bo": [1],
        "i1": 300, "i2": "120", "i3": 2.5, "i4": 1e12, "i5": "x", "i6": false, "s": "text"})",
                                 "test"));
    struct BoolCase {
        const char* key;
        bool expected;
        bool warns;
    };
    // Numbers and strings are accepted, in any letter case as "TRUE" shows. For "bx" and "bo" the
    // expected false is the default passed in, so it is the warning that tells a rejected value
    // from a real false such as "b4".
    for (BoolCase c : {BoolCase{"b1", true, false}, BoolCase{"b2", true, false}, BoolCase{"b3", true, false},
                       BoolCase{"b4", false, false}, BoolCase{"bx", false, true}, BoolCase{"bo", false, true}}) {
        // A new capture per case, so the count covers this one read.
        LogCapture log;
        EXPECT_EQ(rc.GetBool(c.key, false), c.expected) << c.key;
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), c.warns ? 1 : 0) << c.key;
    }
    struct IntCase {
        const char* key;
        int expected;
        bool warns;
    };
    // The default of -1 marks the rejected values: 2.5 is not whole, 1e12 is beyond the int range
    // and "x" is no number. A false boolean reads as 0 without a warning.
    for (IntCase c : {IntCase{"i1", 300, false}, IntCase{"i2", 120, false}, IntCase{"i3", -1, true},
                      IntCase{"i4", -1, true}, IntCase{"i5", -1, true}, IntCase{"i6", 0, false}}) {
        LogCapture log;
        EXPECT_EQ(rc.GetInt(c.key, -1), c.expected) << c.key;
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), c.warns ? 1 : 0) << c.key;
    }
    LogCapture log;
    EXPECT_TRUE(log.Lines().empty());
    rc.GetInt("i5", -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Remote config: i5 is not a whole number in the int range; using -1"));
    EXPECT_EQ(rc.GetString("s"), "text");
}

TEST_F(RemoteConfigServiceTest, SourcesThatNeverAnswerSayWhy) {
    struct Case {
        const char* name;
        std::string source;     // empty = none set
        std::string warning;    // expected warning, empty = none
        const char* info;       // expected information line, or null
    };
    std::string missing = dir + "/missing.json";
    // Cut off in the middle of a value, so it cannot be parsed.
    std::string notJson = Write("bad.json", "{\"BannerShow\": tru");
    // Valid JSON of the wrong shape: settings have to be an object, and this case has its own
    // warning.
    std::string array = Write("array.json", "[1, 2]");
    std::vector<Case> cases = {
        {"no source", "", "", "Remote config: no source is set; the fetch will not answer"},
        {"missing file", missing, "Remote config: cannot read " + missing + ": No such file or directory; the fetch will not answer", nullptr},
        {"not JSON", notJson, "Remote config: " + notJson + " is not JSON; the fetch will not answer", nullptr},
        {"not an object", array,
         "Remote config: " + array + " holds JSON array instead of an object of settings; the fetch will not answer",
         nullptr},
    };
    for (const Case& c : cases) {
        Engine e;
        LogCapture log;
        // Gives the service a value to lose. A failed fetch must leave it in place, which the last
        // check of the loop confirms.
        e.Service<RemoteConfigService>().ApplyDocument(R"({"AdBreak": 200})", "earlier");
        // The limit of 1 s is ten times the delay, so -1 means that no answer came and not that it
        // was late.
        EXPECT_EQ(FetchAndWait(e, c.source, 0.1, 1.0), -1) << c.name;
        if (!c.warning.empty()) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.name;
        }
        if (c.info) {
            EXPECT_TRUE(log.Contains(LogLevel::Info, c.info)) << c.name;
        }
        EXPECT_EQ(e.Service<RemoteConfigService>().GetInt("AdBreak", 0), 200) << c.name << ": earlier values kept";
    }
}

TEST_F(RemoteConfigServiceTest, CompletionHandlerMayFetchAgain) {
    Engine e;
    RemoteConfigService& rc = e.Service<RemoteConfigService>();
    rc.SetSource(Write("a.json", R"({"n": 1})"));
    rc.SetDelay(0);
    int answers = 0;
    rc.FetchCompleted.Add(this, [&](const RemoteConfigResponse& r) {
        EXPECT_EQ(r.keys, 1);
        // Fetches again from inside the event, and only the first time, or the fetches would go on
        // for as long as frames run.
        if (++answers == 1) rc.FetchConfigs({}, {});
    });
    rc.FetchConfigs({}, {});
    // Twelve frames, ample for two answers without a delay; the count of exactly two also shows
    // that neither was delivered twice.
    StepFor(e, 0.2);
    EXPECT_EQ(answers, 2);
}

TEST_F(RemoteConfigServiceTest, HttpSourceIsFetchedWithoutBlockingTheFrames) {
    Engine e;
    LocalHttpServer server;
    server.Route("/config.json", HttpAnswer(R"({"AdBreak": 240})"));
    // Only the lower bound is checked: the delay holds for http as well, but the transfer may take
    // longer than that.
    EXPECT_GE(FetchAndWait(e, server.Url("/config.json"), 0.1), 0.1 - 1e-9);
    EXPECT_EQ(e.Service<RemoteConfigService>().GetInt("AdBreak", 0), 240);
}

TEST_F(RemoteConfigServiceTest, HttpFailuresAreCleanWarnings) {
    struct Case {
        const char* name;
        // Also selects the branch below, so a case with a server must not leave it empty.
        std::string response;  // empty = no server at that port
        std::string fault;     // part of the warning
    };
    for (const Case& c : {Case{"server error", HttpAnswer("{}", "500 Internal Server Error"), "the server answered 500"},
                          Case{"nobody listening", "", "connect"}}) {
        Engine e;
        LogCapture log;
        std::string url;
        if (c.response.empty()) {
            {
                // Exists only to obtain a URL. It is destroyed at the end of the inner block,
                // before the fetch, so the connection finds no listener at that port.
                LocalHttpServer closed;
                url = closed.Url("/x");
            }
            EXPECT_EQ(FetchAndWait(e, url, 0, 2.0), -1) << c.name;
        } else {
            // Has to outlive the fetch, which is why the wait is inside this branch and not after
            // it.
            LocalHttpServer server;
            server.Route("/x", c.response);
            url = server.Url("/x");
            EXPECT_EQ(FetchAndWait(e, url, 0, 2.0), -1) << c.name;
        }
        bool found = false;
        // The fixed start of the message and its cause are matched separately, since the text
        // around the cause may come from the transport and vary.
        for (const LogLine& l : log.Lines())
            found |= l.level == LogLevel::Warning && l.text.find("Remote config: fetching " + url + " failed: ") == 0 &&
                     l.text.find(c.fault) != std::string::npos;
        EXPECT_TRUE(found) << c.name;
    }
}

}  // namespace
