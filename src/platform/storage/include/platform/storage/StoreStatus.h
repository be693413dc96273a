// StoreStatus: whether the player's progress reaches the disk right now. Whatever writes the
// stored data (the preference store, a writer thread working for it) reports here; whatever
// must tell the player or the caller (an on-screen notice, the exit code) reads here. One
// process-wide state, safe to report from any thread.
#pragma once

#include <string>

namespace eng {

enum class StoreState {
    CanSave,         // the store is open for writing and the last write (if any) reached the disk
    CannotSave,      // the store cannot be opened for writing; opening is tried again at every save
    LastSaveFailed,  // the store is open, but the last write failed; the next save tries again
    ReadOnly,        // this run never writes (another copy holds the folder, or what is stored cannot be read)
};

class StoreStatus {
public:
    // The new state and, unless it is CanSave, why (one short clause for logs and messages).
    static void Report(StoreState state, const std::string& reason = "");
    static StoreState State();
    static std::string Reason();  // empty while CanSave
    static bool CanSave() { return State() == StoreState::CanSave; }
    static const char* Name(StoreState state);  // "can save", "cannot save", ...
};

}  // namespace eng
