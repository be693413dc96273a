/*
 * Plays haptic patterns through a device function supplied by a backend, and records every request
 * whether or not it can be felt. The three named calls all go through Play, which works on one
 * process-wide state. Without a device, Play logs that once and returns; SetDevice and Reset allow
 * the line to be logged again.
 */
#include "platform/services/Haptics.h"

#include "platform/core/Log.h"

namespace eng {

namespace {

struct HapticsState {
    Haptics::Device device;              // backend's vibration device, if any
    std::vector<HapticPattern> calls;    // every request
    bool told = false;                   // the no-device line was written
};

HapticsState& State() {
    static HapticsState state;
    return state;
}

}  // namespace

void Haptics::MediumImpact() { Play(HapticPattern::MediumImpact); }
void Haptics::Failure() { Play(HapticPattern::Failure); }
void Haptics::Vibrate() { Play(HapticPattern::Vibrate); }

void Haptics::SetDevice(Device device) {
    State().device = std::move(device);
    State().told = false;  // a later lack of device is told again
}

const std::vector<HapticPattern>& Haptics::Calls() { return State().calls; }
void Haptics::ClearCalls() { State().calls.clear(); }
void Haptics::Reset() { State() = HapticsState(); }

const char* Haptics::Name(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::MediumImpact: return "MediumImpact";
    case HapticPattern::Failure: return "Failure";
    case HapticPattern::Vibrate: return "Vibrate";
    }
    return "Vibrate";
}

void Haptics::Play(HapticPattern pattern) {
    HapticsState& st = State();
    // Recorded before the device is looked at, so Calls also shows requests made with no device.
    st.calls.push_back(pattern);
    if (!st.device) {
        if (!st.told) {
            st.told = true;
            Log::Info("Haptics: no vibration device here; haptic feedback is not felt");
        }
        return;
    }
    // A device answers false for a pattern it did not play; plain Vibrate then stands in. Vibrate
    // itself is not tried twice.
    if (!st.device(pattern) && pattern != HapticPattern::Vibrate) st.device(HapticPattern::Vibrate);
}

}  // namespace eng
