// AppHooks: calls the executable makes into the game without knowing it. The game sets
// them at start-up; the platform only stores them. stateDump returns the game's state
// record as JSON text for --dump-state. A quit request asks the executable's frame loop to
// end after the frame in which it was made (the built-in player ends its run this way).
#pragma once

#include <functional>
#include <string>

namespace eng {

class AppHooks {
public:
    // Sets (or, with an empty function, clears) the state dump hook.
    static void SetStateDump(std::function<std::string()> hook);
    static bool HasStateDump();
    // The hook's JSON text; empty when no hook is set.
    static std::string DumpState();

    // Asks the runner to stop after the current frame; the flag stays set until cleared. A
    // non-zero exitCode is the process's exit code (a built-in test player that failed).
    static void RequestQuit(int exitCode = 0);
    static int QuitExitCode();
    static bool QuitRequested();
    static void ClearQuitRequest();

    // No hook and no quit request, as at the start of the process.
    static void Reset();
};

}  // namespace eng
