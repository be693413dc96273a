/*
 * Gives the game one front for application-wide settings and queries. Frame rate, reachability and
 * address opening are passed on to Time, Reachability and AddressOpener; only the sleep timeout is
 * stored here. The setters log an invalid value and keep the previous one.
 */
#include "platform/services/Application.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AddressOpener.h"

namespace eng {

namespace {
int gSleepTimeout = Application::kSystemSetting;  // stored until a backend keeps the screen awake
}

int Application::targetFrameRate() { return Time::targetFrameRate(); }

void Application::SetTargetFrameRate(int fps) {
    // -1 and positive rates pass; 0 and -5, for example, are refused and the current rate stays.
    if (fps == 0 || fps < -1) {
        Log::Warning("Application: target frame rate " + std::to_string(fps) + " is not valid (use -1 or a positive number)");
        return;
    }
    Time::SetTargetFrameRate(fps);
}

int Application::sleepTimeout() { return gSleepTimeout; }

void Application::SetSleepTimeout(int value) {
    // kSystemSetting is the lowest value accepted.
    if (value < kSystemSetting) {
        Log::Warning("Application: sleep timeout " + std::to_string(value) + " is not valid");
        return;
    }
    gSleepTimeout = value;
}

NetworkReachability Application::internetReachability() { return Reachability::Current(); }

bool Application::OpenURL(const std::string& url) { return AddressOpener::Open(url); }

}  // namespace eng
