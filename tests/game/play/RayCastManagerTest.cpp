// Tap input: presses and taps on hidden objects, the background and special items, the tap
// rules of doodle levels, the UI and tutorial exceptions and the input switches.
#include "TapInputFixture.h"

#include "game/areas/AreaUnloackManager.h"
#include "game/challenges/specialItemNotifi.h"
#include "platform/render/RenderService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

const eng::Vector2 kObject{0, 0};      // the hidden object
const eng::Vector2 kPicture{-1.5f, 1};  // background only
const eng::Vector2 kStar{2, 0};        // the special item
// The fixture's camera shows y from -5 to 5 and SetUp trims the picture to y = -4 to 4, so 4.6 is
// on screen yet outside the picture.
const eng::Vector2 kNothing{0, 4.6f};  // above the picture: no collider at all

}  // namespace

// Adds three things to the fixture's scene: a strip without colliders, a switch to doodle rules
// with a move budget, and a UI cover. Tests that call neither Doodle nor CoverWithUi run under
// basic-level rules with nothing over the picture.
class TapTest : public TapInputFixture {
public:
    void SetUp() override {
        TapInputFixture::SetUp();
        // Leave a strip above the picture with no collider.
        background->gameObject()->GetComponent<eng::BoxCollider2D>()->size = {20, 8};
        Step();
    }
    // Can be called again within a test to refill the budget, as the case table in DoodleTapRules
    // does.
    void Doodle(int moves) {
        gm->_LevelMode = LevelMode::DoodleLevel;
        start->TotalMoves = moves;
    }
    // A full-screen UI image over the picture.
    void CoverWithUi() {
        eng::GameObject* canvas = engine->CreateGameObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        eng::GameObject* panel = engine->CreateGameObject("Panel", canvas);
        auto* rt = eng::RectTransform::Ensure(panel);
        // Anchors at opposite corners with a zero sizeDelta stretch the panel to the whole canvas,
        // whatever the output size.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        panel->AddComponent<eng::Image>();
        Step();
    }
};

TEST_F(TapTest, BasicLevelFindsWhenThePressEndsWhereItWentDown) {
    // The pointer refers to a count shared by the listener and the fixture, so it stays readable
    // after the event is cleared, until the next CountFinds call.
    int* finds = CountFinds();
    std::vector<std::pair<int, eng::Vector3>> jumps;
    JumpIcon::OnIconJump.Add(static_cast<const void*>(this), [&](int id, eng::Vector3 p) { jumps.push_back({id, p}); });

    Down(kObject);
    EXPECT_EQ(*finds, 0);  // it might still become a pan
    // 90 frames of 1/60 s are 1.5 s, three times the hold that already spoils a tap in doodle
    // levels.
    Step(90);              // a long hold still finds
    Up(kObject);
    EXPECT_EQ(*finds, 1);
    EXPECT_FALSE(cross->activeSelf());
    const eng::Vector3 popupAt = popup->transform().position();
    EXPECT_NEAR(popupAt.x, 0, 1e-4);
    // The popup goes 0.6 world units above the object's centre, which here is also the press
    // point.
    EXPECT_NEAR(popupAt.y, 0.6, 1e-4);
    EXPECT_FALSE(popupAnimator->GetBool("isHidding"));
    // The fixture's controller enters this state only through the isCollected trigger, so being in
    // it shows that the trigger was fired.
    EXPECT_TRUE(popupAnimator->IsInState("Collected"));
    EXPECT_EQ(Played("tap"), 1);
    EXPECT_EQ(Haptic(eng::HapticPattern::MediumImpact), 1);
    ASSERT_EQ(jumps.size(), 1u);
    // The fixture gives the object type 1, ID 2 and scrollViewID 3, all different, so a mix-up of
    // these fields would show here.
    EXPECT_EQ(jumps[0].first, 3);  // the kind's strip entry
    // The jump starts in screen pixels, not world units: the world origin is the middle of the
    // 540x960 output, (270, 480).
    const eng::Vector2 screen = Screen(kObject);
    EXPECT_NEAR(jumps[0].second.x, screen.x, 1e-3);
    EXPECT_NEAR(jumps[0].second.y, screen.y, 1e-3);
    EXPECT_EQ(tap->tapedobject.get(), nullptr);
    EXPECT_EQ(tap->holdingTime, 0);
}

// A press that strays beyond the slop is a pan: it finds nothing and picks nothing up, even
// when the finger comes back before lifting. Offsets are in slops, along x.
TEST_F(TapTest, PressThatStraysBeyondTheSlopIsAPan) {
    const eng::RenderService& screen = engine->Service<eng::RenderService>();
    // The slop is a share of the shorter screen side, 540 pixels here. Offsets in the table are
    // multiples of it, so the cases keep their meaning if kTapSlop changes.
    const float slop = RayCastManager::kTapSlop * std::min(screen.width(), screen.height());
    struct Case {
        const char* name;
        eng::Vector2 press;
        // Distance is judged from the press point, not along the path. The jitter case travels 0.4
        // + 0.7 + 0.8 = 1.9 slops but is never more than 0.5 away, so it finds; going out to 1.5
        // once spoils the press even though the finger lifts at 0.
        std::vector<float> moves;  // where the finger is in each held frame
        float release;
        int finds, specials;
    };
    const Case cases[] = {  // the finds last: a found object or item is gone
        {"dragged away", kObject, {0.5f, 2, 6}, 6, 0, 0},
        {"dragged beyond the slop and back", kObject, {1.5f, 0.2f}, 0, 0, 0},
        {"a special item dragged", kStar, {3}, 3, 0, 0},
        {"a special item within the slop", kStar, {0.5f}, 0.5f, 0, 1},
        {"jitter within the slop", kObject, {0.4f, -0.3f}, 0.5f, 1, 0},
    };
    // Adds up the saved count under this name, 0 while the holder has no such entry. The save
    // lives on through the loop, so each case compares with the value taken before its press.
    auto stars = [] {
        int n = 0;
        for (const auto& item : SaveData::Instance->SpecialItemHolder) n += item.ItemName == "Star" ? item.ItemCount : 0;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int* finds = CountFinds();
        const int before = stars();
        const eng::Vector2 at = Screen(c.press);
        Push(eng::InputEvent::Type::FingerDown, at);
        Step();
        for (float m : c.moves) {
            Push(eng::InputEvent::Type::FingerMove, {at.x + m * slop, at.y});
            Step();
        }
        Push(eng::InputEvent::Type::FingerUp, {at.x + c.release * slop, at.y});
        Step();
        EXPECT_EQ(*finds, c.finds);
        EXPECT_EQ(stars() - before, c.specials);
        // The event is static and each case adds its own counter, so the old listener is dropped
        // before the next one is registered.
        LevelManager::OnObjCollected.Clear();
    }
}

TEST_F(TapTest, FindWithoutVibrationGivesNoHapticAndReturnsHiddenHelpButtons) {
    eng::GameObject* helpGo = engine->CreateGameObject("Help");
    // Only the instance pointer and HelperBtns are needed, so the help object itself stays
    // inactive.
    helpGo->SetActive(false);
    HelpManager::instance = helpGo->AddComponent<HelpManager>();
    eng::GameObject* buttons = engine->CreateGameObject("HelperBtns");
    buttons->SetActive(false);
    HelpManager::instance->HelperBtns = buttons;
    gm->isVibrate = false;
    // With a power-up running and the help buttons hidden, one find has to end the power-up and
    // show the buttons again.
    gm->PowerUpIsActive = true;

    Tap(kObject);
    EXPECT_EQ(Haptic(eng::HapticPattern::MediumImpact), 0);
    EXPECT_FALSE(gm->PowerUpIsActive);
    EXPECT_TRUE(buttons->activeSelf());
}

// Doodle levels: only a quick, unmoved release of a press on an object finds it, and every
// tap (found, missed or on nothing) costs a move. Frames of 0.125 s keep the 0.5 s limit exact.
TEST_F(TapTest, DoodleTapRules) {
    struct Case {
        const char* name;
        eng::Vector2 press;
        // The press frame counts as well, so the hold is (heldFrames + 1) * 0.125 s: 2 gives 0.375
        // s and still finds, 3 gives exactly 0.5 s, which is already too long.
        int heldFrames;        // frames between the press and the release
        // Has no effect when heldFrames is 0, because the move is sent from inside the held-frame
        // loop.
        eng::Vector2 moveTo;   // where the finger is in the last held frame
        eng::Vector2 release;  // where it lifts
        int finds;
        int movesLeft;
    };
    // A release that is too late or has moved is no tap at all, so it leaves the 5 moves
    // untouched, while a quick miss costs one. At 96 pixels a unit, the hair's move of 0.01 is
    // about 1 pixel and is tolerated; 0.2 is about 19 pixels and is not.
    const Case cases[] = {
        {"quick still tap on an object", kObject, 0, kObject, kObject, 1, 4},
        {"held 0.375 s", kObject, 2, kObject, kObject, 1, 4},
        {"held 0.5 s", kObject, 3, kObject, kObject, 0, 5},
        {"moved at the release", kObject, 0, kObject, {0.2f, 0.2f}, 0, 5},
        {"moved while held, still at the release", kObject, 1, {0.2f, 0.2f}, {0.2f, 0.2f}, 0, 5},
        {"pressed on the object, dragged away", kObject, 1, kPicture, kPicture, 0, 5},
        {"a hair's move at the release", kObject, 0, kObject, {0.01f, 0}, 1, 4},
        {"quick tap on nothing", kNothing, 0, kNothing, kNothing, 0, 4},
        {"quick tap on the picture", kPicture, 0, kPicture, kPicture, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doodle(5);
        int* finds = CountFinds();
        Push(eng::InputEvent::Type::FingerDown, Screen(c.press));
        engine->Step(0.125);
        EXPECT_EQ(*finds, 0);  // never on the press
        for (int i = 0; i < c.heldFrames; ++i) {
            if (i == c.heldFrames - 1) Push(eng::InputEvent::Type::FingerMove, Screen(c.moveTo));
            engine->Step(0.125);
        }
        Push(eng::InputEvent::Type::FingerUp, Screen(c.release));
        engine->Step(0.125);
        EXPECT_EQ(*finds, c.finds);
        EXPECT_EQ(start->TotalMoves, c.movesLeft);
        EXPECT_EQ(tap->holdingTime, 0);
        LevelManager::OnObjCollected.Clear();
    }
}

// A drag that is still moving when the finger lifts finds nothing either.
TEST_F(TapTest, DoodleDragStillMovingAtTheReleaseFindsNothing) {
    Doodle(5);
    int* finds = CountFinds();
    Down(kObject);
    Move({0.5f, 0.5f});
    // The finger was last at (0.5, 0.5) and lifts at (-1.5, 1), so position changes in the very
    // frame of the release.
    Up(kPicture);
    EXPECT_EQ(*finds, 0);
    EXPECT_EQ(start->TotalMoves, 5);
}

TEST_F(TapTest, BackgroundPressPlacesTheCrossAndTheTapStartsItsAnimation) {
    Down(kPicture);
    EXPECT_TRUE(cross->activeSelf());
    EXPECT_NEAR(cross->transform().position().x, kPicture.x, 1e-4);
    EXPECT_NEAR(cross->transform().position().y, kPicture.y, 1e-4);
    // The marker is placed on the press, but its animation waits for the release, when the press
    // is known to be a tap.
    EXPECT_FALSE(crossAnimator->GetBool("isTapped"));  // only on the tap
    Up(kPicture);
    EXPECT_TRUE(crossAnimator->GetBool("isTapped"));
    EXPECT_EQ(tap->Bg.get(), nullptr);
}

TEST_F(TapTest, CrossNotReadyShowsNoAnimationButTheTapStillCostsAMove) {
    Doodle(3);
    // Readiness gates only the animation: the marker is still shown and the move is still spent, 3
    // to 2.
    crossReady->SetCrossNotReady();
    Tap(kPicture);
    EXPECT_TRUE(cross->activeSelf());
    EXPECT_FALSE(crossAnimator->GetBool("isTapped"));
    EXPECT_EQ(start->TotalMoves, 2);
    crossReady->SetCrossReady();
    Tap(kPicture);
    EXPECT_TRUE(crossAnimator->GetBool("isTapped"));
}

TEST_F(TapTest, CrossMarkerTimelineCalls) {
    // Set beforehand so that the false below proves SetCrossNotReady resets it.
    crossAnimator->SetBool("isTapped", true);
    crossReady->SetCrossNotReady();
    EXPECT_FALSE(crossReady->isReady);
    EXPECT_FALSE(crossAnimator->GetBool("isTapped"));

    crossReady->WrongPicksound();
    EXPECT_EQ(Played("wrong"), 1);
    EXPECT_EQ(Haptic(eng::HapticPattern::Failure), 1);
    // The sound does not depend on the vibration setting but the haptic does, so the second call
    // raises the sound count to 2 and leaves the haptic count at 1.
    gm->isVibrate = false;
    crossReady->WrongPicksound();
    EXPECT_EQ(Played("wrong"), 2);
    EXPECT_EQ(Haptic(eng::HapticPattern::Failure), 1);
}

TEST_F(TapTest, PressOverUiHidesLabelsButReachesNothingAndItsReleaseIsNoTap) {
    CoverWithUi();
    Doodle(5);
    int* finds = CountFinds();
    int hides = 0;
    ScrollViewItem::HideAllNames.Add(static_cast<const void*>(this), [&] { ++hides; });
    // Starts from false so that the true below must come from the presses.
    popupAnimator->SetBool("isHidding", false);

    Tap(kObject);
    Tap(kPicture);
    EXPECT_EQ(hides, 2);
    EXPECT_TRUE(popupAnimator->GetBool("isHidding"));
    EXPECT_EQ(*finds, 0);
    EXPECT_FALSE(cross->activeSelf());
    // Both releases came from presses stopped by the UI, so neither costs a move even under doodle
    // rules.
    EXPECT_EQ(start->TotalMoves, 5);
    EXPECT_EQ(tap->touchCountForAd, 0);
}

TEST_F(TapTest, DuringTheTutorialUiDoesNotBlockFindsButStillBlocksTheBackground) {
    CoverWithUi();
    gm->isTutorial = true;
    int* finds = CountFinds();
    Tap(kObject);  // basic level: found on the press
    EXPECT_EQ(*finds, 1);
    Tap(kPicture);
    EXPECT_FALSE(cross->activeSelf());

    // The same covered tap cost nothing outside the tutorial; with isTutorial set it finds the
    // object and takes the moves from 5 to 4.
    Doodle(5);
    Tap(kObject);  // doodle level: the release counts as a tap
    EXPECT_EQ(*finds, 2);
    EXPECT_EQ(start->TotalMoves, 4);
}

TEST_F(TapTest, WhileShowingUiPressesAreIgnoredButReleasesStillCount) {
    Doodle(5);
    int* finds = CountFinds();
    Down(kObject);  // the press before the overlay keeps its object
    // The flag stops new presses only. The object taken by the earlier press is still held, so
    // this release finds it.
    gm->isShowingUI = true;
    Up(kObject);
    EXPECT_EQ(*finds, 1);
    EXPECT_EQ(start->TotalMoves, 4);

    int hides = 0;
    ScrollViewItem::HideAllNames.Add(static_cast<const void*>(this), [&] { ++hides; });
    Tap(kObject);  // ignored press, still a tap on nothing
    EXPECT_EQ(hides, 0);
    EXPECT_EQ(*finds, 1);
    EXPECT_EQ(start->TotalMoves, 3);
}

TEST_F(TapTest, InputOffIgnoresEverythingIncludingTheReleaseOfAnEarlierPress) {
    Doodle(5);
    int* finds = CountFinds();
    Down(kObject);
    tap->CanInput = false;
    // Taken after input is switched off and compared exactly at the end: the time must neither
    // grow nor be reset while CanInput is false.
    const float held = tap->holdingTime;
    Up(kObject);
    Tap(kPicture);
    EXPECT_EQ(*finds, 0);
    EXPECT_EQ(start->TotalMoves, 5);
    EXPECT_FALSE(cross->activeSelf());
    EXPECT_EQ(tap->holdingTime, held);
}

TEST_F(TapTest, PressCounterCountsPressesThatHitSomething) {
    Tap(kObject);
    Tap(kPicture);
    Tap(kNothing);
    // The object and the picture count, while the tap on the empty strip does not: three taps, two
    // hits.
    EXPECT_EQ(tap->touchCountForAd, 2);
    tap->AdsOnCounter();
    EXPECT_EQ(tap->touchCountForAd, 0);
}

TEST_F(TapTest, MovesNeverGoBelowZero) {
    Doodle(1);
    Tap(kNothing);
    // The first tap uses the last move, 1 to 0, and the second must leave it at 0 rather than -1.
    Tap(kNothing);
    EXPECT_EQ(start->TotalMoves, 0);
}

TEST_F(TapTest, TwoSpecialItemsOfOneNameShareOneCounter) {
    eng::GameObject* noticeGo = engine->CreateGameObject("Notice");
    auto* notice = noticeGo->AddComponent<specialItemNotifi>();
    notice->CounterText = engine->CreateGameObject("Count")->AddComponent<eng::Text>();
    tap->SpecialItemNotification = notice;
    auto* second = Box("Star2", 7, {-2, -2}, {1, 1})->AddComponent<SpecialItem>();
    second->ItemName = "Star";
    second->ItemIndex = 5;
    // The last of the three level records, indexes 0 to 2; the collected item indexes are stored
    // in it.
    gm->currentLevelNo = 2;
    Step();

    Tap(kStar);
    Tap({-2, -2});
    const SaveData& save = *SaveData::Instance;
    ASSERT_EQ(save.SpecialItemHolder.size(), 1u);
    EXPECT_EQ(save.SpecialItemHolder[0].ItemName, "Star");
    EXPECT_EQ(save.SpecialItemHolder[0].ItemCount, 2);
    // Both indexes are kept, in the order tapped, although the two items share one counter entry.
    EXPECT_EQ(save.BasicArtLevels[2].SpecialItemIndex, (std::vector<int>{4, 5}));
    EXPECT_FALSE(special->gameObject()->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_EQ(notice->CounterText->text, "2/100 ");
    EXPECT_EQ(Played("tap"), 2);
    EXPECT_EQ(Haptic(eng::HapticPattern::MediumImpact), 2);
    // SpItem gives the position of a name in the holder, or -1 when it is absent; the match is
    // case-sensitive.
    EXPECT_EQ(tap->SpItem("Star"), 0);
    EXPECT_EQ(tap->SpItem("star"), -1);
    // Progress is also written to the preferences as JSON text, and the check depends on the space
    // after the colon.
    EXPECT_NE(eng::PlayerPrefs::GetString("Json", "").find("\"ItemCount\": 2"), std::string::npos);
}

TEST_F(TapTest, SpecialItemWithoutABasicLevelRecordStaysAndCountsNothing) {
    gm->currentLevelNo = 7;  // the record list holds 3
    Tap(kStar);
    EXPECT_TRUE(special->gameObject()->activeSelf());
    EXPECT_TRUE(SaveData::Instance->SpecialItemHolder.empty());
    EXPECT_EQ(Played("tap"), 0);
    // The press still hit a collider, so it is counted even though the collection was refused.
    EXPECT_EQ(tap->touchCountForAd, 1);
}

TEST_F(TapTest, AnimatorsAndReadinessAreTakenFromTheMarkerAndPopupAtStart) {
    // The fixture assigns only the marker and popup objects; RayCastManager looks up these three
    // components on them when it starts.
    EXPECT_EQ(tap->crossAnimator.get(), crossAnimator);
    EXPECT_EQ(tap->dailogItemAnimator.get(), popupAnimator);
    EXPECT_EQ(tap->crossReady.get(), crossReady);
}

TEST_F(TapTest, MarkerAndPopupFallBackToTheAreaManagersWhenNotSet) {
    eng::GameObject* areaGo = engine->CreateGameObject("Areas");
    areaGo->SetActive(false);  // only its two references are read
    auto* areas = areaGo->AddComponent<AreaUnloackManager>();
    areas->crossPrefab = cross;
    areas->collecItemDailog = popup;
    // Must be set before the Step below, because the new RayCastManager reads its fallbacks when
    // it starts in that frame.
    start->AreaUnlockManager = areas;
    auto* second = engine->CreateGameObject("Input2")->AddComponent<RayCastManager>();
    Step();
    EXPECT_EQ(second->crossPrefab.get(), cross);
    EXPECT_EQ(second->collecItemDailog.get(), popup);
    EXPECT_EQ(second->crossAnimator.get(), crossAnimator);
    EXPECT_EQ(second->dailogItemAnimator.get(), popupAnimator);
    EXPECT_EQ(second->crossReady.get(), crossReady);
}
