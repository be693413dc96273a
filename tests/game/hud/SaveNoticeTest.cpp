// The notice while progress cannot be saved: shown for every state but "can save", with the
// text for a store that fails now or one this copy only reads, gone again once saving works,
// and made once however many scenes ask for it.
#include <gtest/gtest.h>

#include "game/hud/SaveNotice.h"
#include "game/scenes/SceneServices.h"
#include "platform/storage/StoreStatus.h"
#include "platform/ui/UiFixture.h"

namespace {

class SaveNoticeTest : public UiFixture {
protected:
    void SetUp() override {
        SceneServices::Ensure(engine, "test-key");
        Step();
        ASSERT_TRUE(SaveNotice::instance);
        notice = SaveNotice::instance.get();
    }
    void TearDown() override { eng::StoreStatus::Report(eng::StoreState::CanSave); }
    bool Shown() const { return notice->banner->activeInHierarchy(); }
    SaveNotice* notice = nullptr;
};

TEST_F(SaveNoticeTest, FollowsTheStoreStateEveryFrame) {
    struct Case {
        eng::StoreState state;
        bool shown;
        const char* text;  // when shown
    };
    const Case cases[] = {
        {eng::StoreState::CanSave, false, ""},
        {eng::StoreState::CannotSave, true, SaveNotice::CannotSaveText},
        {eng::StoreState::CanSave, false, ""},
        {eng::StoreState::LastSaveFailed, true, SaveNotice::CannotSaveText},
        {eng::StoreState::ReadOnly, true, SaveNotice::ReadOnlyText},
        {eng::StoreState::CanSave, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(eng::StoreStatus::Name(c.state));
        eng::StoreStatus::Report(c.state, "a reason");
        Step();
        EXPECT_EQ(Shown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(notice->label->text, c.text);
        }
    }
}

TEST_F(SaveNoticeTest, OneNoticeForTheWholeRun) {
    SceneServices::Ensure(engine, "test-key");
    Step();
    EXPECT_EQ(SaveNotice::instance.get(), notice);
    EXPECT_EQ(engine.FindObjectsOfType<SaveNotice>().size(), 1u);
}

}  // namespace
