// MenuCanvasTest: the composed home menu driven the way a player drives it, by presses on its
// controls: pages and level tabs, the locks of a fresh record, the starts of each card kind, the
// out-of-lives panel, the settings toggles and the refresh of the cards when the menu comes back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/menu/MenuFixture.h"
#include "game/scenes/GameSceneFixture.h"
#include "game/scenes/MenuCanvas.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/SceneSettings.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "platform/input/Input.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/ControlPress.h"

namespace {

// Each test calls BuildMenu first, after making any changes to the record that the cards must show
// from the start, then presses controls by object name and reads the outcome from the objects, the
// played clips, the saved record and GameManager. Tests that start a level or must prove none
// starts also call RegisterScenes before building.
class MenuCanvasTest : public MenuTest {
protected:
    // A small menu: three cards per level list, two challenges of each kind.
    eng::GameObject* BuildMenu() {
        SceneSettings::Menu settings;
        settings.maxToUnlockNextLevel = {5, 5, 5};
        settings.maxToUnlockNextDoodleArtLevel = {3, 3, 3};
        // One target per premium card, by index: card 1 waits for "Gem", which is why the start
        // test puts gems in the record to open PremiumCard_1.
        settings.premiumTargets = {"Star", "Gem", "Star"};
        settings.MoreGames = "https://example.org/more";
        settings.RateUs = "https://example.org/rate";
        settings.easyChallenges = 2;
        settings.hardChallenges = 2;
        // The counts match the three entries of each list above. Cards are numbered from zero, so
        // the last one is _2.
        MenuCanvas::Counts counts;
        counts.basicLevels = 3;
        counts.doodleLevels = 3;
        counts.premiumLevels = 3;
        SceneKit kit(*engine);
        canvas = MenuCanvas::Build(kit, settings, counts);
        StepFrames(2);
        // Drops whatever was played while the menu was built, so Played() holds only the clips of
        // later presses.
        ClearPlayed();
        return canvas;
    }

    // Reports a missing object but lets the test go on, since gtest's ASSERT macros need a void
    // function. The result can be null; Press and Open check for that.
    eng::GameObject* Named(const std::string& name) {
        eng::GameObject* go = engine->Find(name);
        EXPECT_TRUE(go) << name << " is not shown";
        return go;
    }
    bool Shown(const std::string& name) {
        eng::GameObject* go = engine->Find(name);
        // A name that finds nothing also counts as not shown, so a false result does not prove
        // that the object exists.
        return go && go->activeInHierarchy();
    }

    // A press and release at the centre of the named control, a frame for each edge.
    void Press(const std::string& name) {
        eng::GameObject* go = Named(name);
        if (go) testsupport::PressControl(*engine, *go, [this] { StepFrames(1); });
    }

    // The open look of a lock card: lock hidden, play shown, button interactable.
    bool Open(const std::string& card) {
        // The lock and play marks must be opposites, so a card showing both or neither fails the
        // test even where the caller expects it to be closed. A missing card reads as closed,
        // after Named has reported it.
        eng::GameObject* go = Named(card);
        if (!go) return false;
        const bool lock = go->transform().Find("Lock")->activeSelf();
        const bool play = go->transform().Find("Play")->activeSelf();
        EXPECT_NE(lock, play) << card;
        return !lock && play && go->GetComponent<eng::Button>()->interactable;
    }

    // Set by BuildMenu and not owned here. Once a started level has replaced the scene the menu is
    // gone, so this must not be used until the next BuildMenu.
    eng::GameObject* canvas = nullptr;
};

// The other tests reach controls by name alone, so a second object of the same name would make a
// press ambiguous. Hidden objects are counted too, because most pages and panels start out of
// view. A name that was never seen counts as 0.
TEST_F(MenuCanvasTest, EveryControlHasOneObjectOfItsName) {
    BuildMenu();
    std::map<std::string, int> seen;
    for (eng::GameObject* go : engine->AllObjects(true)) ++seen[go->name];
    const char* controls[] = {"MenuCanvas",       "Tab_Levels",         "Tab_Challenges",     "Tab_Settings",
                              "ModeTab_Basic",    "ModeTab_Doodle",     "ModeTab_Premium",    "MainLevelCard_0",
                              "MainLevelCard_2",  "DoodleCard_0",       "DoodleCard_2",       "PremiumCard_1",
                              "PremiumPlay_1",    "EasyChallengeCard_1", "HardChallengeCard_0", "MusicToggle",
                              "SoundToggle",      "VibrateToggle",      "MoreGames",          "RateUs",
                              "ClaimLife",        "WatchVideoForLife",  "CloseOutOfLives",    "OutOfLivesPanel",
                              "LifeCount",        "LifeTimer"};
    for (const char* name : controls) EXPECT_EQ(seen[name], 1) << name;
    EXPECT_EQ(seen["MainLevelCard_3"], 0);
}

TEST_F(MenuCanvasTest, BottomBarAndModeTabsSwitchWhatIsShown) {
    BuildMenu();
    EXPECT_TRUE(Shown("LevelsPage"));
    EXPECT_TRUE(Shown("BasicLevelsList"));
    struct Step {
        const char* press;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
        const char* clip;
    };
    // The steps run in this order on one menu, each starting where the last one ended. Tab_Levels
    // comes third so that the mode tabs are in view for the steps after it, and ModeTab_Basic
    // comes last so that its list has been hidden before it must return.
    const Step steps[] = {
        {"Tab_Challenges", {"ChallengesPage", "EasyChallengeCard_0"}, {"LevelsPage", "SettingsPage"}, "mainMenuBarBtn"},
        {"Tab_Settings", {"SettingsPage", "SoundToggle", "Credits"}, {"LevelsPage", "ChallengesPage"}, "mainMenuBarBtn"},
        {"Tab_Levels", {"LevelsPage", "BasicLevelsList"}, {"SettingsPage", "ChallengesPage"}, "mainMenuBarBtn"},
        {"ModeTab_Doodle", {"DoodleLevelsList", "DoodleCard_0"}, {"BasicLevelsList", "PremiumLevelsList"}, "OtherBtn"},
        {"ModeTab_Premium", {"PremiumLevelsList", "PremiumCard_0"}, {"BasicLevelsList", "DoodleLevelsList"}, "OtherBtn"},
        {"ModeTab_Basic", {"BasicLevelsList", "MainLevelCard_0"}, {"DoodleLevelsList", "PremiumLevelsList"}, "OtherBtn"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        // Cleared for each step, so the comparison below demands exactly one clip per press.
        ClearPlayed();
        Press(s.press);
        for (const char* name : s.shown) EXPECT_TRUE(Shown(name)) << name;
        for (const char* name : s.hidden) EXPECT_FALSE(Shown(name)) << name;
        EXPECT_EQ(Played(), std::vector<std::string>{s.clip});
    }
}

TEST_F(MenuCanvasTest, FreshRecordOpensOnlyTheFirstCardOfEachLockList) {
    RegisterScenes();
    BuildMenu();
    EXPECT_TRUE(Open("MainLevelCard_0"));
    EXPECT_FALSE(Open("MainLevelCard_1"));
    EXPECT_FALSE(Open("MainLevelCard_2"));
    Press("ModeTab_Doodle");
    EXPECT_TRUE(Open("DoodleCard_0"));
    EXPECT_FALSE(Open("DoodleCard_1"));
    Press("ModeTab_Premium");  // no target item yet: 100 missing, no play control
    EXPECT_FALSE(Shown("PremiumPlay_0"));
    EXPECT_EQ(Named("Missing")->GetComponent<eng::Text>()->text, "100");

    // A press on a locked card or a closed premium card starts nothing.
    Press("ModeTab_Basic");
    Press("MainLevelCard_1");
    Press("ModeTab_Premium");
    Press("PremiumCard_0");
    // A start would show as a scene load or as the player's-choice flag, which the next test sees
    // set after each successful press.
    EXPECT_FALSE(engine->Service<eng::SceneManager>().IsLoading());
    EXPECT_FALSE(GameManager::Instance()->PlayUserChoiseLevel);
}

TEST_F(MenuCanvasTest, EachCardKindStartsItsLevelOrChallenge) {
    struct Case {
        const char* page;
        const char* tab;
        const char* card;
        bool doodle;
        LevelMode mode;
        int level;
        int scene;
        int livesAfter;
    };
    // Only the doodle card costs a life, 3 down to 2; the other rows stay at 3. Challenges leave
    // the mode at BasicLevel and differ by scene: easy ones play in scene 2, hard ones in scene 3,
    // with the card's number as the level.
    const Case cases[] = {
        {"Tab_Levels", "ModeTab_Basic", "MainLevelCard_0", false, LevelMode::BasicLevel, 0, 1, 3},
        {"Tab_Levels", "ModeTab_Doodle", "DoodleCard_0", true, LevelMode::DoodleLevel, 0, 1, 2},
        {"Tab_Levels", "ModeTab_Premium", "PremiumCard_1", false, LevelMode::PremiumLevel, 1, 1, 3},
        {"Tab_Challenges", nullptr, "EasyChallengeCard_1", false, LevelMode::BasicLevel, 1, 2, 3},
        {"Tab_Challenges", nullptr, "HardChallengeCard_0", false, LevelMode::BasicLevel, 0, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // Each row needs its own fresh start: the rows after the doodle one expect 3 lives again,
        // and the previous row has already replaced the menu's scene.
        Restart();
        RegisterScenes();
        // The premium card of level 1 waits for 100 gems.
        SaveData& s = Progress();
        // Must be in the record before BuildMenu, so the card is already open when it is pressed.
        // 100 is the whole amount, as the fresh record shows "100" missing.
        s.SpecialItemHolder.push_back(_SpecialItem{"Gem", 100});
        BuildMenu();
        Press(c.page);
        if (c.tab) Press(c.tab);
        Press(c.card);
        GameManager* gm = GameManager::Instance();
        EXPECT_TRUE(gm->PlayUserChoiseLevel);
        EXPECT_EQ(gm->IsDoodleArt, c.doodle);
        EXPECT_EQ(gm->_LevelMode, c.mode);
        EXPECT_EQ(gm->currentLevelNo, c.level);
        EXPECT_EQ(s.LifeCount, c.livesAfter);
        if (c.doodle) {
            // The spent life must also be in the saved record, not just in memory.
            EXPECT_EQ(Stored().LifeCount, c.livesAfter);
        }
        // The choice above is checked right after the press; these frames then let the scene load
        // finish.
        StepFrames(6);
        EXPECT_EQ(engine->Service<eng::SceneManager>().GetActiveSceneBuildIndex(), c.scene);
        EXPECT_FALSE(engine->Find("MenuCanvas"));  // the menu went with its scene
    }
}

TEST_F(MenuCanvasTest, DoodleCardWithoutLivesOpensTheOutOfLivesPanelWhichCloses) {
    RegisterScenes();
    Progress().LifeCount = 0;
    BuildMenu();
    Press("ModeTab_Doodle");
    ClearPlayed();
    Press("DoodleCard_0");
    EXPECT_TRUE(Shown("OutOfLivesPanel"));
    EXPECT_EQ(Played(), std::vector<std::string>{"BackorResum"});
    EXPECT_FALSE(engine->Service<eng::SceneManager>().IsLoading());
    // The panel's countdown runs: no life yet, so the timer shows the wait.
    EXPECT_NE(Named("OutOfLivesTimer")->GetComponent<eng::Text>()->text, "Full");
    // The panel lies over the list: a press on the card's place reaches the panel, not the card.
    Press("DoodleCard_0");
    // Still the single clip from the first press: a card reached a second time would have added
    // another.
    EXPECT_EQ(Played(), std::vector<std::string>{"BackorResum"});
    StepFrames(30);  // the card has popped in
    Press("CloseOutOfLives");
    EXPECT_FALSE(Shown("OutOfLivesPanel"));
}

TEST_F(MenuCanvasTest, SettingsTogglesSaveAndShowTheirState) {
    BuildMenu();
    Press("Tab_Settings");
    // Pictures of their own, so the test does not depend on the built interface pictures.
    auto* menu = canvas->GetComponent<HomeCanvesManager>();
    auto picture = [](const char* name) {
        return std::make_shared<eng::Sprite>(nullptr, eng::TextureRect{}, 100.0f, eng::Vector2{0.5f, 0.5f}, name);
    };
    // Set before the first press, since the toggle puts one of these on its State image. Keeping
    // the same pointers lets the test compare which picture is shown.
    const auto onSprite = menu->ToggleOnSprite = picture("on");
    const auto offSprite = menu->ToggleOffSprite = picture("off");
    eng::Image* on = Named("SoundToggle")->transform().Find("State")->GetComponent<eng::Image>();
    // Sound starts on, so this press turns it off and the later one turns it on again, covering
    // both directions.
    Press("SoundToggle");
    EXPECT_FALSE(SaveData::Instance->sound);
    EXPECT_FALSE(Stored().sound);
    EXPECT_EQ(on->sprite, offSprite);
    EXPECT_FLOAT_EQ(Db("Sound"), HomeCanvesManager::OffDb);
    Press("VibrateToggle");
    EXPECT_FALSE(Stored().Vibrate);
    EXPECT_FALSE(GameManager::Instance()->isVibrate);
    Press("MusicToggle");
    EXPECT_FALSE(Stored().Music);
    EXPECT_FLOAT_EQ(Db("Music"), HomeCanvesManager::OffDb);
    Press("SoundToggle");
    EXPECT_TRUE(Stored().sound);
    EXPECT_EQ(on->sprite, onSprite);

    Press("RateUs");
    Press("MoreGames");
    // The whole list is compared in press order, so swapped addresses would fail.
    EXPECT_EQ(eng::AddressOpener::Opened(),
              (std::vector<std::string>{"https://example.org/rate", "https://example.org/more"}));
}

TEST_F(MenuCanvasTest, CardsFollowTheProgressEachTimeTheMenuIsShown) {
    BuildMenu();
    EXPECT_FALSE(Open("MainLevelCard_1"));
    canvas->SetActive(false);  // a level is played
    SaveData& s = *SaveData::Instance;
    // Level 0 reaches its limit of 5, which completes card 0 and opens card 1. Level 1 still has
    // nothing collected, so card 2 stays locked.
    s.SimpleLevelTotalCollectedObj[0] = 5;
    s.DoodleModeChalleneges[0].isCompleted = true;
    s.EasyChallanges[1].isCompleted = true;
    // The record was changed behind the hidden menu's back; showing it again is what makes the
    // cards read the new progress.
    canvas->SetActive(true);
    StepFrames(1);
    EXPECT_TRUE(Open("MainLevelCard_1"));
    EXPECT_FALSE(Open("MainLevelCard_2"));
    EXPECT_EQ(Named("MainLevelCard_0")->transform().Find("Status")->GetComponent<eng::Text>()->text, "Complete");
    Press("ModeTab_Doodle");
    EXPECT_TRUE(Named("DoodleCard_0")->transform().Find("Tick")->activeSelf());
    Press("Tab_Challenges");
    EXPECT_TRUE(Named("EasyChallengeCard_1")->transform().Find("Done")->activeSelf());
    // Only challenge 1 was completed, so the mark must follow the card's own index.
    EXPECT_FALSE(Named("EasyChallengeCard_0")->transform().Find("Done")->activeSelf());
}

}  // namespace
