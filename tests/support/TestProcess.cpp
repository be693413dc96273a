// TestProcess: a test's fresh process state (see the header).
#include "support/TestProcess.h"

#include "game/state/GameStatics.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/services/AddressOpener.h"
#include "platform/services/AppHooks.h"
#include "platform/services/AppSettings.h"
#include "platform/services/Haptics.h"
#include "platform/storage/ContentDownloads.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace testsupport {

TestProcess::TestProcess(Store store) {
    eng::Log::SetStderr(false);
    Reset();
    eng::DataFolder::SetPath(dir());
    if (store == Store::InFolder) eng::PlayerPrefs::Open(dir());
}

TestProcess::~TestProcess() {
    Reset();
    eng::Log::SetStderr(true);
}

void TestProcess::Reset() {
    ResetPlatform();
    ResetGameStatics();
}

void TestProcess::ResetPlatform() {
    eng::PlayerPrefs::Close();  // flushes what is pending, then forgets every value
    eng::DataFolder::SetPath("");
    eng::ContentDownloads::SetFetcher({});
    eng::AppSettings::Get() = eng::AppSettings{};
    eng::AppHooks::SetStateDump({});
    eng::AppHooks::ClearQuitRequest();
    eng::LocalClock::ClearOverride();
    eng::Haptics::ClearCalls();
    eng::AddressOpener::ClearOpened();
    eng::Text::SetScale(1);
    eng::Text::SetHighContrast(false);
}

}  // namespace testsupport
