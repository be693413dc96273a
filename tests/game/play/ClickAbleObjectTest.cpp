// Tappable objects: a find is announced on the strip, level (or hard challenge) and area
// events in that order, or as a balloon pop; the found look of an object record; the stored
// names level templates use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelFixture.h"
#include "game/play/BackGround.h"
#include "platform/core/ComponentRegistry.h"

namespace {

// Calls CollectThis on objects and records which static events fire and in what order, then checks
// the look that an object record gives its object. Listen attaches one recorder to each of the
// five events, and all of them append to the same list, so order across different events can be
// compared. The mode flags and the level mode on gm decide the outcome, so each case sets them
// before it makes its object.
class ClickAbleObjectTest : public LevelFixture {
protected:
    // Records every announcement as "event(args)".
    void Listen() {
        ScrollViewAnimHandler::UpdateScrollView.Add(nullptr,
                                                    [this](int id) { heard.push_back("scroll(" + std::to_string(id) + ")"); });
        LevelManager::OnObjCollected.Add(nullptr, [this](int type, int id) {
            heard.push_back("level(" + std::to_string(type) + "," + std::to_string(id) + ")");
        });
        HardChallangeManager::OnObjCollected.Add(nullptr, [this](int type, int id) {
            heard.push_back("hard(" + std::to_string(type) + "," + std::to_string(id) + ")");
        });
        AreaUnloackManager::OnOjbectCollected.Add(nullptr, [this] { heard.push_back("area"); });
        BallonPopManager::OnBallonPop.Add(nullptr, [this] { heard.push_back("pop"); });
    }
    // The three numbers differ so that mixed-up arguments show: the strip event must carry
    // scrollViewID 4, the level and hard events type 2 and then ID 1.
    ClickAbleObject* Object() {
        auto* click = engine->CreateGameObject("Object")->AddComponent<ClickAbleObject>();
        click->type = 2;
        click->ID = 1;
        click->scrollViewID = 4;
        return click;
    }
    std::vector<std::string> heard;
};

TEST_F(ClickAbleObjectTest, AFindIsAnnouncedForTheSceneItWasMadeIn) {
    struct Case {
        const char* scene;
        bool challenge;
        bool hard;
        std::vector<std::string> heard;
        bool objectStays;
    };
    // The hard flag counts only together with challenge mode, so the second row behaves like a
    // plain level. A balloon pop skips the strip and area events and switches its object off.
    const Case cases[] = {
        {"level", false, false, {"scroll(4)", "level(2,1)", "area"}, true},
        {"level, hard flag left over", false, true, {"scroll(4)", "level(2,1)", "area"}, true},
        {"hard challenge", true, true, {"scroll(4)", "hard(2,1)", "area"}, true},
        {"balloon pop", true, false, {"pop"}, false},
    };
    // Called once, outside the loop: a second call would add the listeners again and record each
    // event twice.
    Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        heard.clear();
        gm->isChallageMode = c.challenge;
        gm->isHardChallange = c.hard;
        ClickAbleObject* click = Object();
        click->CollectThis();
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(click->gameObject()->activeSelf(), c.objectStays);
    }
}

TEST_F(ClickAbleObjectTest, TheAreaHandlerSeesTheFindAlreadyCountedAndRecorded) {
    Level level = Start(LevelMode::BasicLevel, 0, {{0, 0}});
    // Starts at -1, a count no find can give, so a handler that never ran would fail the checks.
    int liveCount = -1, storedCount = -1;
    bool flagged = false;
    // The values are read inside the handler, not after the tap, because the point is what is
    // already true when the area event fires. This rests on the level event being raised before
    // it.
    AreaUnloackManager::OnOjbectCollected.Add(nullptr, [&] {
        liveCount = level.manager->collectableObjs[0].totalCollectedItems;
        storedCount = save->BasicArtLevels[0].allObjs[0].totalCollectedItems;
        flagged = save->BasicArtLevels[0].allObjs[0].AllObjs[1].isCollected;
    });
    // The second object of the kind is tapped, so the flag must land on AllObjs[1] and not merely
    // on the first record.
    level.objects[0][1]->CollectThis();
    EXPECT_EQ(liveCount, 1);
    EXPECT_EQ(storedCount, 1);
    EXPECT_TRUE(flagged);
}

TEST_F(ClickAbleObjectTest, TheNotificationIsHiddenAtStartAndShownForAHelp) {
    ClickAbleObject* click = Object();
    click->notification = engine->CreateGameObject("Notification", click->gameObject());
    // The hiding happens once the engine steps, so the state is checked only after this.
    Step();
    EXPECT_FALSE(click->notification->activeSelf());
    click->ShowCollectNotification();
    EXPECT_TRUE(click->notification->activeSelf());
}

TEST_F(ClickAbleObjectTest, TheFoundLookDependsOnTheModeAndOnlyAppliesToFoundObjects) {
    struct Case {
        LevelMode mode;
        bool collected;
        bool active, colored, notified;
        int layer;
    };
    // An object not yet found is left as it was. A found one is switched off in basic and premium
    // levels, while in a doodle level it stays, shows its colour, hides its notification and moves
    // to layer 0.
    const Case cases[] = {
        {LevelMode::BasicLevel, false, true, false, true, kTapLayer},
        {LevelMode::DoodleLevel, false, true, false, true, kTapLayer},
        {LevelMode::BasicLevel, true, false, false, true, kTapLayer},
        {LevelMode::PremiumLevel, true, false, false, true, kTapLayer},
        {LevelMode::DoodleLevel, true, true, true, false, 0},
    };
    for (const Case& c : cases) {
        // The last digit tells found (1) from not found (0); the digits before it are the mode.
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.collected);
        gm->_LevelMode = c.mode;
        ClickAbleObject* click = Object();
        click->gameObject()->layer = kTapLayer;
        click->ColorItem = engine->CreateGameObject("Color", click->gameObject());
        click->ColorItem->SetActive(false);
        click->notification = engine->CreateGameObject("Notification", click->gameObject());
        // The record is filled in by hand and checked directly, so no level has to be started.
        const Obj record{1, c.collected, click->gameObject(), click};
        record.CheckForIsCollected();
        EXPECT_EQ(click->gameObject()->activeSelf(), c.active);
        EXPECT_EQ(click->ColorItem->activeSelf(), c.colored);
        // activeSelf is the child's own flag, so it stays true even when the found object above it
        // is switched off.
        EXPECT_EQ(click->notification->activeSelf(), c.notified);
        EXPECT_EQ(click->gameObject()->layer, c.layer);
    }
}

TEST_F(ClickAbleObjectTest, LevelTemplatesFindTheComponentsByTheirNames) {
    for (const char* name : {"ClickAbleObject", "BackGround"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(eng::ComponentRegistry::IsRegistered(name));
        // The name must survive the round trip, from name to component and back, because stored
        // templates refer to components by these strings.
        auto made = eng::ComponentRegistry::Create(name);
        ASSERT_TRUE(made);
        EXPECT_EQ(eng::ComponentRegistry::NameOf(*made), name);
    }
}

}  // namespace
