/*
 * Holds the latest saving state and its reason for the whole process, behind a mutex so that any
 * thread may report or ask. PreferenceStore reports here as opens and flushes succeed or fail;
 * before the first report the state is CanSave.
 */
#include "platform/storage/StoreStatus.h"

#include <mutex>

namespace eng {
namespace {
struct Shared {
    std::mutex mutex;
    StoreState state = StoreState::CanSave;
    std::string reason;
};
Shared& State_() {
    static Shared shared;
    return shared;
}
}  // namespace

void StoreStatus::Report(StoreState state, const std::string& reason) {
    Shared& s = State_();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.state = state;
    // A success clears the old reason, whatever text is passed.
    s.reason = state == StoreState::CanSave ? std::string() : reason;
}

StoreState StoreStatus::State() {
    Shared& s = State_();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.state;
}

// Locked separately from State(), so a report between the two calls can change the pair.
std::string StoreStatus::Reason() {
    Shared& s = State_();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.reason;
}

const char* StoreStatus::Name(StoreState state) {
    switch (state) {
        case StoreState::CanSave: return "can save";
        case StoreState::CannotSave: return "cannot save";
        case StoreState::LastSaveFailed: return "last save failed";
        case StoreState::ReadOnly: return "read-only";
    }
    return "can save";
}

}  // namespace eng
