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
}  // namespace

void AppHooks::SetStateDump(std::function<std::string()> hook) { StateDump() = std::move(hook); }
bool AppHooks::HasStateDump() { return static_cast<bool>(StateDump()); }
std::string AppHooks::DumpState() { return StateDump() ? StateDump()() : std::string(); }

void AppHooks::RequestQuit() { Quit() = true; }
bool AppHooks::QuitRequested() { return Quit(); }
void AppHooks::ClearQuitRequest() { Quit() = false; }

}  // namespace eng
