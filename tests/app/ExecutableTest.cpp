// The hidden-objects executable run as a process: headless runs, command-line errors,
// scripted screenshots, the log file and the state dump.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/ShellCommand.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using RunResult = testsupport::CommandResult;
using testsupport::ReadText;

// Starts the built executable through a shell command line and checks what a caller of it sees:
// the exit code, the printed text and the files left behind. A fixture test writes its inputs to a
// temporary folder, joins paths from P into an argument string and gives it to RunApp, which
// returns the code and the output together. Code 0 stands for a clean run, 2 for a refused option
// or script and 1 for a screenshot that could not be written. The home folder is static, so runs
// of one test process without --data-dir share their progress.
RunResult RunApp(const std::string& args) {
    // Runs without --data-dir keep their progress in a folder of the test's own.
    static const testsupport::TempFolder home;
    return testsupport::RunCommand("XDG_DATA_HOME='" + home.path() + "' " + std::string(HO_EXECUTABLE) + " " + args);
}

class Executable : public ::testing::Test {
protected:
    // dir is built from folder, so folder must stay declared first: members are initialised in
    // declaration order, not in the order written here.
    Executable() : dir(folder.path()) {}
    std::string P(const std::string& name) const { return (dir / name).string(); }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the executable is started.
    void WriteFile(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    // A failed ASSERT leaves this helper only, which keeps a null surface from being read; the
    // calling test goes on.
    static void ExpectPng(const std::string& path, int w, int h) {
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_NE(s, nullptr) << path << ": " << IMG_GetError();
        EXPECT_EQ(s->w, w);
        EXPECT_EQ(s->h, h);
        SDL_FreeSurface(s);
    }

    const testsupport::TempFolder folder;
    const fs::path dir;  // the folder's path
};

TEST_F(Executable, HeadlessRunOfFixedFramesExitsCleanly) {
    RunResult r = RunApp("--headless --frames 120 --data-dir " + P("data"));
    EXPECT_EQ(r.code, 0) << r.output;
}

struct BadOption {
    const char* args;
    const char* named;  // what the message must name
};

class ExecutableBadOptions : public ::testing::TestWithParam<BadOption> {};

TEST_P(ExecutableBadOptions, ExitWithCode2AndOneLineNamingIt) {
    // The arguments are pasted in unquoted, so the shell splits "--frames x" into an option and
    // its value.
    RunResult r = RunApp(std::string("--headless ") + GetParam().args);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().named), std::string::npos) << r.output;
    // The first newline must be the last character: "bad\n" has it at 3 and a size of 4. With
    // empty output both sides would be npos, which the name check above already rules out.
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line: " << r.output;
}

// The cases cover missing, malformed and out-of-range values, an unknown option and files that
// cannot be opened. The cases with files add --frames 1, so a run that accepted the path would
// still end after one frame.
INSTANTIATE_TEST_SUITE_P(
    Options, ExecutableBadOptions,
    ::testing::Values(BadOption{"--frames x", "--frames"}, BadOption{"--frames -3", "--frames"},
                      BadOption{"--frames", "--frames"}, BadOption{"--size 0x5", "--size"},
                      BadOption{"--size 540", "--size"}, BadOption{"--size 10x10x10", "--size"},
                      BadOption{"--dt 0", "--dt"}, BadOption{"--dt fast", "--dt"},
                      BadOption{"--scene -1", "--scene"}, BadOption{"--seed 1.5", "--seed"},
                      BadOption{"--ads maybe", "--ads"}, BadOption{"--play-settings text=huge", "text=huge"},
                      BadOption{"--frobnicate", "--frobnicate"},
                      BadOption{"--script /nonexistent/script.txt --frames 1", "--script"},
                      BadOption{"--log /nonexistent/dir/log.txt --frames 1", "--log"},
                      BadOption{"--frame-times /nonexistent/dir/f.txt --frames 1", "--frame-times"}));

// From the consent screen past the change to the main scene: one line a frame, in order,
// every headless frame presented, the change and a save among them.
TEST_F(Executable, FrameTimesHoldOneLineAFrameWithItsPresentSavesAndSceneChange) {
    RunResult r = RunApp("--headless --frames 140 --offline --data-dir " + P("data") + " --frame-times " + P("f.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::istringstream in(ReadText(P("f.txt")));
    double start = 0, ms = 0, lastStart = -1;
    int presented = 0, saves = 0, scene = 0, frames = 0, savingFrames = 0, changeFrames = 0;
    // Extraction stops at the end of the file or at the first token that is not a number of the
    // wanted type; the eof check after the loop tells the two apart.
    while (in >> start >> ms >> presented >> saves >> scene) {
        // Both sides must agree: the first frame starts at exactly 0 and no later one does.
        // lastStart begins at -1 so that this 0 passes the strict increase below.
        EXPECT_EQ(frames == 0, start == 0) << "frame " << frames;
        EXPECT_GT(start, lastStart) << "frame " << frames;
        EXPECT_GE(ms, 0) << "frame " << frames;
        EXPECT_EQ(presented, 1) << "frame " << frames;
        lastStart = start;
        // Counts frames with at least one save, however many saves a frame holds.
        savingFrames += saves > 0;
        changeFrames += scene;
        ++frames;
    }
    EXPECT_TRUE(in.eof()) << "a line that is not START MS PRESENTED SAVES SCENE after frame " << frames;
    EXPECT_EQ(frames, 140);
    EXPECT_GE(changeFrames, 1);
    EXPECT_GE(savingFrames, 1);
}

TEST_F(Executable, ScriptScreenshotAndLastFrameAreWrittenAsPng) {
    // The script itself ends this run at 1 second, so no --frames is given. The scripted picture
    // is taken midway, the --screenshot one from the last frame.
    WriteFile("s.txt", "0.5 screenshot " + P("mid.png") + "\n1 quit\n");
    RunResult r = RunApp("--headless --size 120x200 --script " + P("s.txt") + " --screenshot " + P("last.png") +
                         " --data-dir " + P("data"));
    ASSERT_EQ(r.code, 0) << r.output;
    ExpectPng(P("mid.png"), 120, 200);
    ExpectPng(P("last.png"), 120, 200);
}

TEST_F(Executable, FramesLimitTakesTheScreenshotOnTheLastFrame) {
    RunResult r = RunApp("--headless --frames 3 --size 64x32 --screenshot " + P("f.png"));
    ASSERT_EQ(r.code, 0) << r.output;
    ExpectPng(P("f.png"), 64, 32);
}

TEST_F(Executable, BadScriptLineIsRefusedBeforeRunning) {
    WriteFile("bad.txt", "0 tap 1 1\n0.5 tap-world 1\n");
    RunResult r = RunApp("--headless --frames 5 --script " + P("bad.txt"));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("line 2: tap-world needs X and Y"), std::string::npos) << r.output;
}

TEST_F(Executable, ActionsThatCannotActAreLoggedWithTheirLine) {
    // The name holds a space, so click must take the rest of the line. An action that finds no
    // target is logged and the run still exits with 0.
    WriteFile("s.txt", "0 click Nothing Here\n0.1 quit\n");
    RunResult r = RunApp("--headless --script " + P("s.txt") + " --log " + P("log.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::string log = ReadText(P("log.txt"));
    EXPECT_NE(log.find("ERROR: Script line 1: click Nothing Here: no active UI object of that name"),
              std::string::npos) << log;
}

TEST_F(Executable, ScriptedPauseAndResumeReachTheGame) {
    // The second pause arrives while the game is already paused and must not be reported again.
    WriteFile("s.txt", "0.5 pause\n0.6 pause\n1 resume\n1.2 quit\n");
    RunResult r = RunApp("--headless --script " + P("s.txt") + " --log " + P("log.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    std::string log = ReadText(P("log.txt"));
    const size_t paused = log.find("INFO: Application pause: true");
    ASSERT_NE(paused, std::string::npos) << log;
    EXPECT_EQ(log.find("INFO: Application pause: true", paused + 1), std::string::npos) << "reported twice";
    // Searching from the first pause makes the order count: the resume must be logged after it.
    EXPECT_NE(log.find("INFO: Application pause: false", paused), std::string::npos) << log;
}

TEST_F(Executable, DumpStateWritesTheSceneAndState) {
    RunResult r = RunApp("--headless --frames 2 --dump-state " + P("state.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    // With exceptions turned off, malformed text gives a discarded value, which the next line can
    // turn into a plain test failure.
    auto j = nlohmann::json::parse(ReadText(P("state.json")), nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_TRUE(j.contains("scene"));
    EXPECT_TRUE(j.contains("state"));
}

TEST_F(Executable, UnwritableScreenshotFailsTheRun) {
    RunResult r = RunApp("--headless --frames 1 --screenshot /nonexistent/dir/x.png");
    // The code is 1 here, while an unwritable --log path gives 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("/nonexistent/dir/x.png"), std::string::npos) << r.output;
}

}  // namespace
