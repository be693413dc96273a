// Special items: the pick-up (record, hiding, counter by name, save, notice) and the notice
// texts, and the item's stored form in level templates.
#include <gtest/gtest.h>

#include <vector>

#include "ChallengeFixture.h"
#include "game/challenges/SpecialItem.h"
#include "game/challenges/specialItemNotifi.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace {

// The fixture builds a notice panel with two icons, a counter label and a pop animation, and steps
// once so the panel has started before a test uses it. Tests make items with Item() and hand the
// notice to PickUp() themselves.
class SpecialItemTest : public ChallengeTest {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        eng::GameObject* panel = engine->CreateGameObject("SpecialItemNotice");
        notice = panel->AddComponent<specialItemNotifi>();
        notice->SpecialItemsIcon = {Picture("shell"), Picture("star")};
        notice->IconImage = engine->CreateGameObject("Icon", panel)->AddComponent<eng::Image>();
        notice->CounterText = Label("Counter");
        anim = panel->AddComponent<eng::AnimationPlayer>();
        auto clip = std::make_shared<eng::AnimationClip>();
        clip->name = "pop";
        clip->length = 1;
        anim->clip = clip;
        // Without automatic play the clip stands still until a notice starts it, so isPlaying()
        // can serve as proof that a notice was shown. The clip's length of 1 keeps it running when
        // it is checked straight after the pick-up.
        anim->playAutomatically = false;
        notice->NotifAnim = anim;
        Step();
    }

    // The three values have separate jobs: the name selects the counter, icon is a position in
    // SpecialItemsIcon, and index is what the level record stores. Every call makes a new object,
    // which repeated rounds need because a pick-up hides its item.
    SpecialItem* Item(const std::string& name, int icon, int index) {
        SpecialItem* s = engine->CreateGameObject("Special_" + name)->AddComponent<SpecialItem>();
        s->ItemName = name;
        s->Item = icon;
        s->ItemIndex = index;
        return s;
    }

    specialItemNotifi* notice = nullptr;
    eng::AnimationPlayer* anim = nullptr;
};

// One PickUp() call must update the counter, the level record, storage, the item's visibility and
// the notice, and the checks follow all of these in each round.
TEST_F(SpecialItemTest, PickUpCountsTheNameAndShowsTheCountAgainstAHundred) {
    struct Case {
        const char* what;
        int countBefore;  // -1: the name has no counter entry yet
        const char* shown;
    };
    // The hundred is only part of the text and not a limit: a count of 100 becomes 101 and shows
    // as "101/100 ". The space at the end belongs to the expected text.
    const Case cases[] = {
        {"first pick-up of a new name", -1, "1/100 "},
        {"a name the menu added with count 0", 0, "1/100 "},
        {"the 101st pick-up goes past the hundred", 100, "101/100 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds share one fixture, so the counters, level record, stored data, label and
        // animation are all reset here. Otherwise a round could pass on what the one before it
        // left behind.
        save->SpecialItemHolder = {{"Star", 4}};  // an earlier name keeps its place in front
        // An existing "Shell" entry sits at position 1 behind "Star". In the -1 case the pick-up
        // has to append it, which gives the same position, so the checks below fit all three
        // rounds.
        if (c.countBefore >= 0) save->SpecialItemHolder.push_back({"Shell", c.countBefore});
        save->BasicArtLevels[0].SpecialItemIndex.clear();
        eng::PlayerPrefs::DeleteAll();
        notice->CounterText->text.clear();
        anim->Stop();

        SpecialItem* shell = Item("Shell", 0, 3);
        ASSERT_TRUE(shell->PickUp(notice));

        ASSERT_EQ(save->SpecialItemHolder.size(), 2u);
        EXPECT_EQ(save->SpecialItemHolder[0].ItemCount, 4);
        EXPECT_EQ(save->SpecialItemHolder[1].ItemName, "Shell");
        EXPECT_EQ(save->SpecialItemHolder[1].ItemCount, c.countBefore < 0 ? 1 : c.countBefore + 1);
        // The list holds the item's ItemIndex, 3, and not its icon number 0.
        EXPECT_EQ(save->BasicArtLevels[0].SpecialItemIndex, std::vector<int>{3});
        EXPECT_FALSE(shell->gameObject()->activeSelf());
        EXPECT_EQ(notice->CounterText->text, c.shown);
        EXPECT_EQ(notice->IconImage->sprite, notice->SpecialItemsIcon[0]);
        EXPECT_TRUE(anim->isPlaying());

        SaveData stored;
        ASSERT_TRUE(Stored(stored));
        ASSERT_EQ(stored.SpecialItemHolder.size(), 2u);
        EXPECT_EQ(stored.SpecialItemHolder[1].ItemCount, save->SpecialItemHolder[1].ItemCount);
        EXPECT_EQ(stored.BasicArtLevels[0].SpecialItemIndex, std::vector<int>{3});
    }
}

// "star" with 7 is there first and must not be taken for "Star". The first pick-up appends "Star"
// with 1 at position 1, and the second finds it and raises it to 2.
TEST_F(SpecialItemTest, ItemsOfOneNameShareOneCounterAndNamesMatchExactly) {
    save->SpecialItemHolder = {{"star", 7}};
    SpecialItem* first = Item("Star", 1, 0);
    SpecialItem* second = Item("Star", 1, 5);

    ASSERT_TRUE(first->PickUp(notice));
    ASSERT_TRUE(second->PickUp(notice));

    ASSERT_EQ(save->SpecialItemHolder.size(), 2u);  // "star" is another name
    EXPECT_EQ(save->SpecialItemHolder[0].ItemCount, 7);
    EXPECT_EQ(save->SpecialItemHolder[1].ItemName, "Star");
    EXPECT_EQ(save->SpecialItemHolder[1].ItemCount, 2);
    // The counter is shared by name, but the level record keeps each item's own index in the order
    // of the pick-ups.
    EXPECT_EQ(save->BasicArtLevels[0].SpecialItemIndex, (std::vector<int>{0, 5}));
    EXPECT_EQ(notice->CounterText->text, "2/100 ");
    EXPECT_EQ(notice->IconImage->sprite, notice->SpecialItemsIcon[1]);
    EXPECT_EQ(SpecialItem::CounterIndex("Star"), 1);
    // A name without an entry gives -1, so callers must check the result before using it as an
    // index.
    EXPECT_EQ(SpecialItem::CounterIndex("STAR"), -1);
}

// The premium list is sized first so that a record for level 2 exists there too. That it stays
// empty shows the pick-up chose the basic list despite the premium mode.
TEST_F(SpecialItemTest, EveryModeRecordsInTheBasicLevelRecordOfItsNumber) {
    gm->_LevelMode = LevelMode::PremiumLevel;
    gm->currentLevelNo = 2;
    save->PremiumLevels.resize(SaveData::LevelsPerMode);

    ASSERT_TRUE(Item("Shell", 0, 4)->PickUp(notice));

    EXPECT_EQ(save->BasicArtLevels[2].SpecialItemIndex, std::vector<int>{4});
    EXPECT_TRUE(save->PremiumLevels[2].SpecialItemIndex.empty());
}

// Whether a basic record exists must be settled before anything changes: a refused pick-up returns
// false, leaves the item visible and the count at 9, saves nothing and shows no notice.
TEST_F(SpecialItemTest, WithoutABasicLevelRecordNothingHappens) {
    struct Case {
        const char* what;
        int basicRecords;
        int level;
        bool progress;
    };
    // With three records the valid numbers are 0 to 2, so 3 tests the first one past the end and
    // -1 the one below the start.
    const Case cases[] = {
        {"no basic-level records", 0, 0, true},
        {"level number past the records", 3, 3, true},
        {"negative level number", 3, -1, true},
        {"no progress loaded", 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save->BasicArtLevels.assign(c.basicRecords, LevelSaveData{});
        save->SpecialItemHolder = {{"Shell", 9}};
        // The fixture's pointer still owns the progress when Instance is null, so the counters can
        // be checked in that round as well.
        SaveData::Instance = c.progress ? save : nullptr;
        gm->currentLevelNo = c.level;
        eng::PlayerPrefs::DeleteAll();
        notice->CounterText->text = "before";

        SpecialItem* shell = Item("Shell", 0, 1);
        EXPECT_FALSE(shell->PickUp(notice));

        EXPECT_TRUE(shell->gameObject()->activeSelf());
        EXPECT_EQ(save->SpecialItemHolder[0].ItemCount, 9);
        for (const LevelSaveData& r : save->BasicArtLevels) EXPECT_TRUE(r.SpecialItemIndex.empty());
        EXPECT_FALSE(HasStored());
        EXPECT_EQ(notice->CounterText->text, "before");
        EXPECT_FALSE(anim->isPlaying());
    }
}

// The two indexes are checked independently. Icon 5 is outside the two pictures, yet counter 0 is
// still written; then icon 1 is set while counter 3, past the single entry, leaves the old text
// standing.
TEST_F(SpecialItemTest, NoticeLeavesPartsWhoseIndexIsOutOfRange) {
    save->SpecialItemHolder = {{"Shell", 12}};
    notice->IconImage->sprite = nullptr;
    notice->ShowNotification(5, 0);
    EXPECT_EQ(notice->IconImage->sprite, nullptr);
    EXPECT_EQ(notice->CounterText->text, "12/100 ");

    notice->ShowNotification(1, 3);
    EXPECT_EQ(notice->IconImage->sprite, notice->SpecialItemsIcon[1]);
    EXPECT_EQ(notice->CounterText->text, "12/100 ");
}

// A template knows a component only by its registered name and its JSON fields. The test goes the
// same way, from a filled item to text and into a new item made by name, with different values so
// that swapped fields would show.
TEST_F(SpecialItemTest, TemplatesCreateItByNameWithItsFields) {
    ASSERT_TRUE(eng::ComponentRegistry::IsRegistered("SpecialItem"));
    SpecialItem source;
    source.Item = 2;
    source.ItemName = "Golden Shell";
    source.ItemIndex = 6;
    const std::string text = eng::JsonRecord::ToJson(source);

    // The returned pointer owns the component. The cast checks that the name led to the right
    // class, and copy merely borrows from made.
    std::unique_ptr<eng::Component> made = eng::ComponentRegistry::Create("SpecialItem");
    auto* copy = dynamic_cast<SpecialItem*>(made.get());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(eng::JsonRecord::FromJsonOverwrite(text, *copy));
    EXPECT_EQ(copy->Item, 2);
    EXPECT_EQ(copy->ItemName, "Golden Shell");
    EXPECT_EQ(copy->ItemIndex, 6);
}

}  // namespace
