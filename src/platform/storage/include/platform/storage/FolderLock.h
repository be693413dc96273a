// FolderLock: one copy of the game at a time writes a data folder. The desktop takes an
// advisory lock (flock) on the file "prefs.lock" in the folder and holds it until Release or
// the end of the process (the system drops it when the process dies, also on a kill). A
// platform whose copies cannot see each other's file locks (the browser's tabs) sets an
// arbiter that answers instead.
#pragma once

#include <functional>
#include <string>

namespace eng {

class FolderLock {
public:
    static constexpr const char* kFileName = "prefs.lock";

    enum class Result {
        Held,           // this copy holds the folder
        HeldElsewhere,  // another copy holds it
        Unavailable,    // no lock can be taken here (the lock file cannot be made); try again later
    };

    FolderLock() = default;
    ~FolderLock() { Release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Result Acquire(const std::string& folder);  // without waiting; Held again when already held
    void Release();
    bool held() const { return held_; }

    // Replaces the file lock for every FolderLock; an empty function restores it.
    static void SetArbiter(std::function<Result(const std::string& folder)> arbiter);

private:
    int fd_ = -1;        // the open lock file, or -1
    bool held_ = false;  // Acquire answered Held
};

}  // namespace eng
