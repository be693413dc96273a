// AppHooks: the quit request stays set until cleared; the state dump hook answers only while set.
#include <gtest/gtest.h>

#include "platform/services/AppHooks.h"

using eng::AppHooks;

// Sets, reads and unsets the process-wide hooks; the quit flag is cleared first and last because
// it is static and would carry over to another test in the same process.
TEST(AppHooksTest, QuitRequestStaysUntilCleared) {
    AppHooks::ClearQuitRequest();
    EXPECT_FALSE(AppHooks::QuitRequested());
    AppHooks::RequestQuit();
    AppHooks::RequestQuit();
    EXPECT_TRUE(AppHooks::QuitRequested());
    EXPECT_TRUE(AppHooks::QuitRequested()) << "reading the flag does not clear it";
    AppHooks::ClearQuitRequest();
    EXPECT_FALSE(AppHooks::QuitRequested());
}

TEST(AppHooksTest, StateDumpAnswersOnlyWhileSet) {
    AppHooks::SetStateDump([] { return std::string("{\"a\":1}"); });
    EXPECT_TRUE(AppHooks::HasStateDump());
    EXPECT_EQ(AppHooks::DumpState(), "{\"a\":1}");
    // An empty function unsets the hook; DumpState then answers with empty text, where calling an
    // empty std::function would throw.
    AppHooks::SetStateDump({});
    EXPECT_FALSE(AppHooks::HasStateDump());
    EXPECT_EQ(AppHooks::DumpState(), "");
}
