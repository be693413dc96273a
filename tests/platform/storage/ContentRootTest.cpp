// ContentRoot: which folder the content is taken from, in the installed layout, in a build
// tree (the game at its top, tests one folder down), with the environment's override, and
// with nothing found.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/storage/ContentRoot.h"
#include "support/TempFolder.h"

using testsupport::TempFolder;

using eng::ContentRoot;
namespace fs = std::filesystem;

TEST(ContentRoot, TheFirstCandidateHoldingContentWins) {
    TempFolder t;
    for (const char* dir : {"usr/bin", "usr/share/hidden-objects/content", "build/tests", "build/content", "lone"})
        fs::create_directories(t / dir);
    const std::string installed = "../share/hidden-objects";
    const struct {
        const char* what;
        std::string executableDir;
        const char* override;
        std::string expected;
    } cases[] = {
        {"installed: bin/../share/hidden-objects", t / "usr/bin", nullptr, t / "usr/share/hidden-objects"},
        {"a build tree's game at its top", t / "build", nullptr, t / "build"},
        {"a build tree's tests one folder down", t / "build/tests", nullptr, t / "build"},
        {"the environment wins over every other", t / "usr/bin", "/elsewhere", "/elsewhere"},
        {"an empty environment value counts as unset", t / "build", "", t / "build"},
        {"nothing found: the executable's folder", t / "lone", nullptr, t / "lone"},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentRoot::Find(c.executableDir, installed, c.override), c.expected) << c.what;
}
