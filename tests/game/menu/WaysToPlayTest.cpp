// The ways to play on the settings page (text size, reduced motion, relaxed mode, search
// mode, high contrast): each press picks the next choice, is shown at once and again after a restart, and is
// stored as a preference of its own, so the progress record and its hash never change; and
// relaxed mode's doodle starts, which need no lives.
#include <gtest/gtest.h>

#include "game/lives/HourlyRewardSystem.h"
#include "game/menu/MenuFixture.h"
#include "game/state/AccessSettings.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace {

// Drives the choice handlers of HomeCanvesManager and checks that three things agree: what the
// menu shows, what AccessSettings reads back, and what PlayerPrefs holds. AddWaysMenu gives a menu
// just the labels and images these choices need, and Progress must come first in a process so that
// a record is loaded. Restart replaces the engine and the game's state but keeps the preference
// store, which is how a choice survives into the next menu. Text scale and contrast are static in
// eng::Text, so they belong to no single engine or menu.
class WaysToPlayTest : public MenuTest {
protected:
    // The sprites have no texture. They serve as two distinct pointers, so the tests can tell on
    // from off by identity.
    void SetUp() override {
        MenuTest::SetUp();
        on = eng::Sprite::Create(nullptr, eng::TextureRect{}, 100, {0.5f, 0.5f}, "ToggleOn");
        off = eng::Sprite::Create(nullptr, eng::TextureRect{}, 100, {0.5f, 0.5f}, "ToggleOff");
    }
    // The fields are filled inside the configure callback, which AddMenu runs while the object is
    // still inactive, so they are in place when the menu is enabled. The labels are made in the
    // current engine, so a new menu is needed after each Restart.
    HomeCanvesManager* AddWaysMenu() {
        return AddMenu([&](HomeCanvesManager& m) {
            m.textSizeLabel = With<eng::Text>("TextSizeChoice");
            m.reducedMotionBtn = With<eng::Image>("ReducedMotionBtn");
            m.relaxedBtn = With<eng::Image>("RelaxedBtn");
            m.searchModeLabel = With<eng::Text>("SearchModeChoice");
            m.highContrastBtn = With<eng::Image>("HighContrastBtn");
            m.ToggleOnSprite = on;
            m.ToggleOffSprite = off;
        });
    }
    std::shared_ptr<eng::Sprite> on, off;
};

TEST_F(WaysToPlayTest, EveryChoiceStartsAtTheGameAsItAlwaysPlayed) {
    Progress();
    HomeCanvesManager* menu = AddWaysMenu();
    EXPECT_EQ(menu->textSizeLabel->text, "Normal");
    EXPECT_EQ(menu->reducedMotionBtn->sprite, off);
    EXPECT_EQ(menu->relaxedBtn->sprite, off);
    EXPECT_EQ(menu->searchModeLabel->text, "Picture");
    EXPECT_EQ(menu->highContrastBtn->sprite, off);
    EXPECT_EQ(eng::Text::Scale(), 1);
    EXPECT_FALSE(eng::Text::HighContrast());
}

TEST_F(WaysToPlayTest, EachPressPicksTheNextChoiceStoresItApartFromTheRecordAndShowsIt) {
    struct Case {
        const char* name;
        void (HomeCanvesManager::*click)();
        const char* key;
        std::vector<int> stored;  // after each press, the last wrapping round to the first choice
    };
    // Three-way choices store 1, 2, 0 and two-way ones 1, 0, so each row starts from 0 and ends
    // back on it. Each row has a key of its own.
    const Case cases[] = {
        {"text size", &HomeCanvesManager::OnClickTextSize, AccessSettings::TextSizeKey, {1, 2, 0}},
        {"reduced motion", &HomeCanvesManager::OnClickReducedMotion, AccessSettings::ReducedMotionKey, {1, 0}},
        {"relaxed", &HomeCanvesManager::OnClickRelaxed, AccessSettings::RelaxedKey, {1, 0}},
        {"search", &HomeCanvesManager::OnClickSearchMode, AccessSettings::SearchModeKey, {1, 2, 0}},
        {"contrast", &HomeCanvesManager::OnClickHighContrast, AccessSettings::HighContrastKey, {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Progress();
        // Saved before the menu exists, so the string read next is the baseline for the whole row.
        Tolm_SaveLoad::SaveProgress();
        const std::string record = eng::PlayerPrefs::GetString("Json");
        HomeCanvesManager* menu = AddWaysMenu();
        for (int want : c.stored) {
            // Without this the recorder would still hold the clips of earlier presses, and the
            // exact one-clip comparison would fail.
            ClearPlayed();
            (menu->*c.click)();
            EXPECT_EQ(Played(), std::vector<std::string>{"OtherBtn"});
            // The fallback of -1 is no valid choice, so a key that was never written cannot pass
            // as 0.
            EXPECT_EQ(eng::PlayerPrefs::GetInt(c.key, -1), want);
        }
        // The whole string is compared after the last press, so a changed field or hash would show
        // here.
        EXPECT_EQ(eng::PlayerPrefs::GetString("Json"), record);
    }
}

TEST_F(WaysToPlayTest, ChoicesAreShownAndAppliedAgainAfterARestart) {
    Progress();
    HomeCanvesManager* menu = AddWaysMenu();
    // Two presses step the size 0, 1, 2, which is "Larger" at a scale of 1.5. The two search
    // presses below reach "Words" in the same way.
    menu->OnClickTextSize();
    menu->OnClickTextSize();
    menu->OnClickReducedMotion();
    menu->OnClickRelaxed();
    menu->OnClickSearchMode();
    menu->OnClickSearchMode();
    menu->OnClickHighContrast();
    EXPECT_EQ(eng::Text::Scale(), 1.5f);  // at once, on the labels already shown
    EXPECT_TRUE(eng::Text::HighContrast());
    Restart();
    // Both are put back by hand, so the 1.5 and the high contrast checked at the end must come
    // from the stored choices and not from the presses above.
    eng::Text::SetScale(1);
    eng::Text::SetHighContrast(false);
    Progress();
    menu = AddWaysMenu();
    EXPECT_EQ(menu->textSizeLabel->text, "Larger");
    EXPECT_EQ(menu->reducedMotionBtn->sprite, on);
    EXPECT_EQ(menu->relaxedBtn->sprite, on);
    EXPECT_EQ(menu->searchModeLabel->text, "Words");
    EXPECT_EQ(menu->highContrastBtn->sprite, on);
    AccessSettings::Apply();
    EXPECT_EQ(eng::Text::Scale(), 1.5f);
    EXPECT_TRUE(eng::Text::HighContrast());
}

TEST_F(WaysToPlayTest, AStoredValueThatIsNoChoiceReadsAsTheDefault) {
    // Presses store 0 to 2 here, so 7 is past the last size. The -1 below is not zero, yet must
    // not read as on.
    eng::PlayerPrefs::SetInt(AccessSettings::TextSizeKey, 7);
    eng::PlayerPrefs::SetInt(AccessSettings::RelaxedKey, -1);
    eng::PlayerPrefs::SetString(AccessSettings::SearchModeKey, "words");  // another kind
    EXPECT_EQ(AccessSettings::textSize(), TextSize::Normal);
    EXPECT_FALSE(AccessSettings::relaxed());
    EXPECT_EQ(AccessSettings::searchMode(), SearchMode::Picture);
}

TEST_F(WaysToPlayTest, SettingsFromTheCommandLineAreAllOrNothing) {
    std::string error;
    EXPECT_TRUE(AccessSettings::SetFromText("text=large,relaxed=on,search=words", error)) << error;
    EXPECT_EQ(AccessSettings::textSize(), TextSize::Large);
    EXPECT_TRUE(AccessSettings::relaxed());
    EXPECT_EQ(AccessSettings::searchMode(), SearchMode::Words);
    EXPECT_FALSE(AccessSettings::reducedMotion());
    // Each bad text follows a valid "motion=reduced,", so a parser that stored parts as it read
    // them would leave reduced motion on. The empty text and "search=words," both make the whole
    // end in a comma, and "motion" alone has no value.
    for (const char* bad : {"text=huge", "relaxed=on,motion", "", "search=words,"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(AccessSettings::SetFromText(std::string("motion=reduced,") + bad, error));
        EXPECT_FALSE(AccessSettings::reducedMotion());  // nothing stored
    }
    EXPECT_FALSE(AccessSettings::SetFromText("text=huge", error));
    EXPECT_NE(error.find("\"text=huge\""), std::string::npos) << error;
}

TEST_F(WaysToPlayTest, RelaxedModeStartsADoodleLevelWithNoLivesAndTakesNone) {
    // With 0 lives the start would normally be refused, and with 2 one would be taken, so the two
    // passes cover both rules that relaxed mode lifts.
    for (int lives : {0, 2}) {
        SCOPED_TRACE(lives);
        Restart();
        RegisterScenes();
        AccessSettings::SetRelaxed(true);
        // Taken after Restart, because the reference must be to the record of the new process.
        SaveData& s = Progress();
        s.LifeCount = lives;
        Tolm_SaveLoad::SaveProgress();
        const std::string before = eng::PlayerPrefs::GetString("Json");
        eng::GameObject* panel = Obj("OutOfLives", false);
        auto* rewards = With<HourlyRewardSystem>("Lives", false);
        rewards->OutOfLivespanel = panel;
        HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) { m.RewardSystem = rewards; });
        menu->StartDoodleArtLevel(4);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_TRUE(engine->Service<eng::SceneManager>().IsLoading());
        EXPECT_EQ(GameManager::Instance()->_LevelMode, LevelMode::DoodleLevel);
        EXPECT_EQ(s.LifeCount, lives);
        EXPECT_EQ(eng::PlayerPrefs::GetString("Json"), before);

        // Back to the usual rules: the next start needs and takes a life again.
        AccessSettings::SetRelaxed(false);
        // The same menu follows the new setting without being rebuilt: 0 lives opens the panel and
        // stays at 0, while 2 lives becomes 1 with the panel closed.
        menu->StartDoodleArtLevel(4);
        EXPECT_EQ(panel->activeSelf(), lives == 0);
        EXPECT_EQ(s.LifeCount, lives == 0 ? 0 : lives - 1);
    }
}

}  // namespace
