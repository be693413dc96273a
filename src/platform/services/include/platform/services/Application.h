// Application: process-wide application services the game calls as one-liners: the frame
// rate the backend aims for (kept by the engine's clocks), the screen sleep timeout, the
// internet reachability and opening an outside address in the desktop's browser.
// Everything forwards to the module that owns it (Time, Reachability, AddressOpener), so
// this class holds only the sleep timeout, which no backend acts on yet.
#pragma once

#include <string>

#include "platform/services/Reachability.h"

namespace eng {

class Application {
public:
    static constexpr int kNeverSleep = -1;      // sleep timeout: the screen never dims
    static constexpr int kSystemSetting = -2;   // sleep timeout: the device's own setting

    // Frames per second the backend aims for; needs a current Engine.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Seconds before the screen dims, or kNeverSleep / kSystemSetting.
    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    static NetworkReachability internetReachability();

    // Opens an http or https address in the desktop's browser (headless: records it);
    // anything else is refused with a warning. True when the address was handed over.
    static bool OpenURL(const std::string& url);
};

}  // namespace eng
