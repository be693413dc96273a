// Application services: frame rate kept by the engine's clocks, the sleep timeout, the
// reachability setting and OpenURL through the address opener.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AppSettings.h"
#include "platform/services/Application.h"
#include "support/FreshProcess.h"

using namespace eng;

namespace {

// Calls Application's static functions while an Engine exists and checks where each value ends up:
// the frame rate in the engine's clocks, the address in AddressOpener's list, the reachability
// taken from AppSettings. The engine is a fixture member, so it is built before the test body runs
// and outlives it.
class ApplicationTest : public testsupport::FreshProcess {
protected:
    Engine engine;
};

TEST_F(ApplicationTest, TargetFrameRateGoesToTheClocks) {
    Application::SetTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_EQ(engine.time().targetFrameRate, 30);
    Application::SetTargetFrameRate(-1);  // the platform's own rate
    EXPECT_EQ(Application::targetFrameRate(), -1);
    LogCapture log;
    // -1 is the one negative value accepted, so -5 must not be taken for it; both bad values leave
    // the -1 set above in place.
    for (int bad : {0, -5}) Application::SetTargetFrameRate(bad);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Application: target frame rate 0 is not valid (use -1 or a positive number)"));
}

TEST_F(ApplicationTest, SleepTimeoutIsKept) {
    Application::SetSleepTimeout(Application::kNeverSleep);
    EXPECT_EQ(Application::sleepTimeout(), Application::kNeverSleep);
    Application::SetSleepTimeout(120);
    EXPECT_EQ(Application::sleepTimeout(), 120);
    LogCapture log;
    // A refused value changes nothing: the 120 set before stays, although kNeverSleep was accepted
    // as a special value.
    Application::SetSleepTimeout(-7);
    EXPECT_EQ(Application::sleepTimeout(), 120);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Application: sleep timeout -7 is not valid"));
}

TEST_F(ApplicationTest, ReachabilityFollowsTheOfflineSetting) {
    AppSettings::Get().offline = true;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    AppSettings::Get().offline = false;
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_STREQ(Reachability::Name(Application::internetReachability()), "ReachableViaLocalAreaNetwork");
}

TEST_F(ApplicationTest, OpenUrlGoesThroughTheOpener) {
    AppSettings::Get().headless = true;
    EXPECT_TRUE(Application::OpenURL("https://example.com/rate"));
    // The refusal comes back as OpenURL's own result, and the list below holds just the first
    // address, so a refused one is not recorded either.
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(AddressOpener::Opened(), std::vector<std::string>{"https://example.com/rate"});
}

}  // namespace
