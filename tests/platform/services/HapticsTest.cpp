// Haptics: requests are recorded in order; without a device the first one writes one
// information line; a device that lacks a pattern gets the plain vibration instead.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Haptics.h"
#include "support/FreshProcess.h"

using namespace eng;

namespace {

using HapticsTest = testsupport::FreshProcess;

TEST_F(HapticsTest, WithoutADeviceCallsAreRecordedAndLoggedOnce) {
    LogCapture log;
    Haptics::MediumImpact();
    Haptics::Failure();
    Haptics::Vibrate();
    EXPECT_EQ(Haptics::Calls(), (std::vector<HapticPattern>{HapticPattern::MediumImpact, HapticPattern::Failure,
                                                             HapticPattern::Vibrate}));
    EXPECT_EQ(log.Count("Haptics: no vibration device here; haptic feedback is not felt"), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning) + log.CountLevel(LogLevel::Error), 0);
}

TEST_F(HapticsTest, DeviceWithoutAPatternFallsBackToVibration) {
    std::vector<HapticPattern> played;
    Haptics::SetDevice([&](HapticPattern p) {
        if (p == HapticPattern::Failure) return false;  // this device only knows impacts and plain vibration
        played.push_back(p);
        return true;
    });
    Haptics::MediumImpact();
    Haptics::Failure();
    EXPECT_EQ(played, (std::vector<HapticPattern>{HapticPattern::MediumImpact, HapticPattern::Vibrate}));
    EXPECT_EQ(Haptics::Calls(), (std::vector<HapticPattern>{HapticPattern::MediumImpact, HapticPattern::Failure}));
}

}  // namespace
