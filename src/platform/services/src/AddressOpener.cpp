/*
 * Checks a web address and hands it to an outside program, or to a launcher function set in that
 * program's place. Open runs Check first and records each accepted address; then it stops there in
 * a headless run, calls the launcher, or spawns the program without waiting for it. Spawned
 * processes stay listed in the process-wide state until a later Open reaps the finished ones or
 * WaitForLaunched waits for them all.
 */
#include "platform/services/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/services/AppSettings.h"

extern char** environ;

namespace eng {

namespace {

struct OpenerState {
    std::string program = "xdg-open";    // run with the address as its argument
    std::vector<std::string> opened;     // addresses handed over
    std::vector<pid_t> children;         // opener processes not yet reaped
    AddressOpener::Launcher launcher;    // the platform's own, in place of the program
};

OpenerState& State() {
    static OpenerState state;
    return state;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Reaps finished openers so none stays a zombie.
void ReapFinished() {
    auto& kids = State().children;
    // i advances only past entries that stay, since an erase moves the next one into place i.
    for (size_t i = 0; i < kids.size();) {
        int status = 0;
        // WNOHANG gives 0 for a child still running, which stays listed; ECHILD means there is no
        // such child to wait for, so its entry goes too.
        pid_t r = waitpid(kids[i], &status, WNOHANG);
        if (r == kids[i] || (r < 0 && errno == ECHILD)) kids.erase(kids.begin() + static_cast<long>(i));
        else ++i;
    }
}

}  // namespace

std::string AddressOpener::Check(const std::string& url) {
    size_t schemeEnd;
    if (StartsWithNoCase(url, "http://")) schemeEnd = 7;
    else if (StartsWithNoCase(url, "https://")) schemeEnd = 8;
    else return "only http and https addresses are opened";
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == ' ') return "it contains a blank or a control character";
    }
    size_t hostEnd = url.find_first_of("/?#", schemeEnd);
    std::string authority = url.substr(schemeEnd, hostEnd == std::string::npos ? std::string::npos : hostEnd - schemeEnd);
    size_t at = authority.rfind('@');
    std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host[0] == ':') return "it has no host";
    return {};
}

bool AddressOpener::Open(const std::string& url) {
    std::string why = Check(url);
    if (!why.empty()) {
        Log::Warning("OpenURL refused \"" + url + "\": " + why);
        return false;
    }
    OpenerState& st = State();
    st.opened.push_back(url);
    if (AppSettings::Get().headless) {
        Log::Info("OpenURL (headless, not opened): " + url);
        return true;
    }
    if (st.launcher) return st.launcher(url);
    ReapFinished();
    // argv takes writable char pointers, hence the copies. The address is one argument, with no
    // shell to interpret it.
    std::string prog = st.program;
    std::string arg = url;
    char* argv[] = {prog.data(), arg.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number rather than setting errno, hence strerror(rc).
    int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warning("OpenURL could not start " + prog + ": " + std::strerror(rc));
        return false;
    }
    st.children.push_back(pid);
    return true;
}

void AddressOpener::SetProgram(const std::string& program) { State().program = program; }
void AddressOpener::SetLauncher(Launcher launcher) { State().launcher = std::move(launcher); }
const std::string& AddressOpener::program() { return State().program; }
const std::vector<std::string>& AddressOpener::Opened() { return State().opened; }
void AddressOpener::ClearOpened() { State().opened.clear(); }

void AddressOpener::Reset() {
    // Waits first, because the assignment drops the pid list and with it the means to reap these
    // children.
    WaitForLaunched();
    State() = OpenerState();
}

void AddressOpener::WaitForLaunched() {
    for (pid_t pid : State().children) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    State().children.clear();
}

}  // namespace eng
