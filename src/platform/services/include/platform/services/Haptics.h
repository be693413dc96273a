// Haptics: short vibration feedback. A backend with a vibration device installs it with
// SetDevice; a device that cannot play a pattern answers false and gets the plain
// vibration instead. Without a device (the desktop, headless runs) nothing vibrates and
// the first request writes one information line. Every request is recorded, in order, so
// tests can read what the game asked for.
#pragma once

#include <functional>
#include <vector>

namespace eng {

enum class HapticPattern { MediumImpact, Failure, Vibrate };

class Haptics {
public:
    static void MediumImpact();  // one medium tap, for a find
    static void Failure();       // the failure pattern, for a miss
    static void Vibrate();       // the plain vibration every device has

    // Plays a pattern; false when the device cannot (then Vibrate is asked for).
    using Device = std::function<bool(HapticPattern)>;
    static void SetDevice(Device device);  // empty: no device (the no-device line is written again)

    static const std::vector<HapticPattern>& Calls();  // requests so far, oldest first
    static void ClearCalls();
    // No device, no requests, the no-device line not yet written.
    static void Reset();
    static const char* Name(HapticPattern pattern);    // "MediumImpact", "Failure", "Vibrate"

private:
    static void Play(HapticPattern pattern);
};

}  // namespace eng
