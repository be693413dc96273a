// The home menu: the once-per-process load and the refresh on every showing, challenge card
// marks, the three settings (click first, saved, applied to pictures, mixer and vibration
// flag, and applied again after a restart), page and tab switching inside and outside their
// ranges, and the two outside links.
#include <gtest/gtest.h>

#include "game/menu/MenuFixture.h"
#include "game/play/CrossReady.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// Checks HomeCanvesManager by building a menu, calling its click methods, and comparing the record
// in memory, the text saved under "Json", the scene objects, the mixer and the recorded sounds. A
// test first puts a record in place, then calls AddMenu with a callback that fills in the menu's
// fields. The fields have to be set there, because the first showing already uses them and its
// marks and settings are checked as soon as AddMenu returns. Tests that call Restart build a new
// menu afterwards and reuse the two toggle sprites held by the fixture.
class HomeMenuTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The sprites have no texture, because the tests only compare which of the two objects a
        // picture holds.
        on = eng::Sprite::Create(nullptr, eng::TextureRect{}, 100, {0.5f, 0.5f}, "ToggleOn");
        off = eng::Sprite::Create(nullptr, eng::TextureRect{}, 100, {0.5f, 0.5f}, "ToggleOff");
    }
    // A menu with the three toggle pictures and sprites.
    HomeCanvesManager* AddSettingsMenu() {
        return AddMenu([&](HomeCanvesManager& m) {
            m.musicBtn = With<eng::Image>("MusicBtn");
            m.soundBtn = With<eng::Image>("SoundBtn");
            m.vibrateBtn = With<eng::Image>("VibrateBtn");
            m.ToggleOnSprite = on;
            m.ToggleOffSprite = off;
        });
    }
    // Both marks of a card start hidden, so a mark that is up later was put up by the menu or by
    // the test itself. The kind goes into the object names and keeps the easy and hard cards
    // apart.
    std::vector<ChallangeUI> ChallengeCards(const std::string& kind, int n) {
        std::vector<ChallangeUI> cards;
        for (int i = 0; i < n; ++i)
            cards.push_back({Obj(kind + "Tried" + std::to_string(i), false),
                             Obj(kind + "Complete" + std::to_string(i), false)});
        return cards;
    }
    // Held by the fixture and not by a scene, so the same two sprites can still be compared after
    // a Restart.
    std::shared_ptr<eng::Sprite> on, off;
};

TEST_F(HomeMenuTest, FirstShowingLoadsTheProgressAndLaterShowingsOnlyRefresh) {
    SaveData::Instance = std::make_shared<SaveData>();
    // A tried mark and music off both differ from a fresh record, so seeing them later shows that
    // the stored text was really read.
    SaveData::Instance->HardChallanges[2].isTried = true;
    SaveData::Instance->Music = false;
    Tolm_SaveLoad::SaveProgress();
    SaveData::Instance.reset();  // a new process: only the stored text is left

    std::vector<ChallangeUI> hard = ChallengeCards("Hard", 3);
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) { m.hardLevelBTNs = hard; });
    ASSERT_TRUE(SaveData::Instance);
    // Keeps hold of the loaded record, so the second showing can be checked for the same object
    // and not just for equal values.
    std::shared_ptr<SaveData> loaded = SaveData::Instance;
    EXPECT_EQ(menu->_saveData, loaded);
    EXPECT_TRUE(GameManager::Instance()->Initialized);
    EXPECT_TRUE(hard[2].isTriedUI->activeSelf());
    EXPECT_EQ(Db("Music"), -80);

    // A stored text that differs from the record in memory is not read again.
    SaveData other;
    // The stored text marks hard card 0 and the record in memory marks hard card 1. Whichever card
    // lights up after the next showing tells which of the two was used.
    other.HardChallanges[0].isCompleted = true;
    eng::PlayerPrefs::SetString("Json", eng::JsonRecord::ToJson(other));
    loaded->HardChallanges[1].isCompleted = true;  // a change made during play
    loaded->Music = true;
    // Hiding and showing the same object runs the showing code a second time within one process.
    menu->gameObject()->SetActive(false);
    menu->gameObject()->SetActive(true);
    EXPECT_EQ(SaveData::Instance, loaded);
    EXPECT_FALSE(hard[0].isCompleteUI->activeSelf());
    EXPECT_TRUE(hard[1].isCompleteUI->activeSelf());
    // Music was switched on directly in the record, without a click, so 0 dB here means a later
    // showing applies the settings again and not only the cards.
    EXPECT_EQ(Db("Music"), 0);
}

// Covers the four combinations of the two flags in both lists. A card can show completed without
// tried, so neither mark is derived from the other.
TEST_F(HomeMenuTest, ChallengeCardsShowTheirTriedAndCompletedMarks) {
    struct Case {
        bool tried, completed;
    };
    const Case cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    SaveData& s = Progress();
    for (int i = 0; i < 4; ++i) {
        s.EasyChallanges[i] = {cases[i].tried, cases[i].completed, 0};
        // The hard list gets the cases in reverse, so mixing up the lists would show: easy card 0
        // has neither mark, while hard card 0 takes case 3 and has both.
        s.HardChallanges[3 - i] = {cases[i].tried, cases[i].completed, 0};
    }
    std::vector<ChallangeUI> easy = ChallengeCards("Easy", 4);
    std::vector<ChallangeUI> hard = ChallengeCards("Hard", 4);
    for (auto& c : easy) c.isTriedUI->SetActive(true);  // a stale mark is taken down
    AddMenu([&](HomeCanvesManager& m) {
        m.easyLevelBTNs = easy;
        m.hardLevelBTNs = hard;
    });
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(easy[i].isTriedUI->activeSelf(), cases[i].tried);
        EXPECT_EQ(easy[i].isCompleteUI->activeSelf(), cases[i].completed);
        EXPECT_EQ(hard[3 - i].isTriedUI->activeSelf(), cases[i].tried);
        EXPECT_EQ(hard[3 - i].isCompleteUI->activeSelf(), cases[i].completed);
    }
}

TEST_F(HomeMenuTest, CardsWithoutASavedEntryKeepTheirStateAndTheSettingsStillApply) {
    SaveData& s = Progress();
    // Two entries for four cards: cards 2 and 3 have nothing saved, and the refresh must not index
    // past the end of the record.
    s.EasyChallanges.resize(2);
    s.EasyChallanges[1].isTried = true;
    s.sound = false;
    std::vector<ChallangeUI> easy = ChallengeCards("Easy", 4);
    // Put up by hand on a card without an entry. It must stay up, whereas a stale mark on a card
    // that has an entry is taken down.
    easy[3].isTriedUI->SetActive(true);
    easy[2].isTriedUI = nullptr;  // a card piece the scene left unset
    AddMenu([&](HomeCanvesManager& m) { m.easyLevelBTNs = easy; });
    EXPECT_TRUE(easy[1].isTriedUI->activeSelf());
    EXPECT_TRUE(easy[3].isTriedUI->activeSelf());
    EXPECT_FALSE(easy[3].isCompleteUI->activeSelf());
    // The saved sound setting is off, so -80 shows that the refresh got past the short list and
    // the unset piece and still applied the settings.
    EXPECT_EQ(Db("Sound"), -80);
}

TEST_F(HomeMenuTest, EachToggleClicksFirstThenFlipsSavesAndApplies) {
    // Pointers to members let one body test all three settings: the method to click, the flag in
    // the record and the picture that shows it.
    struct Case {
        const char* name;
        void (HomeCanvesManager::*click)();
        bool SaveData::*setting;
        eng::Ref<eng::Image> HomeCanvesManager::*picture;
        const char* group;  // mixer parameter, or null for vibration
    };
    const Case cases[] = {
        {"sound", &HomeCanvesManager::OnClickSoundBtn, &SaveData::sound, &HomeCanvesManager::soundBtn, "Sound"},
        {"music", &HomeCanvesManager::OnClickMusicBtn, &SaveData::Music, &HomeCanvesManager::musicBtn, "Music"},
        {"vibration", &HomeCanvesManager::OnClickVibrate, &SaveData::Vibrate, &HomeCanvesManager::vibrateBtn,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A restart and a fresh record for each setting, so the last check can expect all three
        // flags to be on.
        Restart();
        Progress();
        HomeCanvesManager* menu = AddSettingsMenu();
        EXPECT_EQ((menu->*c.picture)->sprite, on);
        ClearPlayed();

        (menu->*c.click)();  // off
        // Stops the test when the click did not play exactly one sound, since the next line reads
        // the first entry.
        ASSERT_EQ(Played(), std::vector<std::string>{"OtherBtn"});
        EXPECT_EQ(recorder().played()[0].groupDb, 0);  // the click starts before the new volume
        // A shared_ptr has no ->* operator, so the raw pointer is taken to reach the flag through
        // its member pointer.
        EXPECT_FALSE(SaveData::Instance.get()->*c.setting);
        EXPECT_FALSE(Stored().*c.setting);
        EXPECT_EQ((menu->*c.picture)->sprite, off);
        // Off is -80 dB and on is 0 dB on the mixer. Vibration has no mixer group and is checked
        // through the flag in GameManager instead.
        if (c.group) EXPECT_EQ(Db(c.group), -80);
        else EXPECT_FALSE(GameManager::Instance()->isVibrate);

        (menu->*c.click)();  // on again
        EXPECT_TRUE(Stored().*c.setting);
        EXPECT_EQ((menu->*c.picture)->sprite, on);
        if (c.group) EXPECT_EQ(Db(c.group), 0);
        else EXPECT_TRUE(GameManager::Instance()->isVibrate);
        // The other settings are untouched.
        EXPECT_TRUE(Stored().sound && Stored().Music && Stored().Vibrate);
    }
}

// Sound and vibration are turned off and music is left on, so the check after the restart shows
// each setting coming back with its own value and not one value for all.
TEST_F(HomeMenuTest, SettingsTurnedOffAreAppliedAgainByTheFirstShowingAfterARestart) {
    Progress();
    HomeCanvesManager* menu = AddSettingsMenu();
    menu->OnClickSoundBtn();
    menu->OnClickVibrate();

    Restart();
    EXPECT_EQ(Db("Sound"), 0);  // the mixer's own value until the menu is shown
    EXPECT_TRUE(GameManager::Instance()->isVibrate);
    // Progress is not called after this restart, so the record can only come from the stored text,
    // loaded by the menu's first showing.
    menu = AddSettingsMenu();
    EXPECT_EQ(Db("Sound"), -80);
    EXPECT_EQ(Db("Music"), 0);
    EXPECT_EQ(menu->soundBtn->sprite, off);
    EXPECT_EQ(menu->musicBtn->sprite, on);
    EXPECT_FALSE(GameManager::Instance()->isVibrate);
    EXPECT_EQ(menu->vibrateBtn->sprite, off);
}

TEST_F(HomeMenuTest, VibrationOffSilencesGameplayHaptics) {
    Progress();
    HomeCanvesManager* menu = AddSettingsMenu();
    auto* cross = With<CrossReady>("Cross");
    cross->WrongPicksound();
    // The first wrong pick must give one call. Without that, the unchanged count further down
    // would prove nothing.
    EXPECT_EQ(eng::Haptics::Calls().size(), 1u);
    menu->OnClickVibrate();
    cross->WrongPicksound();
    EXPECT_EQ(eng::Haptics::Calls().size(), 1u);
    Restart();
    // After a restart the vibration flag is on until a menu has been shown, so the menu has to
    // come before the wrong pick.
    menu = AddSettingsMenu();
    cross = With<CrossReady>("Cross");
    cross->WrongPicksound();
    // The list of calls carries on over the restart, so a count still at 1 means that no new
    // vibration was started.
    EXPECT_EQ(eng::Haptics::Calls().size(), 1u);
}

TEST_F(HomeMenuTest, LevelListTabsShowOnlyTheSelectedModeAndAlwaysClick) {
    std::vector<levelsHeaderBtns> tabs;
    for (int i = 0; i < 3; ++i)
        tabs.push_back({Obj("List" + std::to_string(i)), Obj("Underline" + std::to_string(i))});
    Progress();
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) { m.LevelsHeaderBtns_ = tabs; });
    // -1 and 3 lie outside the three tabs. Neither equals any i in the loop below, so the same
    // checks then expect every list and underline to be hidden, with the click still played.
    for (int mode : {1, 0, 2, -1, 3}) {
        SCOPED_TRACE(mode);
        ClearPlayed();
        menu->SelectMode(mode);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tabs[i].LevelsSv->activeSelf(), i == mode) << i;
            EXPECT_EQ(tabs[i].BtnUnderLine->activeSelf(), i == mode) << i;
        }
        EXPECT_EQ(Played(), std::vector<std::string>{"OtherBtn"});
    }
}

TEST_F(HomeMenuTest, ContinueAfterALevelShowsTheListOfItsMode) {
    std::vector<levelsHeaderBtns> tabs;
    for (int i = 0; i < 3; ++i)
        tabs.push_back({Obj("List" + std::to_string(i), i == 0), Obj("Underline" + std::to_string(i), i == 0)});
    Progress();
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) { m.LevelsHeaderBtns_ = tabs; });

    // DoodleLevel belongs to tab 1, while the scene starts on tab 0, so the continue has to switch
    // lists.
    GameManager::Instance()->_LevelMode = LevelMode::DoodleLevel;
    menu->OnclickLevelCompContinue();
    EXPECT_FALSE(tabs[0].LevelsSv->activeSelf());
    EXPECT_TRUE(tabs[1].LevelsSv->activeSelf());
    EXPECT_TRUE(tabs[1].BtnUnderLine->activeSelf());

    ClearPlayed();
    // 3 has no tab. Unlike SelectMode(3), which hides every list and clicks, the continue leaves
    // tab 1 showing and makes no sound.
    GameManager::Instance()->_LevelMode = static_cast<LevelMode>(3);
    menu->OnclickLevelCompContinue();
    EXPECT_TRUE(tabs[1].LevelsSv->activeSelf());
    EXPECT_TRUE(Played().empty());
}

TEST_F(HomeMenuTest, BottomBarShowsOnePageAndItsRaisedIcon) {
    std::vector<FooterBtnItms> items;
    for (int i = 0; i < 3; ++i)
        items.push_back({Obj("Page" + std::to_string(i)), Obj("Pop" + std::to_string(i)),
                         With<eng::Image>("Icon" + std::to_string(i))});
    Progress();
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) { m.FooterItems = items; });
    // Going from 2 to 0 checks that the earlier page closes. For -1 and 3 no page matches, so all
    // pages and raised icons are hidden and all three flat icons are enabled.
    for (int number : {2, 0, -1, 3}) {
        SCOPED_TRACE(number);
        ClearPlayed();
        menu->ShowHideMenuItems(number);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(items[i].panel->activeSelf(), i == number) << i;
            EXPECT_EQ(items[i].PopIcon->activeSelf(), i == number) << i;
            // The flat icon is the reverse of the raised one: it is switched off just for the
            // selected page, where the raised icon takes its place.
            EXPECT_EQ(items[i].IconImag->enabled(), i != number) << i;
        }
        EXPECT_EQ(Played(), std::vector<std::string>{"mainMenuBarBtn"});
    }
}

TEST_F(HomeMenuTest, TwoTabSwitchShowsOneListAndUnderline) {
    Progress();
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) {
        m.SimpleLevelsSV = Obj("SimpleList");
        m.SimpleLvlBtnUnderline = Obj("SimpleLine");
        m.DoodleLevelsSV = Obj("DoodleList", false);
        m.DoodleLvlBtnUnderline = Obj("DoodleLine", false);
    });
    auto shown = [&] {
        return std::vector<bool>{menu->SimpleLevelsSV->activeSelf(), menu->SimpleLvlBtnUnderline->activeSelf(),
                                 menu->DoodleLevelsSV->activeSelf(), menu->DoodleLvlBtnUnderline->activeSelf()};
    };
    // The scene starts on the simple list, so doodle is clicked first. Both clicks then have to
    // change all four objects.
    menu->OnClickDoodleArtBtn();
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true, true}));
    menu->OnClickSimpleArtBtn();
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Played(), (std::vector<std::string>{"OtherBtn", "OtherBtn"}));
}

TEST_F(HomeMenuTest, LinksGoToTheSafeOpenerAndClickEvenWhenRefused) {
    Progress();
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) {
        m.MoreGames = "https://example.com/more-games";
        // A script address in place of a web address. The opener must refuse it, so it is missing
        // from the opened list, yet the button still clicks.
        m.RateUs = "javascript:alert(1)";
    });
    menu->OnClickMoreGames();
    menu->OnClickRateUs();
    EXPECT_EQ(eng::AddressOpener::Opened(), std::vector<std::string>{"https://example.com/more-games"});
    EXPECT_EQ(Played(), (std::vector<std::string>{"OtherBtn", "OtherBtn"}));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);  // the refusal names the address
}

TEST_F(HomeMenuTest, WithoutAGameStartTheMenuStillWorksSilently) {
    // Cleared before the menu is built, so the menu finds no game start to keep. The sound setting
    // must still be flipped and stored, only without a click.
    GameStartManager::instance.reset();
    Progress();
    HomeCanvesManager* menu = AddSettingsMenu();
    EXPECT_FALSE(menu->Gamestartmanager);
    menu->OnClickSoundBtn();
    menu->ShowHideMenuItems(0);
    EXPECT_FALSE(Stored().sound);
    EXPECT_TRUE(Played().empty());
}

}  // namespace
