// The tests' main: registers the stored components as the application does, then runs the
// tests of the program it is linked into.
#include <gtest/gtest.h>

#include "game/play/RegisterGameComponents.h"
#include "platform/scene/RegisterEngineComponents.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    eng::RegisterEngineComponents();
    RegisterGameComponents();
    return RUN_ALL_TESTS();
}
