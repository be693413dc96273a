// The late saves of --make-save, read back from the data folder: each is a whole record whose
// hash holds and whose counters agree with its object records, at the point of play it names.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "game/autoplay/WalkChecks.h"
#include "game/state/SaveData.h"
#include "platform/storage/JsonRecord.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// One row of the table below. The completed count is tested in both directions and lives must
// match exactly, while starCount is only a floor.
struct LateSave {
    const char* kind;
    int completed;   // basic levels completed, from level 0 on
    int lives;
    int starCount;   // count of the "Star" special item at least
};

// GoogleTest finds this by argument-dependent lookup and prints the kind in a failure message
// instead of the struct's raw bytes.
void PrintTo(const LateSave& save, std::ostream* out) { *out << save.kind; }

class SaveMaker : public ::testing::TestWithParam<LateSave> {};

TEST_P(SaveMaker, StoresAWholeRecordAtThatPointOfPlay) {
    const LateSave& save = GetParam();
    const testsupport::TempFolder folder;
    const fs::path data = folder / "data";
    const std::string cmd = std::string(HO_EXECUTABLE) + " --headless --make-save " + save.kind + " --data-dir " +
                            data.string() + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first; a run
    // killed by a signal fails here too.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    eng::PlayerPrefs::Open(data.string());
    const std::string text = eng::PlayerPrefs::GetString("Json");
    eng::PlayerPrefs::Close();
    // The hash is checked on the stored text itself, before parsing, so the comparison does not
    // depend on how the record is read back.
    EXPECT_EQ(WalkChecks::HashProblem(text), "");
    SaveData record;
    ASSERT_TRUE(eng::JsonRecord::FromJsonOverwrite(text, record));
    EXPECT_TRUE(WalkChecks::RecordProblems(record).empty());
    EXPECT_FALSE(record.isTutorial);
    EXPECT_EQ(record.LifeCount, save.lives);
    // Levels past the count must not be at 4 either: for half-stars, levels 0 to 9 must hold 4 and
    // level 10 onwards must not.
    for (int n = 0; n < SaveData::LevelsPerMode; ++n) {
        const bool done = n < save.completed;
        EXPECT_EQ(record.SimpleLevelUnlockArea[n] == 4, done) << "basic level " << n;
        if (done) {
            EXPECT_TRUE(record.BasicArtLevels[n].isCompleted) << "basic level " << n;
        }
    }
    // Stays 0 when the record has no "Star" entry, which still satisfies out-of-lives because its
    // floor is 0.
    int stars = 0;
    for (const _SpecialItem& item : record.SpecialItemHolder)
        if (item.ItemName == "Star") stars = item.ItemCount;
    EXPECT_GE(stars, save.starCount);
    fs::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveMaker,
                         ::testing::Values(LateSave{"all-basic-done", 20, 3, 100}, LateSave{"half-stars", 10, 3, 50},
                                           LateSave{"out-of-lives", 1, 0, 0}),
                         [](const ::testing::TestParamInfo<LateSave>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, so "all-basic-done" becomes "all_basic_done".
                             std::string name = info.param.kind;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST(SaveMakerOption, AnUnknownKindIsRefusedByName) {
    const std::string cmd = std::string(HO_EXECUTABLE) + " --headless --make-save everything 2>&1";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[256];
    while (fgets(buf, sizeof buf, out)) text += buf;
    // pclose returns a wait status like that of system, so the exit code has to be unpacked. The
    // loop above reads to end of output first, so the program is not cut off while writing.
    const int status = pclose(out);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(text.find("--make-save: 'everything' is not one of all-basic-done, half-stars, out-of-lives"),
              std::string::npos)
        << text;
}

}  // namespace
