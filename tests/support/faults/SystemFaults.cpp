// SystemFaults: a library preloaded (LD_PRELOAD) into the game by the reliability tests to make
// writes to chosen files fail the way a full or failing disk makes them fail, and name
// lookups hang the way a resolver that never answers makes them hang.
//
// HO_FAULT_PATH names a part of a path ("/prefs.sqlite"); HO_FAULT_SWITCH names a file. While
// that file exists, every write, resize, space allocation and sync of a file whose path
// contains the part fails with the error the switch file holds ("ENOSPC" or "EIO"; ENOSPC
// when it holds neither), and so does creating such a file. A test turns the disk "full" and
// back by creating and removing the switch file. A number after the error ("ENOSPC 40")
// lets only that many operations fail in the process, after which the space is "back": a
// headless run is far quicker than a test could flip the file. Without both variables the
// writes are left alone.
//
// HO_STALL_LOOKUP holds seconds: every getaddrinfo first sleeps that long (a sleep nothing
// interrupts, as a stalled lookup is).
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The error to fail with now, or 0 when the switch is off.
int SwitchError() {
    const char* sw = getenv("HO_FAULT_SWITCH");
    if (!sw || !*sw) return 0;
    static auto realOpen = Next<int (*)(const char*, int, ...)>("open");
    static auto realRead = Next<ssize_t (*)(int, void*, size_t)>("read");
    static auto realClose = Next<int (*)(int)>("close");
    int fd = realOpen(sw, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char text[32] = {};
    ssize_t n = realRead(fd, text, sizeof text - 1);
    realClose(fd);
    static long failed = 0;  // operations failed so far in this process
    const char* count = std::strchr(text, ' ');
    if (count && failed >= std::atol(count + 1)) return 0;
    ++failed;
    if (n > 0 && std::strncmp(text, "EIO", 3) == 0) return EIO;
    return ENOSPC;
}

bool Matches(const char* path) {
    const char* part = getenv("HO_FAULT_PATH");
    return part && *part && path && std::strstr(path, part);
}

// The error for an operation on fd, or 0 to let it through.
int FaultFor(int fd) {
    if (fd < 0) return 0;
    const char* part = getenv("HO_FAULT_PATH");
    if (!part || !*part) return 0;
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return 0;
    path[n] = '\0';
    return Matches(path) ? SwitchError() : 0;
}

// The error for creating path, or 0 (an existing file, another path, the switch off).
int CreateFault(const char* path, int flags) {
    if (!(flags & O_CREAT) || !Matches(path)) return 0;
    struct stat st;
    if (stat(path, &st) == 0) return 0;
    return SwitchError();
}

}  // namespace

#define HO_FAIL_IF(err, ret) \
    do {                     \
        if (int e = (err)) { \
            errno = e;       \
            return ret;      \
        }                    \
    } while (0)

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
    HO_FAIL_IF(FaultFor(fd), -1);
    static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return real(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    HO_FAIL_IF(FaultFor(fd), -1);
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return real(fd, buf, n, at);
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off64_t at) {
    HO_FAIL_IF(FaultFor(fd), -1);
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return real(fd, buf, n, at);
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
    HO_FAIL_IF(FaultFor(fd), -1);
    static auto real = Next<ssize_t (*)(int, const struct iovec*, int)>("writev");
    return real(fd, iov, count);
}

int ftruncate(int fd, off_t length) {
    HO_FAIL_IF(FaultFor(fd), -1);
    static auto real = Next<int (*)(int, off_t)>("ftruncate");
    return real(fd, length);
}

int ftruncate64(int fd, off64_t length) {
    HO_FAIL_IF(FaultFor(fd), -1);
    static auto real = Next<int (*)(int, off64_t)>("ftruncate64");
    return real(fd, length);
}

int fallocate(int fd, int mode, off_t at, off_t length) {
    HO_FAIL_IF(FaultFor(fd), -1);
    static auto real = Next<int (*)(int, int, off_t, off_t)>("fallocate");
    return real(fd, mode, at, length);
}

int posix_fallocate(int fd, off_t at, off_t length) {
    if (int e = FaultFor(fd)) return e;
    static auto real = Next<int (*)(int, off_t, off_t)>("posix_fallocate");
    return real(fd, at, length);
}

int fsync(int fd) {
    HO_FAIL_IF(FaultFor(fd), -1);
    static auto real = Next<int (*)(int)>("fsync");
    return real(fd);
}

int fdatasync(int fd) {
    HO_FAIL_IF(FaultFor(fd), -1);
    static auto real = Next<int (*)(int)>("fdatasync");
    return real(fd);
}

#define HO_OPEN_WRAPPER(name)                                              \
    int name(const char* path, int flags, ...) {                           \
        mode_t mode = 0;                                                   \
        if (flags & (O_CREAT | O_TMPFILE)) {                               \
            va_list args;                                                  \
            va_start(args, flags);                                         \
            mode = static_cast<mode_t>(va_arg(args, int));                 \
            va_end(args);                                                  \
        }                                                                  \
        HO_FAIL_IF(CreateFault(path, flags), -1);                          \
        static auto real = Next<int (*)(const char*, int, ...)>(#name);    \
        return real(path, flags, mode);                                    \
    }

HO_OPEN_WRAPPER(open)
HO_OPEN_WRAPPER(open64)

int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints, struct addrinfo** res) {
    if (const char* stall = getenv("HO_STALL_LOOKUP")) {
        struct timespec left = {static_cast<time_t>(std::atol(stall)), 0};
        while (nanosleep(&left, &left) != 0 && errno == EINTR) {
        }
    }
    static auto real = Next<int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**)>("getaddrinfo");
    return real(node, service, hints, res);
}

}  // extern "C"
