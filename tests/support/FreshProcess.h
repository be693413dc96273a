// FreshProcess: a test fixture whose tests each start and end with the engine layer's
// process-wide state as a fresh process has it (eng::ResetProcessState), the log's console
// output muted meanwhile. A fixture that sets up more calls these first and last.
#pragma once

#include <gtest/gtest.h>

#include "platform/backend/ProcessState.h"
#include "platform/core/Log.h"

namespace testsupport {

class FreshProcess : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetStderr(false);
        eng::ResetProcessState();
    }
    void TearDown() override {
        eng::ResetProcessState();
        eng::Log::SetStderr(true);
    }
};

}  // namespace testsupport
