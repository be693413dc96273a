/*
 * Gives one holder at a time a claim on a folder, decided by the arbiter function if one is set
 * and otherwise by an flock on a file inside the folder. Acquire never waits, and its success
 * lasts until Release.
 */
#include "platform/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/storage/Path.h"

namespace eng {
namespace {
std::function<FolderLock::Result(const std::string&)>& Arbiter() {
    static std::function<FolderLock::Result(const std::string&)> arbiter;  // empty: the file lock
    return arbiter;
}
}  // namespace

void FolderLock::SetArbiter(std::function<Result(const std::string& folder)> arbiter) {
    Arbiter() = std::move(arbiter);
}

FolderLock::Result FolderLock::Acquire(const std::string& folder) {
    // Opening the file again would make a separate lock that conflicts with our own, so a repeated
    // call stops here.
    if (held_) return Result::Held;
    if (Arbiter()) {
        Result r = Arbiter()(folder);
        held_ = r == Result::Held;
        return r;
    }
    const std::string path = Path::Combine(folder, kFileName);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // a lock needs no write access
    if (fd < 0) return Result::Unavailable;
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // LOCK_NB fails at once with EWOULDBLOCK when another descriptor has the lock. It is read
        // before close can change errno.
        const bool elsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return elsewhere ? Result::HeldElsewhere : Result::Unavailable;
    }
    // The descriptor stays open because the lock lives only as long as it does.
    fd_ = fd;
    held_ = true;
    return Result::Held;
}

void FolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
    fd_ = -1;
    held_ = false;
}

}  // namespace eng
