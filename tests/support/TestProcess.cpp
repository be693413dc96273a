// TestProcess: a test's fresh process state (see the header).
#include "support/TestProcess.h"

#include "game/state/GameStatics.h"
#include "platform/backend/ProcessState.h"
#include "platform/core/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

namespace testsupport {

// Reset comes first because it also clears the data folder and closes the store, undoing the two
// settings below.
TestProcess::TestProcess(Store store) {
    eng::Log::SetStderr(false);
    Reset();
    eng::DataFolder::SetPath(dir());
    if (store == Store::InFolder) eng::PlayerPrefs::Open(dir());
}

TestProcess::~TestProcess() {
    // Runs before folder_ is destroyed, so the store is closed while its files still exist.
    Reset();
    eng::Log::SetStderr(true);
}

void TestProcess::Reset() {
    eng::ResetProcessState();
    ResetGameStatics();
}

}  // namespace testsupport
