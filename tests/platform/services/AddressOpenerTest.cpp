// The address opener: only http and https addresses pass; refused ones warn and are never
// launched; an accepted address reaches the opener program as exactly one argument, with
// shell characters untouched; headless runs only record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AppSettings.h"
#include "support/FreshProcess.h"

using namespace eng;

namespace {

// Runs the opener's checks headless, where an accepted address lands in the Opened list and no
// program starts; the last test turns headless off and puts a shell script in the opener's place.
// Settings, program path and that list are reached through static calls, and the exact comparisons
// with Opened need it empty when a test begins.
class AddressOpenerTest : public testsupport::FreshProcess {
protected:
    void SetUp() override {
        FreshProcess::SetUp();
        AppSettings::Get().headless = true;
    }
};

TEST_F(AddressOpenerTest, RefusesEverythingButHttpAndHttps) {
    struct Case {
        const char* url;
        const char* reason;
    };
    const Case cases[] = {
        {"file:///etc/passwd", "only http and https addresses are opened"},
        {"javascript:alert(document.cookie)", "only http and https addresses are opened"},
        {"JavaScript://%0aalert(1)", "only http and https addresses are opened"},
        {"ftp://example.com/file", "only http and https addresses are opened"},
        {"", "only http and https addresses are opened"},
        {"httpx://example.com", "only http and https addresses are opened"},
        {"--help", "only http and https addresses are opened"},
        {"http://", "it has no host"},
        {"https:///etc/passwd", "it has no host"},
        {"https://user@/x", "it has no host"},
        {"http://example.com/a b", "it contains a blank or a control character"},
        {"http://example.com/\nrm", "it contains a blank or a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        LogCapture log;
        EXPECT_FALSE(AddressOpener::Open(c.url));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("OpenURL refused \"") + c.url + "\": " + c.reason));
    }
    EXPECT_TRUE(AddressOpener::Opened().empty());
}

TEST_F(AddressOpenerTest, HeadlessRecordsAcceptedAddresses) {
    for (const char* url : {"https://example.com/games?id=1&ref=menu", "HTTP://Example.com", "http://a.b:8080/#top"})
        EXPECT_TRUE(AddressOpener::Open(url)) << url;
    EXPECT_EQ(AddressOpener::Opened(), (std::vector<std::string>{"https://example.com/games?id=1&ref=menu",
                                                                  "HTTP://Example.com", "http://a.b:8080/#top"}));
}

TEST_F(AddressOpenerTest, OpenerGetsTheAddressAsOneArgumentWithoutAShell) {
    char dirTemplate[] = "/tmp/opener-test-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    std::string dir = dirTemplate;
    std::string script = dir + "/opener", out = dir + "/args", marker = dir + "/pwned";
    {
        std::ofstream s(script);
        // Writes the argument count first and then one argument per line, so an address split in
        // two would show as a count of 2.
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" > '" << out << "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out
          << "'; done\n";
    }
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    AppSettings::Get().headless = false;
    AddressOpener::SetProgram(script);

    // A plain blank would be refused, so ${IFS} takes its place: a shell would expand it, run
    // touch and create the marker file. The two quote characters at the end would upset a quoted
    // command line.
    std::string url = "https://example.com/?q=$(touch${IFS}" + marker + ");`touch${IFS}" + marker + "`|cat&x='\"";
    ASSERT_TRUE(AddressOpener::Open(url));
    // The script runs in a process of its own; read too early, its output file could be missing or
    // half written.
    AddressOpener::WaitForLaunched();
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + url + "\n");
    EXPECT_NE(access(marker.c_str(), F_OK), 0) << "a shell ran the address";

    LogCapture log;
    AddressOpener::SetProgram(dir + "/missing-opener");
    EXPECT_FALSE(AddressOpener::Open("https://example.com"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "OpenURL could not start " + dir + "/missing-opener: No such file or directory"));
    std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace
