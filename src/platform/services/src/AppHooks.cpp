// AppHooks: one process-wide slot per hook.
#include "platform/services/AppHooks.h"

#include <utility>

namespace eng {

namespace {
std::function<std::string()>& StateDump() {
    static std::function<std::string()> hook;  // set by the game
    return hook;
}
bool& Quit() {
    static bool requested = false;  // set by RequestQuit
    return requested;
}
int& QuitCode() {
    static int code = 0;  // given with the quit request
    return code;
}
}  // namespace

void AppHooks::SetStateDump(std::function<std::string()> hook) { StateDump() = std::move(hook); }
bool AppHooks::HasStateDump() { return static_cast<bool>(StateDump()); }
std::string AppHooks::DumpState() { return StateDump() ? StateDump()() : std::string(); }

void AppHooks::RequestQuit(int exitCode) {
    Quit() = true;
    QuitCode() = exitCode;
}
int AppHooks::QuitExitCode() { return QuitCode(); }
bool AppHooks::QuitRequested() { return Quit(); }
void AppHooks::ClearQuitRequest() {
    Quit() = false;
    QuitCode() = 0;
}

void AppHooks::Reset() {
    StateDump() = {};
    ClearQuitRequest();
}

}  // namespace eng
