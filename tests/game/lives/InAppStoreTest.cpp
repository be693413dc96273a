// The in-game store panel: closing it (sub-pages, see-more, scroll, content position, the
// help counters refreshed, the challenge timer resumed unless an ad screen is up), see-more,
// and the video life with and without a home menu.
#include <gtest/gtest.h>

#include "game/help/TimerManager.h"
#include "game/lives/HourlyRewardSystem.h"
#include "game/lives/InAppStore.h"
#include "game/menu/MenuFixture.h"

namespace {

class InAppStoreTest : public MenuTest {
protected:
    // A shown store panel with three sub-pages, its content and scroll view, past its first frame.
    InAppStore* AddStore(TimerManager* timer = nullptr) {
        eng::GameObject* panel = Obj("InGameStore");
        auto* store = panel->AddComponent<InAppStore>();
        for (int i = 0; i < 3; ++i) store->DisableObjects.push_back(Obj("Page" + std::to_string(i), i == 1, panel));
        store->seemoreBtn = Obj("SeeMore", false, panel);
        eng::GameObject* view = Obj("Scroll", true, panel);
        store->scrollReact = view->AddComponent<eng::ScrollRect>();
        store->ContentTransform = Obj("Content", true, view)->AddComponent<eng::RectTransform>();
        store->TimeManager = timer;
        StepFrames(1);
        return store;
    }
    TimerManager* AddTimer() {
        auto* timer = With<TimerManager>("Timer");
        StepFrames(1);
        timer->isTimerPause = true;  // paused while the store is up
        return timer;
    }
};

TEST_F(InAppStoreTest, ClosingPutsThePanelBackAndRefreshesTheHelpCounters) {
    SaveData& s = Progress();
    s.TimerHelpCout = 4;
    s.CampassHelpCount = 5;
    s.MGlassHelpCount = 6;
    InAppStore* store = AddStore();
    EXPECT_EQ(store->saveData, SaveData::Instance);
    store->OnclickSeemore();
    EXPECT_EQ(store->ContentTransform->transform().localPosition, eng::Vector3(0, 300, 0));
    EXPECT_TRUE(store->DisableObjects[1]->activeSelf());  // see-more changes nothing else

    store->OnCloseInGameStore();
    for (const auto& page : store->DisableObjects) EXPECT_FALSE(page->activeSelf());
    EXPECT_TRUE(store->seemoreBtn->activeSelf());
    EXPECT_FALSE(store->scrollReact->enabled());
    EXPECT_EQ(store->ContentTransform->transform().localPosition, eng::Vector3(0, 0, 0));
    EXPECT_FALSE(store->gameObject()->activeSelf());
    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->TotalTimerCounter, 4);
    EXPECT_EQ(gm->TotalCampassCounter, 5);
    EXPECT_EQ(gm->TotalMagnifiGlassCounter, 6);
}

TEST_F(InAppStoreTest, ClosingResumesTheTimerUnlessAnAdScreenIsUp) {
    struct Case {
        const char* name;
        std::vector<bool> adScreen;  // AdScreenIsactive calls before closing
        bool resumed;
    };
    const Case cases[] = {
        {"no ad screen", {}, true},
        {"ad screen up", {true}, false},
        {"ad screen gone again", {true, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Progress();
        TimerManager* timer = AddTimer();
        InAppStore* store = AddStore(timer);
        for (bool up : c.adScreen) store->AdScreenIsactive(up);
        store->OnCloseInGameStore();
        EXPECT_EQ(timer->isTimerPause, !c.resumed);
    }
    Restart();  // outside timed challenges there is no timer to resume
    Progress();
    InAppStore* store = AddStore();
    store->OnCloseInGameStore();
    EXPECT_FALSE(store->gameObject()->activeSelf());
}

TEST_F(InAppStoreTest, VideoLifeGoesAboveThreeAndTheMenuStaysFull) {
    AddManager();
    LoadAll();
    Progress();
    eng::GameObject* livesObj = Obj("Lives", false);
    auto* lives = livesObj->AddComponent<HourlyRewardSystem>();
    lives->timerText = With<eng::Text>("Timer");
    lives->lifeCount = With<eng::Text>("LifeCount");
    livesObj->SetActive(true);
    HomeCanvesManager* menu = AddMenu([&](HomeCanvesManager& m) { m.RewardSystem = lives; });
    InAppStore* store = AddStore();
    store->canvasManager = menu;
    EXPECT_EQ(lives->timerText->text, "Full");

    ClearPlayed();
    store->OnclickWatchVidGetLife();
    ads().Skip();
    StepFor(0.5);
    EXPECT_EQ(SaveData::Instance->LifeCount, 4);
    EXPECT_EQ(Stored().LifeCount, 4);
    EXPECT_EQ(lives->lifeCount->text, "4");
    EXPECT_EQ(lives->timerText->text, "Full");
    EXPECT_FALSE(lives->StartTimer);
    EXPECT_TRUE(Played().empty());  // the store's offer makes no sound
}

TEST_F(InAppStoreTest, VideoLifeWithoutAMenuIsStillSaved) {
    Progress().LifeCount = 0;
    InAppStore* store = AddStore();
    store->rewardlife();
    EXPECT_EQ(SaveData::Instance->LifeCount, 1);
    EXPECT_EQ(Stored().LifeCount, 1);
}

}  // namespace
