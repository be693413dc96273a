// BadInputTest: broken inputs given to the real executable, one a row: what is broken, the
// exit code, the messages it must log (and no other error), and what must survive it. Every
// row starts from the same data folder: a stored record with progress, one more preference
// key and a file of someone else's.
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <linux/fs.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/state/SaveData.h"
#include "platform/storage/JsonRecord.h"
#include "reliability/GameProcess.h"
#include "support/TempFolder.h"

namespace reliability {
namespace {

using nlohmann::json;

// The stored progress every row starts from.
std::string SeededRecord() {
    // HoldsSeededProgress repeats these values (2, 5 and the item count 4), so change both
    // together. The text must also be the same on each call, because some rows compare a kept file
    // with a newly built copy.
    SaveData s;
    s.isTutorial = false;
    s.SimpleLevelUnlockArea[0] = 2;
    s.SimpleLevelTotalCollectedObj[0] = 5;
    s.LastplayedLevelnum = 0;
    s.SpecialItemHolder.push_back(_SpecialItem{"Star", 4});
    return eng::JsonRecord::ToJson(s);
}

// Whether a stored record text still holds the seeded progress.
::testing::AssertionResult HoldsSeededProgress(const std::optional<std::string>& text) {
    if (!text) return ::testing::AssertionFailure() << "no record stored";
    // With exceptions turned off, bad text gives a discarded value, so a damaged record becomes a
    // readable test failure instead of an exception.
    json r = json::parse(*text, nullptr, false);
    if (r.is_discarded()) return ::testing::AssertionFailure() << "record is not JSON";
    // A key missing from the object reads as null, which equals none of the expected values, so a
    // lost member fails here too. The size test comes before the item is indexed.
    if (r["isTutorial"] != false || r["SimpleLevelUnlockArea"][0] != 2 || r["SimpleLevelTotalCollectedObj"][0] != 5 ||
        r["SpecialItemHolder"].size() != 1 || r["SpecialItemHolder"][0]["ItemCount"] != 4)
        return ::testing::AssertionFailure() << "seeded progress lost:\n" << *text;
    return ::testing::AssertionSuccess();
}

// Makes a folder unwritable: chmod for an ordinary user, the immutable flag as well for root
// (whom permission bits do not stop). False when neither works here.
bool SetWritable(const fs::path& folder, bool writable) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    // Read and search permission stay, so files already in the folder can still be listed and
    // opened while new ones are refused.
    fs::permissions(folder, writable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_exec, ec);
    if (geteuid() == 0) {
        int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        // The flags are read first and only the immutable bit is changed, so the folder's other
        // attributes survive. A failure here counts only when locking: a file system without these
        // flags has nothing to unlock.
        int flags = 0;
        bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = writable ? (flags & ~FS_IMMUTABLE_FL) : (flags | FS_IMMUTABLE_FL);
        ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        close(fd);
        if (!ok && !writable) return false;
    }
    if (writable) return true;
    // Probe: a folder that still takes a new file is not read-only.
    fs::path probe = folder / "probe";
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd >= 0) {
        close(fd);
        fs::remove(probe);
        return false;
    }
    return true;
}

// The paths of one row. A row may point data somewhere else while breaking things, and Expand uses
// the value current at the call, so arguments and expected messages follow the change.
struct Folder {
    fs::path dir;   // scratch of the row
    fs::path data;  // the data folder given with --data-dir
    std::string Expand(std::string text) const {
        // Replaces every occurrence, {data} before {dir}. With data at /tmp/r/data,
        // "{data}/prefs.sqlite" becomes "/tmp/r/data/prefs.sqlite". The search restarts from the
        // beginning each time, so a path that contained its own placeholder would loop forever.
        for (auto [name, value] : {std::pair<std::string, std::string>{"{data}", data.string()},
                                   std::pair<std::string, std::string>{"{dir}", dir.string()}})
            for (size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, name.size(), value);
        return text;
    }
};

// One row of the table. breakIt and kept may be null when there is nothing to prepare or to check
// afterwards. The messages serve twice: each must appear in the output, and an error line that
// starts with none of them fails the row.
struct BrokenInput {
    const char* name;
    std::function<void(Folder&)> breakIt;       // what is broken before the run
    const char* args;                           // beyond kStandardArgs (may use {data}, {dir})
    int exitCode;
    std::vector<const char*> messages;          // log lines that must appear, in full or as their start
    std::function<void(const Folder&)> kept;    // proof that nothing else was lost
};

// GoogleTest prints the parameter of a failing test; this makes it print the row's name instead of
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BrokenInput& b) { return out << b.name; }

// The trailing blank matters, since a row's own arguments are appended directly.
const char* const kStandardArgs = "--headless --frames 240 --size 64x64 ";  // 4 s: past the consent screen

// Creates the parent folders and replaces any earlier content. The temporary stream closes at the
// end of its statement, so the file is complete when this returns. Binary mode keeps the bytes as
// given.
void Put(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The file is compared byte for byte, but for the other preference only the key's presence is
// checked, not its value.
void ExpectOthersKept(const Folder& f) {
    EXPECT_EQ(ReadText(f.data / "notes.txt"), "not the game's\n");
    std::vector<std::string> keys = StoredKeys(f.data);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "Other"), keys.end()) << "the other preference key was lost";
}

// ASSERT_TRUE leaves only this helper, so the caller's later checks still run when no record is
// stored.
void ExpectWholeRecord(const Folder& f) {
    std::optional<std::string> text = StoredRecord(f.data);
    ASSERT_TRUE(text);
    RecordCheck check = CheckRecord(*text);
    EXPECT_TRUE(check.complete && check.hashMatches) << check.problem;
}

// For rows whose store must come through with its progress intact. Rows that lose the record on
// purpose use ExpectWholeRecord with narrower checks instead.
void ExpectSeededKept(const Folder& f) {
    EXPECT_TRUE(HoldsSeededProgress(StoredRecord(f.data)));
    ExpectOthersKept(f);
}

// Row names become part of the test names and of the scratch folder's name, so they must be unique
// and use only letters, digits and underscores.
const BrokenInput kBroken[] = {
    {"SaveTextCutInHalf",
     [](Folder& f) {
         const std::string text = SeededRecord();
         StoreValue(f.data, "Json", text.substr(0, text.size() / 2));
     },
     "", 0,
     {"ERROR: Saved progress in the preference key \"Json\" cannot be read (",
      "INFO: New Game Creation Successful --> {data}/SavedGame.json"},
     [](const Folder& f) {
         // The half text is kept aside byte for byte, and a whole fresh record replaces it.
         int kept = 0;
         for (const auto& entry : fs::directory_iterator(f.data)) {
             // rfind with position 0 is a starts-with test; the rest of the file name is left
             // open.
             if (entry.path().filename().string().rfind("SavedGame.unreadable-", 0) != 0) continue;
             ++kept;
             const std::string text = SeededRecord();
             EXPECT_EQ(ReadText(entry.path()), text.substr(0, text.size() / 2));
         }
         EXPECT_EQ(kept, 1);
         ExpectWholeRecord(f);
         // Only the neighbours are checked here, because the seeded progress itself was cut in
         // half and a new game took its place.
         ExpectOthersKept(f);
     }},
    {"OldSaveFileCutInHalf",
     [](Folder& f) {
         // The store still holds the whole record from SetUp, so this row has a good record and a
         // broken old file side by side.
         const std::string text = SeededRecord();
         Put(f.data / "SavedGame.json", text.substr(0, text.size() / 3));
     },
     "", 0,
     {"ERROR: Saved progress in {data}/SavedGame.json cannot be read (",
      "INFO: Game data read from the preference store"},
     [](const Folder& f) {
         // The broken old file neither replaces nor blanks the record in the store.
         EXPECT_FALSE(fs::exists(f.data / "SavedGame.json"));
         int kept = 0;
         // Each comparison adds 0 or 1, so the sum is the number of files set aside.
         for (const auto& entry : fs::directory_iterator(f.data))
             kept += entry.path().filename().string().rfind("SavedGame.unreadable-", 0) == 0;
         EXPECT_EQ(kept, 1);
         ExpectWholeRecord(f);
         ExpectSeededKept(f);
     }},
    {"WrongMemberTypes",
     [](Folder& f) {
         // Puts a string and an array where integers belong and a fraction where a boolean
         // belongs, leaving the other members as seeded.
         json r = json::parse(SeededRecord());
         r["MGlassHelpCount"] = "seven";
         r["LifeCount"] = json::array({1});
         r["Music"] = 3.5;
         StoreValue(f.data, "Json", r.dump(4));
     },
     "", 0,
     {"WARNING: Saved progress in the preference key \"Json\": member \"MGlassHelpCount\": expected an integer; kept "
      "the current value",
      "INFO: Game data read from the preference store"},
     [](const Folder& f) {
         // The members of the wrong kind take their defaults; every other member is read.
         std::optional<std::string> text = StoredRecord(f.data);
         ASSERT_TRUE(text);
         json r = json::parse(*text);
         // These are the values a new record has, not seeded ones, so a change of defaults in
         // SaveData must be repeated here.
         EXPECT_EQ(r["MGlassHelpCount"], 1);
         EXPECT_EQ(r["LifeCount"], 3);
         EXPECT_EQ(r["Music"], true);
         ExpectWholeRecord(f);
         ExpectSeededKept(f);
     }},
    {"MissingDataFolder", [](Folder& f) { fs::remove_all(f.data); }, "", 0,
     {"INFO: New Game Creation Successful --> {data}/SavedGame.json"},
     [](const Folder& f) { ExpectWholeRecord(f); }},
    {"DataFolderThatCannotBeCreated", [](Folder& f) { f.data = f.dir / "blocker" / "data"; Put(f.dir / "blocker", "a file\n"); },
     "", 2, {"hidden-objects: the data folder \"{data}\" cannot be used: Not a directory"},
     [](const Folder& f) { EXPECT_EQ(ReadText(f.dir / "blocker"), "a file\n"); }},
    {"DataFolderNameTooLong", [](Folder& f) { f.data = f.dir / std::string(300, 'n') / "data"; }, "", 2,
     {"hidden-objects: the data folder \"{data}\" cannot be used: File name too long"}, nullptr},
    {"DataFolderThroughALoopOfLinks",
     [](Folder& f) {
         // The link's relative target is its own name, so resolving it leads back to itself until
         // the system gives up.
         fs::create_symlink("loop", f.dir / "loop");
         f.data = f.dir / "loop" / "data";
     },
     "", 2, {"hidden-objects: the data folder \"{data}\" cannot be used: Too many levels of symbolic links"}, nullptr},
    {"DataFolderUnderAFolderWithoutSearchPermission",
     [](Folder& f) {
         // GTEST_SKIP returns from this lambda only; the test body asks IsSkipped afterwards and
         // stops before running the game.
         if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root";
         fs::create_directories(f.dir / "closed");
         // Without search permission the folder's names can be listed but nothing beneath it can
         // be reached, so even looking up data fails.
         fs::permissions(f.dir / "closed", fs::perms::owner_read);
         f.data = f.dir / "closed" / "data";
     },
     "", 2, {"hidden-objects: the data folder \"{data}\" cannot be used: Permission denied"},
     [](const Folder& f) { fs::permissions(f.dir / "closed", fs::perms::owner_all); }},
    {"ReadOnlyDataFolder",
     [](Folder& f) {
         if (!SetWritable(f.data, false)) GTEST_SKIP() << "cannot make a folder read-only here";
     },
     "", 1,
     {"ERROR: cannot open the preference store \"{data}/prefs.sqlite\" for writing: ",
      "ERROR: Progress kept in memory only: the preference store cannot be written",
      "ERROR: Progress of this run could not be saved: the preference store cannot be written"},
     [](const Folder& f) {
         // The run played from the stored record, read without writing; once the folder can be
         // written again, all is still there.
         SetWritable(f.data, true);
         ExpectSeededKept(f);
     }},
    {"DamagedPreferenceDatabase",
     [](Folder& f) {
         // SQLite can keep recent writes in the -wal file beside the database, so all three files
         // go and nothing of the seeded store is left next to the replacement text. Removing a
         // file that does not exist is no error.
         for (const char* s : {"", "-wal", "-shm"}) fs::remove(f.data / (std::string("prefs.sqlite") + s));
         Put(f.data / "prefs.sqlite", "this is not a database, only bytes someone wrote over it\n");
     },
     "", 0,
     {"ERROR: the preference store \"{data}/prefs.sqlite\" is damaged (file is not a database); moved it to "
      "\"{data}/prefs.sqlite.damaged\" and started an empty store"},
     [](const Folder& f) {
         EXPECT_EQ(ReadText(f.data / "prefs.sqlite.damaged"),
                   "this is not a database, only bytes someone wrote over it\n");
         // ExpectOthersKept would fail here: the other preference key was in the database that was
         // replaced, so only the separate file can survive.
         EXPECT_EQ(ReadText(f.data / "notes.txt"), "not the game's\n");
         ExpectWholeRecord(f);
     }},
    {"RemoteConfigurationThatIsNotJson", [](Folder& f) { Put(f.dir / "remote.txt", "<html>offline</html>\n"); },
     "--remote-config {dir}/remote.txt", 0,
     {"WARNING: Remote config: {dir}/remote.txt is not JSON; the fetch will not answer",
      "INFO: Ads: rewarded_video initialised"},
     ExpectSeededKept},
    {"RemoteConfigurationFromADevice", nullptr, "--remote-config /dev/zero", 0,
     {"WARNING: Remote config: cannot read /dev/zero: is not a regular file; the fetch will not answer"},
     ExpectSeededKept},
    {"RemoteConfigurationFromANamedPipe", [](Folder& f) { ASSERT_EQ(mkfifo((f.dir / "pipe").c_str(), 0644), 0); },
     "--remote-config {dir}/pipe", 0,
     {"WARNING: Remote config: cannot read {dir}/pipe: is not a regular file; the fetch will not answer"},
     ExpectSeededKept},
    {"RemoteConfigurationTooLarge",
     [](Folder& f) { Put(f.dir / "huge.json", "{\"AdBreak\": 300, \"pad\": \"" + std::string(2 << 20, ' ') + "\"}"); },
     "--remote-config {dir}/huge.json", 0,
     {"WARNING: Remote config: cannot read {dir}/huge.json: is larger than 1048576 bytes; the fetch will not answer"},
     ExpectSeededKept},
    {"ScreenshotToAFullDevice", nullptr, "--screenshot /dev/full", 1,
     {"ERROR: Screenshot /dev/full could not be written"}, ExpectSeededKept},
    {"StateDumpToAFullDevice", nullptr, "--dump-state /dev/full", 1,
     {"ERROR: --dump-state: cannot write /dev/full: No space left on device"}, ExpectSeededKept},
    {"SceneNumberPastTheList", nullptr, "--scene 99", 2, {"hidden-objects: --scene: no scene 99 (the game has "},
     ExpectSeededKept},
};

// Gives each row its own seeded folder. SetUp stores the record, the second key and the foreign
// file; the test body then breaks something and runs the game; TearDown unlocks and removes it
// all, also after a failure or a skip.
class BadInput : public ::testing::TestWithParam<BrokenInput> {
protected:
    void SetUp() override {
        // The process id and the row name keep test processes running at the same time out of each
        // other's folders.
        f.dir = fs::temp_directory_path() / ("ho-rel-bad-" + std::to_string(getpid()) + "-" + GetParam().name);
        // The data path is still empty at this point, so this call only removes a leftover scratch
        // folder of the same name.
        Clear();
        f.data = f.dir / "data";
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the game never runs
        // against a folder that was only half seeded.
        ASSERT_TRUE(StoreValue(f.data, "Json", SeededRecord()));
        ASSERT_TRUE(StoreValue(f.data, "Other", "kept"));
        Put(f.data / "notes.txt", "not the game's\n");
    }
    void TearDown() override {
        SetWritable(f.data, true);
        Clear();
    }
    void Clear() {
        // The error code overloads matter because a row may have pointed data at a looping link or
        // an overlong name, where the throwing forms would end the cleanup early. The folder is
        // unlocked first, since entries of an unwritable folder cannot be deleted.
        std::error_code ec;
        if (fs::exists(f.data, ec)) SetWritable(f.data, true);
        fs::remove_all(f.dir, ec);
    }
    Folder f;
};

// Breaks the input, runs the game to its end and then checks in turn the exit code, the required
// messages, the absence of other errors and what survived. The checks do not stop at the first
// failure, so one run shows everything that went wrong.
TEST_P(BadInput, ClearMessageAndNothingElseLost) {
    const BrokenInput& b = GetParam();
    if (b.breakIt) b.breakIt(f);
    if (IsSkipped()) return;
    // The log lies beside the data folder, not in it, so rows that delete or lock that folder
    // still get their messages.
    const fs::path log = f.dir / "log.txt";
    // Expanded only after breakIt has run, so {data} names the folder the row finally chose.
    RunEnd end = RunToEnd(Args(f.Expand(std::string(kStandardArgs) + b.args + " --data-dir {data} --log " +
                                        log.string())),
                          f.dir / "run");
    EXPECT_TRUE(end.exited) << end.output;
    EXPECT_EQ(end.code, b.exitCode) << end.output;
    // What went to the log file and what went only to the console (refusals before the log opens).
    const std::string text = ReadText(log) + end.output;
    std::vector<std::string> expected;
    for (const char* m : b.messages) {
        // Expanded texts are kept for the error check below, which needs real paths instead of
        // placeholders.
        expected.push_back(f.Expand(m));
        EXPECT_NE(text.find(expected.back()), std::string::npos) << "missing: " << expected.back() << "\n" << text;
    }
    for (const std::string& line : ErrorLines(text)) {
        bool known = false;
        // An error line must begin with an expected text, while the search above accepts it
        // anywhere. Messages can therefore end early, as "cannot be read (" does, where the rest
        // is a reason that may vary.
        for (const std::string& e : expected) known = known || line.rfind(e, 0) == 0;
        EXPECT_TRUE(known) << "unexpected: " << line;
    }
    if (b.kept) b.kept(f);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadInput, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenInput>& i) { return std::string(i.param.name); });

// A log file that takes no line (the harness above always logs to a file of its own).
TEST(BadOutput, LogToAFullDeviceEndsWithExitOneAndSaysSo) {
    const testsupport::TempFolder folder;
    const fs::path dir = folder.path();
    // /dev/full can be opened but refuses each write for lack of space, so the failure shows only
    // when something is written.
    RunEnd end = RunToEnd(Args("--headless --frames 30 --size 64x64 --log /dev/full --data-dir " + (dir / "data").string()),
                          dir / "run");
    EXPECT_EQ(end.code, 1) << end.output;
    EXPECT_NE(end.output.find("hidden-objects: --log: cannot write '/dev/full'"), std::string::npos) << end.output;
}

// The same folders reached through the environment instead of --data-dir.
struct FolderFromEnvironment {
    const char* name;
    // Both members are functions because the temporary folder's path is known only once the test
    // runs; they must build on the same dir to agree.
    std::function<std::vector<std::string>(const fs::path& dir)> env;  // the variables, made under dir
    std::function<fs::path(const fs::path& dir)> folder;               // the data folder they name
};

std::ostream& operator<<(std::ostream& out, const FolderFromEnvironment& c) { return out << c.name; }

// Needs no seeding: the game is expected to refuse the folder before there is any progress to
// read.
class UnusableFolderFromEnvironment : public ::testing::TestWithParam<FolderFromEnvironment> {};

TEST_P(UnusableFolderFromEnvironment, RefusedWithExitTwoAndTheFolderNamed) {
    const testsupport::TempFolder folder;
    const fs::path dir = folder.path();
    // Made for each case, though only the one that goes through HOME uses it.
    fs::create_symlink("loop", dir / "loop");
    // No --data-dir is given, so the environment alone decides the folder.
    RunEnd end = RunToEnd(Args("--headless --frames 5 --size 64x64"), dir / "run", GetParam().env(dir));
    EXPECT_EQ(end.code, 2) << end.output;
    // The output must begin with this refusal. The system's reason after the colon is left open,
    // as it differs between an overlong name and a link loop.
    EXPECT_EQ(end.output.rfind("hidden-objects: the data folder \"" + GetParam().folder(dir).string() +
                                   "\" cannot be used: ",
                               0),
              0u)
        << end.output;
}

// Longer than the 255 bytes that common Linux file systems allow for a single name.
const std::string kLongName(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Variables, UnusableFolderFromEnvironment,
    ::testing::Values(
        FolderFromEnvironment{
            "XdgDataHomeTooLong",
            [](const fs::path& dir) { return std::vector<std::string>{"XDG_DATA_HOME=" + (dir / kLongName).string()}; },
            [](const fs::path& dir) { return dir / kLongName / "hidden-objects"; }},
        FolderFromEnvironment{
            "HomeThroughALoopOfLinks",
            [](const fs::path& dir) {
                // An empty XDG_DATA_HOME counts as unset, so the folder is derived from HOME even
                // if the variable is set where the tests run.
                return std::vector<std::string>{"XDG_DATA_HOME=", "HOME=" + (dir / "loop").string()};
            },
            [](const fs::path& dir) { return dir / "loop" / ".local/share/hidden-objects"; }}),
    [](const ::testing::TestParamInfo<FolderFromEnvironment>& i) { return std::string(i.param.name); });

// Command-line values are refused before anything is opened: one line naming the option and
// the stored progress untouched to the byte.
class BadCommandLine : public ::testing::TestWithParam<const char*> {};

TEST_P(BadCommandLine, RefusedWithOneLineAndTheStoreUntouched) {
    const testsupport::TempFolder folder;
    const fs::path dir = folder.path();
    const fs::path data = dir / "data";
    ASSERT_TRUE(StoreValue(data, "Json", SeededRecord()));
    // The database file's raw bytes, compared after the run, so even a rewrite that left the
    // values equal would show.
    const std::string before = ReadText(data / "prefs.sqlite");

    // Takes the text before the first blank: "--size 0x5" gives "--size", which the message must
    // name right after the program's name.
    const std::string option = std::string(GetParam()).substr(0, std::string(GetParam()).find(' '));
    RunEnd end = RunToEnd(Args(std::string("--headless ") + GetParam() + " --data-dir " + data.string()), dir / "run");
    EXPECT_EQ(end.code, 2) << end.output;
    EXPECT_EQ(end.output.rfind("hidden-objects: " + option, 0), 0u) << end.output;
    EXPECT_EQ(std::count(end.output.begin(), end.output.end(), '\n'), 1) << end.output;
    EXPECT_EQ(ReadText(data / "prefs.sqlite"), before);
    // The folder must hold the database and nothing else, so a log, a save file or a SQLite side
    // file left by the refused run fails the test.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(data)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"prefs.sqlite"});
}

// Each entry is one option, a blank and its bad value. The test cuts at that blank to find the
// name the message must carry, so "relaxed=maybe" belongs wholly to the value.
INSTANTIATE_TEST_SUITE_P(Values, BadCommandLine,
                         ::testing::Values("--dt 0", "--dt nan", "--size 0x5", "--size 99999x10", "--frames 1e3",
                                           "--seed -4", "--ads sometimes", "--script /nonexistent/s.txt",
                                           "--script /dev/zero", "--script /", "--play-settings relaxed=maybe"));

}  // namespace
}  // namespace reliability
