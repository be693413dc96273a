// ProcessState: the writer's saves and the store's pending changes reach the disk before the
// store is forgotten; the folder's arbiter stays until the store has let go of the folder.
#include "platform/backend/ProcessState.h"

#include "platform/anim/AnimationClip.h"
#include "platform/core/BackgroundWriter.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Random.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AppHooks.h"
#include "platform/services/AppSettings.h"
#include "platform/services/Application.h"
#include "platform/services/Haptics.h"
#include "platform/storage/ContentDownloads.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoreStatus.h"
#include "platform/ui/Text.h"

namespace eng {

void ResetProcessState() {
    BackgroundWriter::Stop();
    PlayerPrefs::Reset();
    FolderLock::SetArbiter({});
    StoreStatus::Report(StoreState::CanSave);
    DataFolder::SetPath("");
    ContentDownloads::SetFetcher({});

    AppSettings::Get() = AppSettings();
    AppHooks::Reset();
    AddressOpener::Reset();
    Haptics::Reset();
    Application::SetSleepTimeout(Application::kSystemSetting);

    Random::InitState(Random::kFirstSeed);
    LocalClock::ClearOverride();

    Text::SetScale(1);
    Text::SetHighContrast(false);
    AnimationClip::SetReducedMotion(false);
}

}  // namespace eng
