// Backend: the lifecycle reporters and the one place a backend's capabilities reach the
// engine and the platform's services.
#include "platform/backend/Backend.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderService.h"
#include "platform/storage/PlayerPrefs.h"

namespace eng {

// Links a backend to one engine: Connect installs the event callbacks and hands the platform's
// hooks to their services, and Disconnect clears the callbacks and the static hooks. The Report
// methods forward through events_, so without a connection no callback runs. The callbacks keep a
// plain pointer to the engine, which must outlive the connection.
void Backend::Connect(Engine& engine) {
    Disconnect();
    Engine* target = &engine;
    auto redraw = [target] { target->Service<RenderService>().Invalidate(); };
    SetEvents({[target](bool paused) { target->SendApplicationPause(paused); }, [redraw](int, int) { redraw(); },
               redraw});
    if (auto sound = CreateAudioDevice()) engine.Service<Audio>().SetDevice(std::move(sound));
    Haptics::SetDevice(HapticDevice());
    AddressOpener::SetLauncher(AddressLauncher());
    PlayerPrefs::SetAfterFlush(AfterStoreFlush());
    FolderLock::SetArbiter(FolderArbiter());
    ContentDownloads::SetFetcher(ContentFetcher());
    connected_ = true;
}

void Backend::Disconnect() {
    events_ = {};
    // These hooks are shared by the whole process, so a backend that is not connected leaves them
    // alone.
    if (!connected_) return;
    connected_ = false;
    Haptics::SetDevice({});
    AddressOpener::SetLauncher({});
    PlayerPrefs::SetAfterFlush({});
    FolderLock::SetArbiter({});
    ContentDownloads::SetFetcher({});
}

void Backend::ReportPause(bool paused) {
    // Repeated reports stop here, so the engine hears only changes.
    if (paused == paused_) return;
    paused_ = paused;
    if (events_.pause) events_.pause(paused);
}

void Backend::ReportQuit() { quit_ = true; }

void Backend::ReportResize(int width, int height) {
    if (events_.resize) events_.resize(width, height);
}

void Backend::ReportScreenLost() {
    if (events_.screenLost) events_.screenLost();
}

}  // namespace eng
