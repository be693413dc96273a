// NoProcesses: the browser starts no programs. Its C library declares posix_spawnp, which
// the desktop's address opener calls, without defining it; in the browser the page's own
// launcher opens addresses (WebBackend), so this definition only answers that no process
// can be started.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
