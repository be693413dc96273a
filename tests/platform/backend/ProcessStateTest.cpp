// ResetProcessState: every piece of the engine layer's process-wide state, dirtied, reads
// as a fresh process has it after the one call; what was on its way to the disk gets there
// first, and the store forgets the folder it was open on.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/backend/ProcessState.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AppHooks.h"
#include "platform/services/AppSettings.h"
#include "platform/services/Application.h"
#include "platform/services/Haptics.h"
#include "platform/core/BackgroundWriter.h"
#include "platform/storage/ContentDownloads.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoreStatus.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"
#include "support/FreshProcess.h"

using namespace eng;
using testsupport::TempFolder;

namespace {

// The folder serves as a real place to lock in the first test and as the store's home in the
// second.
class ProcessStateTest : public testsupport::FreshProcess {
protected:
    TempFolder tmp;
};

// Values in a braced list are evaluated left to right, so the order of the draws is fixed and two
// results can be compared. Calling it moves the generator on by three.
std::vector<float> Draws() { return {Random::value(), Random::value(), Random::value()}; }

TEST_F(ProcessStateTest, EveryPieceDirtiedReadsFreshAfterOneCall) {
    // Starts from the reset state, so the draws recorded next are what a reset generator gives,
    // whatever ran earlier in the process.
    ResetProcessState();
    const std::vector<float> freshDraws = Draws();
    const AppSettings defaults;
    // These two counters stand outside the pieces because the device and launcher that raise them
    // are meant to be dropped by the reset. A count that still moves afterwards shows that the old
    // one is being called.
    int oldDeviceFelt = 0;
    int oldLauncherCalls = 0;

    // The two functions of a piece must disagree: fresh has to give false after dirty and true
    // after the reset. A new piece of process-wide state gets a row here.
    struct Piece {
        const char* name;
        std::function<void()> dirty;
        std::function<bool()> fresh;
    };
    const std::vector<Piece> pieces = {
        {"data folder", [] { DataFolder::SetPath("/elsewhere"); },
         [] { return DataFolder::Path() == DataFolder::DefaultPath(); }},
        {"store status", [] { StoreStatus::Report(StoreState::ReadOnly, "another copy"); },
         [] { return StoreStatus::State() == StoreState::CanSave && StoreStatus::Reason().empty(); }},
        {"folder arbiter", [] { FolderLock::SetArbiter([](const std::string&) { return FolderLock::Result::HeldElsewhere; }); },
         [this] {
             // Tries the lock for real. The dirtying arbiter refuses any folder, while without it
             // the unused temporary folder can be held.
             FolderLock lock;
             return lock.Acquire(tmp.path()) == FolderLock::Result::Held;
         }},
        {"content fetcher", [] { ContentDownloads::SetFetcher({{}, [](const std::string&) { return false; }}); },
         [] { return ContentDownloads::Ready("levels/basic/02"); }},
        {"settings",
         [] {
             // A reference to the shared settings, so the assignments below change them for the
             // whole process.
             AppSettings& s = AppSettings::Get();
             s.dataDir = "/x";
             s.headless = s.offline = s.seedSet = true;
             s.ads = AdsMode::Fail;
             s.remoteConfig = "http://127.0.0.1/";
             s.adLoadDelay = 9.0;
         },
         [&defaults] {
             const AppSettings& s = AppSettings::Get();
             // Compares the fields that the dirtying touched, each against a newly built
             // AppSettings rather than against values written out here. A field added to the
             // dirtying must be added here too.
             return s.dataDir == defaults.dataDir && s.headless == defaults.headless && s.offline == defaults.offline &&
                    s.seedSet == defaults.seedSet && s.ads == defaults.ads && s.remoteConfig == defaults.remoteConfig &&
                    s.adLoadDelay == defaults.adLoadDelay;
         }},
        {"hooks",
         [] {
             AppHooks::SetStateDump([] { return std::string("{}"); });
             // A code other than 0 is needed, since 0 is what the check expects after the reset.
             AppHooks::RequestQuit(3);
         },
         [] { return !AppHooks::HasStateDump() && !AppHooks::QuitRequested() && AppHooks::QuitExitCode() == 0; }},
        {"address opener",
         [&oldLauncherCalls] {
             AddressOpener::SetProgram("/nonexistent/opener");
             // Counts the call and reports success, as the count is above 0 once raised.
             AddressOpener::SetLauncher([&oldLauncherCalls](const std::string&) { return ++oldLauncherCalls > 0; });
             AddressOpener::Open("https://example.org/");
         },
         [&oldLauncherCalls] {
             const int before = oldLauncherCalls;
             // Read first, because the check itself opens an address and sets the program further
             // down.
             const bool clean = AddressOpener::program() == "xdg-open" && AddressOpener::Opened().empty();
             const bool headless = AppSettings::Get().headless;
             // Headless is switched off for the trial Open and put back below, since the flag
             // belongs to the shared settings that another piece checks.
             AppSettings::Get().headless = false;
             AddressOpener::SetProgram("true");  // what runs where no launcher is set
             AddressOpener::Open("https://example.org/");
             AddressOpener::WaitForLaunched();
             AddressOpener::SetProgram("xdg-open");
             AddressOpener::ClearOpened();
             AppSettings::Get().headless = headless;
             // Both halves are needed: the visible state is back to its defaults, and the trial
             // Open did not reach the launcher set while dirtying.
             return clean && oldLauncherCalls == before;
         }},
        {"haptics",
         [&oldDeviceFelt] {
             Haptics::SetDevice([&oldDeviceFelt](HapticPattern) { return ++oldDeviceFelt > 0; });
             Haptics::Failure();
         },
         [&oldDeviceFelt] {
             // Taken before the trial Vibrate below, which would itself be recorded as a call.
             const bool noCalls = Haptics::Calls().empty();
             const int before = oldDeviceFelt;
             LogCapture log;
             Haptics::Vibrate();
             // The message stands for having no device. While the old device is still set it feels
             // the vibration instead, and its count goes up.
             const bool told = log.Count("Haptics: no vibration device here; haptic feedback is not felt") == 1;
             Haptics::ClearCalls();
             return noCalls && told && oldDeviceFelt == before;
         }},
        {"sleep timeout", [] { Application::SetSleepTimeout(Application::kNeverSleep); },
         [] { return Application::sleepTimeout() == Application::kSystemSetting; }},
        {"random", [] { Random::InitState(99); }, [&freshDraws] { return Draws() == freshDraws; }},
        {"local clock", [] { LocalClock::SetOverride(DateTime::FromParts(2024, 5, 1, 12, 0, 0)); },
         [] { return !LocalClock::HasOverride(); }},
        {"text", [] {
             Text::SetScale(1.5f);
             Text::SetHighContrast(true);
         },
         [] { return Text::Scale() == 1 && !Text::HighContrast(); }},
        {"reduced motion", [] { AnimationClip::SetReducedMotion(true); }, [] { return !AnimationClip::ReducedMotion(); }},
    };

    // All pieces are dirtied before the first check, so the single reset has to deal with them
    // together.
    for (const Piece& p : pieces) p.dirty();
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.name);
        if (std::string(p.name) == "random") Random::InitState(99);  // the check itself draws
        EXPECT_FALSE(p.fresh()) << "dirtying did not change it, so the check shows nothing";
        // Some checks tidy up after themselves: the address opener's sets the program back and
        // clears the list, and the haptics one clears its calls. Dirtying again keeps the reset
        // from finding that work already done.
        p.dirty();
    }
    ResetProcessState();
    // Nothing before the "random" row may draw a number, or its three draws would no longer match
    // those recorded after the first reset.
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(p.fresh());
    }
}

TEST_F(ProcessStateTest, WhatWasOnItsWayReachesTheDiskAndTheStoreForgetsItsFolder) {
    const std::string dir = tmp / "data";
    int flushes = 0;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetAfterFlush([&flushes] { ++flushes; });
    PlayerPrefs::SetInt("pending", 1);  // not saved yet
    // Set on the writer's thread and read on this one, hence atomic.
    std::atomic<bool> written{false};
    // The job may still be waiting or running when the reset begins. It writes to the store, so
    // the reset has to finish it before closing the store, or "fromWriter" would be lost.
    BackgroundWriter::Submit([&written] {
        PlayerPrefs::SetInt("fromWriter", 2);
        PlayerPrefs::Save();
        written = true;
    });

    ResetProcessState();
    // The flag is set after the job's Save, so true means the whole job ran.
    EXPECT_TRUE(written);
    EXPECT_FALSE(PlayerPrefs::Store().IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("pending")) << "the memory is forgotten";
    // How many flushes the job and the reset make between them is left open; at least one is
    // required. The number is kept so that the check below can ask for no further ones.
    const int flushesAtReset = flushes;
    EXPECT_GE(flushesAtReset, 1);

    // A value set now lives in memory only: the folder the store had is not opened again.
    PlayerPrefs::SetInt("afterReset", 3);
    // Saving with no folder open must neither reach the disk nor call the old after-flush
    // function.
    PlayerPrefs::Save();
    EXPECT_EQ(flushes, flushesAtReset) << "the after-flush call is gone";
    // Drops "afterReset" from memory, so that what is read after opening the folder again comes
    // from the disk.
    PlayerPrefs::Reset();

    ASSERT_TRUE(PlayerPrefs::Open(dir));
    // This value was set but never saved by the test, so finding 1 shows that the reset wrote it
    // out.
    EXPECT_EQ(PlayerPrefs::GetInt("pending"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("fromWriter"), 2);
    // Had the store quietly kept or reopened its old folder, the 3 saved after the reset would
    // turn up here.
    EXPECT_FALSE(PlayerPrefs::HasKey("afterReset"));
}

}  // namespace
