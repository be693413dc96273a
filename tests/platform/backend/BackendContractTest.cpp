// The backend contract: Connect hands the engine the platform's lifecycle (the pause once per
// change, a lost screen or a new layout size drawn again) and puts the platform's
// capabilities into the engine's sound and the services; Disconnect gives the services back
// their own. The desktop window's focus, minimise and close take the same road.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/backend/Backend.h"
#include "platform/backend/sdl2/SdlBackend.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderService.h"
#include "platform/services/AppSettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempFolder.h"
#include "support/FreshProcess.h"

using namespace eng;
using testsupport::TempFolder;

namespace {

// Keeps the calls in the order they came, not just the latest state, so a pause reported twice
// would show as {true, true} and the once-per-change rule can be checked.
class PauseListener : public Component {
public:
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    std::vector<bool> heard;
};

// Counts presents and draws nothing. Comparing the count before and after one engine step tells
// whether that frame reached the screen.
class CountingDevice : public NullRenderDevice {
public:
    CountingDevice() : NullRenderDevice(100, 100) {}
    void Present() override { ++presents; }
    int presents = 0;
};

// A platform with every capability, each recording what reaches it; the test plays the
// platform's side of the lifecycle.
class RecordingBackend : public Backend {
public:
    bool Init(const BackendConfig&, std::string&) override { return true; }
    RenderDevice& device() override { return screen; }
    void PumpEvents(const std::function<void(const InputEvent&)>&) override {}
    double FrameDelta() override { return 1.0 / 60.0; }
    void Run(const std::function<bool()>&) override {}
    void Shutdown() override {}

    // The caller gets ownership of the device. The backend keeps a bare pointer, which the test
    // uses to compare addresses and which must not be followed once the engine has let the device
    // go.
    std::unique_ptr<AudioDevice> CreateAudioDevice() override {
        auto made = std::make_unique<HeadlessAudioDevice>();
        sound = made.get();
        return made;
    }
    // The returned function captures this backend, so it must be out of use before the backend is
    // destroyed. The same holds for the launcher, the flush call and the fetcher.
    Haptics::Device HapticDevice() override {
        return [this](HapticPattern p) {
            felt.push_back(p);
            return true;
        };
    }
    AddressOpener::Launcher AddressLauncher() override {
        return [this](const std::string& url) {
            launched.push_back(url);
            return true;
        };
    }
    std::function<void()> AfterStoreFlush() override {
        return [this] { ++flushes; };
    }
    std::function<FolderLock::Result(const std::string&)> FolderArbiter() override {
        // Another tab holds any folder named "taken".
        return [](const std::string& folder) {
            // The answer comes from the path alone and no lock file is touched. A real folder
            // named "taken" that nobody holds is therefore refused while this arbiter is in place
            // and granted by the file lock afterwards.
            return folder.ends_with("/taken") ? FolderLock::Result::HeldElsewhere : FolderLock::Result::Held;
        };
    }
    ContentDownloads::Fetcher ContentFetcher() override {
        // The first function notes the request, the second answers whether the content is ready.
        // Always answering no makes this fetcher distinguishable from having none, where the same
        // content counts as ready.
        return {[this](const std::string& folder) { requested.push_back(folder); },
                [](const std::string&) { return false; }};
    }

    using Backend::ReportPause;
    using Backend::ReportQuit;
    using Backend::ReportResize;
    using Backend::ReportScreenLost;

    CountingDevice screen;
    AudioDevice* sound = nullptr;
    std::vector<HapticPattern> felt;
    std::vector<std::string> launched;
    std::vector<std::string> requested;
    int flushes = 0;
};

// Members are destroyed in reverse order: the backend goes first, then the engine, then the
// folder. The engine must therefore hold nothing of the backend's by the end of a test.
class BackendContract : public testsupport::FreshProcess {
protected:
    void TearDown() override {
        // Runs before the base class cleans up, and also after a test that failed halfway. Tests
        // that disconnect themselves reach this as a second call, so Disconnect has to bear being
        // repeated.
        backend.Disconnect();
        FreshProcess::TearDown();
    }
    TempFolder tmp;
    Engine engine;
    RecordingBackend backend;
};

TEST_F(BackendContract, ConnectPutsEveryCapabilityInPlaceAndDisconnectGivesTheServicesBack) {
    ASSERT_TRUE(PlayerPrefs::Open(tmp / "data"));
    std::filesystem::create_directory(tmp / "taken");
    AddressOpener::SetProgram("true");  // what opens addresses where no launcher is set
    // One round through the services, run once connected and once disconnected so that the two can
    // be compared. The value differs between rounds, which gives the store a real change to save
    // and tells the two addresses apart.
    auto useEverything = [this](int value) {
        Haptics::MediumImpact();
        AddressOpener::Open("https://example.org/" + std::to_string(value));
        AddressOpener::WaitForLaunched();
        PlayerPrefs::SetInt("k", value);
        PlayerPrefs::Save();
        // The lock is local to the round, so the second round asks anew instead of reusing the
        // first answer.
        FolderLock lock;
        const FolderLock::Result taken = lock.Acquire(tmp / "taken");
        ContentDownloads::Request("levels/basic/02");
        return std::make_pair(taken, ContentDownloads::Ready("levels/basic/02"));
    };

    backend.Connect(engine);
    // Comparing addresses proves that the engine plays through the very device this backend made,
    // not merely one of the same type.
    EXPECT_EQ(&engine.Service<Audio>().device(), backend.sound);
    auto [taken, ready] = useEverything(1);
    EXPECT_EQ(backend.felt, std::vector<HapticPattern>{HapticPattern::MediumImpact});
    EXPECT_EQ(backend.launched, std::vector<std::string>{"https://example.org/1"});
    EXPECT_EQ(backend.flushes, 1);
    EXPECT_EQ(taken, FolderLock::Result::HeldElsewhere);
    EXPECT_EQ(backend.requested, std::vector<std::string>{"levels/basic/02"});
    EXPECT_FALSE(ready);

    backend.Disconnect();
    // Assigns over the two results of the first round, so the checks below speak of the second.
    std::tie(taken, ready) = useEverything(2);
    // The recorders still hold what the first round left: a count of 1 here means the second call
    // went elsewhere.
    EXPECT_EQ(backend.felt.size(), 1u);
    EXPECT_EQ(backend.launched.size(), 1u);
    EXPECT_EQ(AddressOpener::Opened().back(), "https://example.org/2") << "the program took it";
    EXPECT_EQ(backend.flushes, 1);
    EXPECT_EQ(taken, FolderLock::Result::Held) << "the file lock decides again";
    EXPECT_EQ(backend.requested.size(), 1u);
    EXPECT_TRUE(ready);
}

TEST_F(BackendContract, ThePlatformsLifecycleReachesTheEngine) {
    auto* listener = engine.CreateGameObject("listener")->AddComponent<PauseListener>();
    auto& render = engine.Service<RenderService>();
    render.SetDevice(&backend.screen);
    // With unchanged frames skipped, a still scene presents nothing, so a present in the table
    // below can be put down to the reported event.
    render.SetSkipUnchangedFrames(true);
    backend.Connect(engine);
    // Lets the first frames be drawn before counting starts. The "nothing" row then confirms that
    // the scene has settled.
    for (int i = 0; i < 3; ++i) engine.Step(1.0 / 60.0);

    struct Step {
        const char* what;
        std::function<void()> report;
        std::vector<bool> heard;  // every pause the engine's components have heard so far
        bool drawn;               // the next frame reaches the screen although nothing changed
    };
    // The rows run in order on one engine and build on each other. "told again" expects the same
    // single true as the row before it, and the last two rows still expect {true, false} because
    // they add no pause. The resize reports the size the screen already has, and a redraw is
    // expected all the same.
    const std::vector<Step> steps = {
        {"nothing", [] {}, {}, false},
        {"to the background", [this] { backend.ReportPause(true); }, {true}, false},
        {"told again", [this] { backend.ReportPause(true); }, {true}, false},
        {"back", [this] { backend.ReportPause(false); }, {true, false}, false},
        {"screen lost", [this] { backend.ReportScreenLost(); }, {true, false}, true},
        {"resized", [this] { backend.ReportResize(100, 100); }, {true, false}, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int before = backend.screen.presents;
        s.report();
        // A report only asks for a redraw; it takes one more step for the frame to be presented or
        // skipped.
        engine.Step(1.0 / 60.0);
        EXPECT_EQ(listener->heard, s.heard);
        // Compares two truth values, so a present that was not expected fails just as a missing
        // one does.
        EXPECT_EQ(backend.screen.presents > before, s.drawn);
    }

    EXPECT_FALSE(backend.quitRequested());
    backend.ReportQuit();
    EXPECT_TRUE(backend.quitRequested());

    backend.Disconnect();
    backend.ReportPause(true);
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false})) << "nothing reaches an engine let go of";
    // The screen is a member of the backend, which is destroyed before the engine, so the render
    // service must not keep its address.
    render.SetDevice(nullptr);
}

// The desktop window on SDL's dummy video driver, its events pushed as the system would.
TEST_F(BackendContract, TheDesktopWindowsFocusMinimiseAndCloseReachTheEngine) {
    // The hints are read when SDL starts its video and audio, so they have to be set before Init.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // A local of the test, destroyed before the fixture's engine. That is why the test itself
    // disconnects it and takes its sound device out of the engine.
    SdlBackend window;
    std::string error;
    ASSERT_TRUE(window.Init(BackendConfig{}, error)) << error;
    auto* listener = engine.CreateGameObject("listener")->AddComponent<PauseListener>();
    window.Connect(engine);
    // Handles what opening the window queued, so that those events cannot be mistaken for the ones
    // pushed below.
    window.PumpEvents([](const InputEvent&) {});
    EXPECT_TRUE(listener->heard.empty()) << "opening the window (no renderer here) is no pause";

    // Queues one event and pumps at once, so its effect can be checked before the next is sent.
    // SDL copies the event, so the local may go out of scope. For SDL_QUIT the window field has no
    // meaning and is passed as 0.
    auto push = [&window](Uint32 type, Uint8 windowEvent) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
        window.PumpEvents([](const InputEvent&) {});
    };
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    // Losing the focus has already paused the engine, so minimising on top of it must add nothing:
    // two events, one true.
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(listener->heard, std::vector<bool>{true});
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    // The way back is also two events for one change, and the listener must hear a single false.
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));
    EXPECT_FALSE(window.quitRequested());
    push(SDL_QUIT, 0);
    EXPECT_TRUE(window.quitRequested());

    window.Disconnect();
    engine.Service<Audio>().SetDevice(std::make_unique<HeadlessAudioDevice>());  // before SDL's audio closes
    window.Shutdown();
}

}  // namespace
