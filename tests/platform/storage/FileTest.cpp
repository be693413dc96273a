// Paths, the data folder, whole-file text access and SHA-256.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/File.h"
#include "platform/storage/Path.h"
#include "platform/storage/Sha256.h"
#include "support/TempFolder.h"

using testsupport::TempFolder;

using namespace eng;

namespace {

// Checks the storage helpers: joining paths, choosing and creating the data folder, reading and
// writing whole files, and SHA-256 digests. Real files live in a TempFolder belonging to the test,
// and environment changes go through ScopedEnv, which undoes them at the end of its scope. Where a
// logged error is expected, stderr output is switched off around the failing call and must be
// switched on again, since that setting is static.
TEST(PathTest, CombineJoinsWithOneSeparator) {
    struct Case {
        const char* a;
        const char* b;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "SavedGame.json", "/data/SavedGame.json"},
        {"/data/", "SavedGame.json", "/data/SavedGame.json"},
        {"", "SavedGame.json", "SavedGame.json"},
        {"/data", "", "/data"},
        {"/data", "/etc/other", "/etc/other"},  // an absolute second part wins
        {"rel", "sub/file", "rel/sub/file"},
    };
    for (const Case& c : cases) EXPECT_EQ(Path::Combine(c.a, c.b), c.expected) << c.a << " + " << c.b;
    EXPECT_EQ(Path::GetDirectoryName("/d/f.txt"), "/d");
    // The root keeps its slash, while a bare name has no folder at all; Combine with that empty
    // text gives the bare name back.
    EXPECT_EQ(Path::GetDirectoryName("/f.txt"), "/");
    EXPECT_EQ(Path::GetDirectoryName("f.txt"), "");
}

// Sets or unsets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may stop being valid once setenv
        // or unsetenv runs.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name has to outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Empty when the variable was not set before, which differs from being set to empty text: the
    // first is unset again, the second restored.
    std::optional<std::string> old_;
};

TEST(DataFolderTest, SetPathWinsOverXdgWhichWinsOverHome) {
    ScopedEnv home("HOME", "/home/player");
    {
        // The braces end this override before the next one begins, so each case starts from the
        // surrounding environment.
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataFolder::Path(), "/home/player/.local/share/hidden-objects");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        EXPECT_EQ(DataFolder::Path(), "/home/player/.local/share/hidden-objects");
    }
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(DataFolder::Path(), "/xdg/hidden-objects");
    // Taken as it is, without the hidden-objects folder that is added to the XDG path.
    DataFolder::SetPath("/from/option");
    EXPECT_EQ(DataFolder::Path(), "/from/option");
    // Empty text withdraws the option, which brings the environment's choice back and leaves no
    // static path behind for a later test.
    DataFolder::SetPath("");
    EXPECT_EQ(DataFolder::Path(), "/xdg/hidden-objects");
}

TEST(DataFolderTest, EnsureExistsCreatesParentsAndReportsABlockingFile) {
    TempFolder tmp;
    EXPECT_TRUE(DataFolder::EnsureExists(tmp / "a/b/c"));
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "a/b/c"));
    EXPECT_TRUE(DataFolder::EnsureExists(tmp / "a/b/c"));  // already there

    // A plain file stands where a parent folder is needed, so creating blocker/sub has to fail.
    ASSERT_TRUE(File::WriteAllText(tmp / "blocker", "x"));
    LogCapture log;
    Log::SetStderr(false);
    EXPECT_FALSE(DataFolder::EnsureExists(tmp / "blocker/sub"));
    Log::SetStderr(true);
    // An ASSERT, because the next line reads the first entry and would run past the end of an
    // empty log.
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find(tmp / "blocker/sub"), std::string::npos) << log.Lines()[0].text;
}

TEST(FileTest, WriteReadReplaceAndDelete) {
    TempFolder tmp;
    const std::string path = tmp / "SavedGame.json";
    EXPECT_FALSE(File::Exists(path));
    // The third text holds a zero byte and needs its length of 10 spelled out; without it the
    // string would stop after "nul". The last one is 300000 bytes, to go well past a small buffer.
    const std::string texts[] = {"", "{\n    \"a\": 1\n}", std::string("nul\0inside", 10), std::string(300000, 'z')};
    for (const std::string& text : texts) {
        ASSERT_TRUE(File::WriteAllText(path, text));
        // Starts out filled so that the empty text proves something: a read that succeeded without
        // assigning would leave "stale" here.
        std::string back = "stale";
        ASSERT_TRUE(File::ReadAllText(path, back));
        EXPECT_EQ(back, text);
    }
    // A shorter text replaces a longer one entirely, and no temporary file is left behind.
    ASSERT_TRUE(File::WriteAllText(path, "short"));
    std::string back;
    ASSERT_TRUE(File::ReadAllText(path, back));
    EXPECT_EQ(back, "short");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    EXPECT_TRUE(File::Exists(path));
    EXPECT_FALSE(File::Exists(tmp.path()));  // a folder is not a file

    EXPECT_TRUE(File::Delete(path));
    EXPECT_FALSE(File::Exists(path));
}

TEST(FileTest, MissingFilesAreQuietFailuresButUnwritablePathsAreReported) {
    TempFolder tmp;
    LogCapture log;
    Log::SetStderr(false);
    std::string out = "kept";
    EXPECT_FALSE(File::ReadAllText(tmp / "absent", out));
    // A failed read leaves the caller's text alone, so a default put there beforehand survives.
    EXPECT_EQ(out, "kept");
    EXPECT_FALSE(File::Delete(tmp / "absent"));
    // Has to come before the failing write below, which adds an error line of its own.
    EXPECT_EQ(log.Lines().size(), 0u);

    // Writing does not create missing parent folders; DataFolder::EnsureExists is the call that
    // does.
    EXPECT_FALSE(File::WriteAllText(tmp / "no/such/folder/f.json", "x"));
    Log::SetStderr(true);
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_NE(log.Lines()[0].text.find("no/such/folder/f.json"), std::string::npos) << log.Lines()[0].text;
}

TEST(FileTest, AnExistingFileSurvivesAFailedReplacement) {
    TempFolder tmp;
    const std::string path = tmp / "f.json";
    ASSERT_TRUE(File::WriteAllText(path, "old"));
    // A folder where the temporary file would go makes the write fail before the rename.
    std::filesystem::create_directory(path + ".tmp");
    Log::SetStderr(false);
    EXPECT_FALSE(File::WriteAllText(path, "new"));
    Log::SetStderr(true);
    std::string back;
    ASSERT_TRUE(File::ReadAllText(path, back));
    EXPECT_EQ(back, "old");
}

TEST(Sha256Test, FipsExampleVectorsAndTheEmptyText) {
    struct Case {
        std::string text;
        const char* digest;
    };
    // Padding adds one marker byte and an eight-byte length to blocks of 64 bytes. 55 + 1 + 8 is
    // exactly 64, so 55 bytes fit one block and 56 need a second; 119 and 120 are the same edge
    // one block further on.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        // Lengths on either side of where the padding needs a second block.
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(119, 'a'), "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {std::string(120, 'a'), "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
    };
    // The processor's SHA instructions where it has them, and the portable rounds.
    for (Sha256::Path path : {Sha256::Path::Best, Sha256::Path::Portable})
        for (const Case& c : cases)
            EXPECT_EQ(Sha256::Hex(c.text, path), c.digest) << c.text.size() << " bytes, path " << static_cast<int>(path);
}

TEST(Sha256Test, DigestOfUtf8BytesKeepsLeadingZeros) {
    // "\xc3\xa9" is e-acute in UTF-8; the digest covers the bytes, not characters.
    std::string hex = Sha256::Hex("caf\xc3\xa9");
    EXPECT_EQ(hex, "850f7dc43910ff890f8879c0ed26fe697c93a067ad93a7d50f466a7028a9bf4e");
    // Over many texts some digests start with a byte below 16: still 64 lowercase digits.
    bool sawLeadingZero = false;
    // The texts are "0" to "63", so the outcome is the same on each run. A digest starts with the
    // digit 0 about once in 16, which makes a few likely among 64; a formatter that dropped that
    // zero would fail the length check.
    for (int i = 0; i < 64; ++i) {
        std::string h = Sha256::Hex(std::to_string(i));
        ASSERT_EQ(h.size(), 64u);
        EXPECT_EQ(h.find_first_not_of("0123456789abcdef"), std::string::npos);
        sawLeadingZero = sawLeadingZero || h[0] == '0';
    }
    EXPECT_TRUE(sawLeadingZero);
}

}  // namespace
