// A platform's own address launcher (the browser's new tab): it gets exactly the addresses
// that pass the check, in place of the opener program, and its answer is Open's; headless
// runs still open nothing; clearing it returns to the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AppSettings.h"
#include "support/FreshProcess.h"

using namespace eng;

namespace {

class AddressLauncherTest : public testsupport::FreshProcess {
protected:
    void SetUp() override {
        FreshProcess::SetUp();
        AppSettings::Get().headless = false;
        AddressOpener::SetLauncher([this](const std::string& url) {
            launched.push_back(url);
            return answer;
        });
    }
    std::vector<std::string> launched;  // what the launcher was given
    bool answer = true;                 // what it answers
};

TEST_F(AddressLauncherTest, GetsOnlyCheckedAddressesAndItsAnswerIsOpens) {
    AddressOpener::SetProgram("/nonexistent/opener");  // would fail if it were run
    EXPECT_TRUE(AddressOpener::Open("https://example.com/a"));
    EXPECT_FALSE(AddressOpener::Open("javascript:alert(1)"));
    answer = false;  // e.g. a blocked pop-up
    EXPECT_FALSE(AddressOpener::Open("http://example.com/b"));
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.com/a", "http://example.com/b"}));
}

TEST_F(AddressLauncherTest, HeadlessRunsDoNotLaunchAndAClearedLauncherGivesThePlaceBack) {
    AppSettings::Get().headless = true;
    EXPECT_TRUE(AddressOpener::Open("https://example.com"));
    EXPECT_TRUE(launched.empty());

    AppSettings::Get().headless = false;
    AddressOpener::SetLauncher(nullptr);
    AddressOpener::SetProgram("/nonexistent/opener");
    LogCapture log;
    EXPECT_FALSE(AddressOpener::Open("https://example.com"));
    EXPECT_TRUE(launched.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "OpenURL could not start /nonexistent/opener: No such file or directory"));
}

}  // namespace
