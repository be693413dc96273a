// LocalClock: the one source of local wall-clock time. Everything that reads "now" (lives,
// backups, logs) asks here, so tests and tools can fix the clock with SetOverride and move
// it with Advance; without an override it reads the system clock in the local time zone.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"

namespace eng {

class LocalClock {
public:
    static DateTime Now();
    static DateTime SystemNow();               // the real clock, ignoring any override
    static void SetOverride(DateTime now);     // Now() returns this until cleared or advanced
    static void Advance(TimeSpan by);          // moves the override (starting from the real clock if none)
    static void ClearOverride();
    static bool HasOverride();
};

}  // namespace eng
