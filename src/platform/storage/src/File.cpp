/*
 * Reads, writes and deletes whole files through POSIX descriptors. ReadAllText, WriteAllText and
 * Delete log their failures, while ReadInput and WriteOutput hand the reason back in error for the
 * caller to show. Both readers share ReadFully and both writers WriteFully, which repeat calls a
 * signal interrupted. WriteAllText replaces its target by a rename, whereas WriteOutput truncates
 * and writes the target itself.
 */
#include "platform/storage/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/storage/Path.h"

namespace eng {
namespace {

void Fail(const char* what, const std::string& path, int err) {
    Log::Error(std::string("cannot ") + what + " \"" + path + "\": " + std::strerror(err));
}

// One write may take fewer bytes than asked, so the loop goes on from done. On false, errno is
// still that of the failing write.
bool WriteFully(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads fd to its end into out (left as it was on failure); false with err set by a failing
// read, or with err 0 when there is more than maxBytes.
bool ReadFully(int fd, std::string& out, size_t maxBytes, int& err) {
    std::string text;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        if (n == 0) break;
        // Tested before appending, so text never grows past the limit: with maxBytes 10, a file of
        // 10 bytes passes and one of 11 fails.
        if (text.size() + static_cast<size_t>(n) > maxBytes) {
            err = 0;
            return false;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    out = std::move(text);
    return true;
}

// Makes a rename in the folder durable; some file systems cannot sync a folder, which is harmless.
void SyncFolder(const std::string& path) {
    const std::string dir = Path::GetDirectoryName(path);
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// stat follows symbolic links, so a link to a regular file counts; a folder does not.
bool File::Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool File::ReadAllText(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file gives false without a log line; other failures are logged.
        if (errno != ENOENT) Fail("read", path, errno);
        return false;
    }
    int err = 0;
    const bool read = ReadFully(fd, out, SIZE_MAX, err);
    ::close(fd);
    if (!read) Fail("read", path, err);
    return read;
}

bool File::ReadInput(const std::string& path, std::string& out, size_t maxBytes, std::string& error) {
    // Non-blocking, so opening a named pipe with no writer does not wait; the type is checked
    // on the opened file itself.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    // st starts zeroed, so when fstat itself fails the S_ISDIR test below reads 0 and the message
    // is "is not a regular file".
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        return false;
    }
    int err = 0;
    const bool read = ReadFully(fd, out, maxBytes, err);
    ::close(fd);
    if (!read) error = err ? std::strerror(err) : "is larger than " + std::to_string(maxBytes) + " bytes";
    return read;
}

bool File::WriteAllText(const std::string& path, const std::string& text) {
    // The temporary file lies beside the target, so the rename stays within one file system and
    // swaps the content in one step.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Fail("write", path, errno);
        return false;
    }
    // The data must be on disk before the rename; otherwise a crash could leave the new name on
    // incomplete content.
    if (!WriteFully(fd, text) || ::fsync(fd) != 0) {
        // Saved first, because close and unlink may overwrite errno.
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        Fail("write", path, err);
        return false;
    }
    // A failed close skips the rename, so the old file stays as it was.
    if (::close(fd) != 0 || ::rename(tmp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        Fail("write", path, err);
        return false;
    }
    SyncFolder(path);
    return true;
}

bool File::WriteOutput(const std::string& path, const std::string& bytes, std::string& error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = WriteFully(fd, bytes);
    int err = errno;
    // Some file systems report a failed write only at close, so that counts too, but an earlier
    // write error is the one kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) error = std::strerror(err);
    return ok;
}

bool File::Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return true;
    if (errno != ENOENT) Fail("delete", path, errno);
    return false;
}

}  // namespace eng
