// The game as a player gets it: this build installed into a scratch root (and packed as a
// Debian package, then unpacked into another), its installed executable started headless
// from an unrelated folder. It has to find its content and font in the installed layout and
// keep its progress in the XDG data folder; the desktop files have to pass their validators.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/ShellCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::CommandResult;
using testsupport::ReadText;
using testsupport::RunCommand;

class Install : public ::testing::Test {
protected:
    void SetUp() override { scratch = folder.path(); }

    // Starts root's installed game from / with a fresh XDG data folder and no hint of where
    // its content is, and checks that it ran, drew, and saved.
    void PlayInstalled(const fs::path& root) {
        const fs::path exe = root / "usr/bin/hidden-objects";
        ASSERT_TRUE(fs::is_regular_file(exe)) << exe;
        const fs::path xdg = scratch / "xdg", shot = scratch / "shot.png", log = scratch / "log.txt";
        CommandResult version = RunCommand(exe.string() + " --version");
        EXPECT_EQ(version.code, 0) << version.output;
        EXPECT_EQ(version.output.rfind("hidden-objects ", 0), 0u) << version.output;

        CommandResult r = RunCommand("cd / && env -u HIDDEN_OBJECTS_DATA XDG_DATA_HOME='" + xdg.string() + "' " + exe.string() +
                      " --headless --frames 120 --screenshot " + shot.string() + " --log " + log.string());
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_TRUE(fs::is_regular_file(shot));
        const std::string lines = ReadText(log);
        EXPECT_EQ(lines.find("ERROR"), std::string::npos) << lines;
        EXPECT_FALSE(fs::is_empty(xdg / "hidden-objects")) << "no progress in the XDG data folder";
    }

    const testsupport::TempFolder folder;
    fs::path scratch;
};

TEST_F(Install, InstalledTreeRunsFromAnywhereAndItsDesktopFilesValidate) {
    const fs::path root = scratch / "root";
    CommandResult install = RunCommand("DESTDIR='" + root.string() + "' " HO_CMAKE " --install " HO_BINARY_DIR " --prefix /usr");
    ASSERT_EQ(install.code, 0) << install.output;
    const fs::path share = root / "usr/share";
    for (const char* file : {"hidden-objects/content/scenes", "hidden-objects/generated/levels/basic/00/picture/0_0.png",
                             "applications/hidden-objects.desktop", "icons/hicolor/256x256/apps/hidden-objects.png",
                             "icons/hicolor/scalable/apps/hidden-objects.svg", "man/man6/hidden-objects.6",
                             "doc/hidden-objects/ATTRIBUTION.md"})
        EXPECT_TRUE(fs::exists(share / file)) << file;
    EXPECT_FALSE(fs::exists(share / "hidden-objects/generated/levels/basic/00/level.tmj")) << "a build input";

    CommandResult desktop = RunCommand("desktop-file-validate " + (share / "applications/hidden-objects.desktop").string());
    EXPECT_EQ(desktop.code, 0) << desktop.output;
    CommandResult metainfo =
        RunCommand("appstreamcli validate --no-net " + (share / "metainfo/net.hiddenobjects.hiddenobjects.metainfo.xml").string());
    EXPECT_EQ(metainfo.code, 0) << metainfo.output;
    const fs::path manPage = share / "man/man6/hidden-objects.6";
    CommandResult man = RunCommand("man -l " + manPage.string() + " >/dev/null");
    EXPECT_EQ(man.code, 0) << man.output;
    EXPECT_NE(ReadText(manPage).find("headless"), std::string::npos) << "the page lists the options";

    PlayInstalled(root);
}

TEST_F(Install, DebianPackageNamesItsDependenciesAndRunsUnpacked) {
    CommandResult pack = RunCommand(HO_CPACK " -G DEB --config " HO_BINARY_DIR "/CPackConfig.cmake -B " + scratch.string());
    ASSERT_EQ(pack.code, 0) << pack.output;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(scratch))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << pack.output;

    CommandResult depends = RunCommand("dpkg-deb -f " + deb.string() + " Depends");
    EXPECT_NE(depends.output.find("fonts-dejavu-core"), std::string::npos) << depends.output;
    EXPECT_NE(depends.output.find("libsdl2-2.0-0"), std::string::npos) << depends.output;
    EXPECT_NE(depends.output.find("libc6"), std::string::npos) << depends.output;

    const fs::path root = scratch / "root";
    CommandResult unpack = RunCommand("dpkg-deb -x " + deb.string() + " " + root.string());
    ASSERT_EQ(unpack.code, 0) << unpack.output;
    PlayInstalled(root);
}

}  // namespace
