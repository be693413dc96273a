// TestProcess: one test's process as a new one starts. Made at the start of a test (first
// member of its fixture, so it outlives the fixture's engine), it puts every process-wide
// state of the platform and the game back as a fresh process has it, mutes the log's
// console echo and gives the test a private data folder, with the preference store in
// memory or on that folder. When it goes it resets everything again (flushing and closing
// the store) and removes the folder.
#pragma once

#include <string>

#include "support/TempFolder.h"

namespace testsupport {

class TestProcess {
public:
    enum class Store {
        InMemory,  // preferences live in memory only, as before the store is opened
        InFolder,  // the store is opened on the data folder, as the executable does
    };

    explicit TestProcess(Store store = Store::InMemory);
    ~TestProcess();
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;

    const std::string& dir() const { return folder_.path(); }
    std::string operator/(const std::string& name) const { return folder_ / name; }

private:
    // Every process-wide state of the platform and of the game back to a new process's:
    // the store closed and empty, no data folder, every level folder on disk, default
    // settings (eng::ResetProcessState), then the game's registers, events and class-wide
    // flags (ResetGameStatics).
    static void Reset();

    TempFolder folder_;
};

}  // namespace testsupport
