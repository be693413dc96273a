// HelpManager: using the magnifying glass and the compass (the nearest-object search, the
// camera flight, the pointer), refusing them when nothing is left to find, the store and
// video offers of an empty stock and the rewards of watched videos.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "game/help/HelpFixture.h"
#include "game/state/AccessSettings.h"

namespace {

// Drives the help items through their button handlers and checks the live stock, the saved record,
// the labels and the scene objects together. A glass or compass use with stock searches for the
// nearest object still to be found, then flies the camera or turns on the pointer; a use without
// stock opens the store section and the video offer. A watched video comes back through the ad
// service and adds to the stock. Stocks are set before an item is used, so that live and stored
// counts start out equal.
class HelpManagerTest : public HelpScene {};

TEST_F(HelpManagerTest, GlassFromAStockOfTwoFliesToTheNearestOpenObjectAndMarksIt) {
    Stock(2, 1, 1);
    // From the origin Near is 5 away (3-4-5) and Far 12; the two inactive ones at distance 1 would
    // win if the search counted them.
    ClickAbleObject* far = Hidden("Far", {12, 0, 0});
    ClickAbleObject* near = Hidden("Near", {3, 4, 0});
    Hidden("Collected", {1, 0, 0}, 6, false);    // found objects are inactive
    Hidden("ClosedArea", {0, 1, 0}, 6, false);   // so are those of areas not yet open
    StepFrames(2);

    help->MagnifyGlassHelp();

    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->TotalMagnifiGlassCounter, 1);
    EXPECT_EQ(SaveData::Instance->MGlassHelpCount, 1);
    EXPECT_NE(StoredRecord().find("\"MGlassHelpCount\": 1"), std::string::npos) << StoredRecord();
    EXPECT_EQ(help->nearestObject.get(), near->gameObject());
    EXPECT_TRUE(Shown(near->notification));
    EXPECT_FALSE(Shown(far->notification));
    EXPECT_FALSE(Shown(help->HelperBtns));
    EXPECT_TRUE(gm->PowerUpIsActive);
    EXPECT_FLOAT_EQ(pinch->targetZoom(), 7);
    EXPECT_EQ(help->mgCountText->text, "1");
    EXPECT_TRUE(Shown(help->mgCouterBG));
    EXPECT_FALSE(Shown(help->mgAdBTN));
    EXPECT_EQ(Played("OtherBtn"), 1);

    // The flight takes about two seconds: after 1.0 the camera must be between start and goal, and
    // after 2.1 exactly on it.
    StepFor(1.0);  // half way: on its way, not there yet
    eng::Vector3 mid = camera->transform().position();
    EXPECT_GT(mid.x, 0.5f);
    EXPECT_LT(mid.x, 3.0f);
    StepFor(1.1);
    eng::Vector3 end = camera->transform().position();
    EXPECT_FLOAT_EQ(end.x, 3);
    EXPECT_FLOAT_EQ(end.y, 4);
    EXPECT_FLOAT_EQ(end.z, -10);  // the camera keeps its own depth
}

struct Candidate {
    eng::Vector3 at;
    int layer;
};
struct SearchCase {
    const char* name;
    bool doodle;
    std::vector<Candidate> candidates;  // created in this order
    int chosen;                         // index of the one the search must pick
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class NearestObjectSearch : public HelpScene, public ::testing::WithParamInterface<SearchCase> {};

// Distances 9, 3, 3 pick index 1: a tie does not replace the one already held, as with 5, 5, 5,
// which picks index 0. In doodle mode layer 0 marks an object as found, so those at 1 and 2 are
// skipped for the one at (7, 7) on layer 6.
TEST_P(NearestObjectSearch, PicksTheNearestStillToBeFound) {
    const SearchCase& c = GetParam();
    GameManager::Instance()->IsDoodleArt = c.doodle;
    Stock(1, 1, 1);
    std::vector<ClickAbleObject*> objects;
    // Creation order decides ties, so the objects must be made in the order of the list.
    for (size_t i = 0; i < c.candidates.size(); ++i)
        objects.push_back(Hidden("Object" + std::to_string(i), c.candidates[i].at, c.candidates[i].layer));
    StepFrames(1);

    // The compass exposes the search result twice, as the manager's nearest object and as the
    // pointer's target, without a flight to wait for.
    help->CompassHelp();

    ASSERT_TRUE(help->nearestObject);
    EXPECT_EQ(help->nearestObject->name, "Object" + std::to_string(c.chosen));
    EXPECT_EQ(campass->target, c.candidates[static_cast<size_t>(c.chosen)].at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestObjectSearch,
    ::testing::Values(
        SearchCase{"EqualDistanceFirstGatheredWins", false, {{{0, 5, 0}, 6}, {{5, 0, 0}, 6}, {{-5, 0, 0}, 6}}, 0},
        SearchCase{"NearerLaterOneBeatsEarlierOnes", false, {{{8, 0, 0}, 6}, {{6, 0, 0}, 6}, {{0, -2, 0}, 6}}, 2},
        SearchCase{"TieAfterANearerOneKeepsTheNearer", false, {{{9, 0, 0}, 6}, {{0, 3, 0}, 6}, {{3, 0, 0}, 6}}, 1},
        SearchCase{"DoodleSkipsColouredObjectsEvenWhenNearer", true, {{{1, 0, 0}, 0}, {{0, 2, 0}, 0}, {{7, 7, 0}, 6}}, 2},
        SearchCase{"OutsideDoodleTheLayerDoesNotMatter", false, {{{7, 7, 0}, 6}, {{1, 0, 0}, 0}}, 1}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST_F(HelpManagerTest, CompassPointsAtTheNearestObjectAndTakesOne) {
    Stock(1, 3, 1);
    Hidden("Target", {-4, 2, 0});
    campass->gameObject()->SetActive(false);
    StepFrames(1);

    help->CompassHelp();

    EXPECT_TRUE(campass->gameObject()->activeSelf());
    EXPECT_TRUE(campass->isReadyToLookAt);
    EXPECT_EQ(campass->target, eng::Vector3(-4, 2, 0));
    EXPECT_EQ(GameManager::Instance()->TotalCampassCounter, 2);
    EXPECT_EQ(SaveData::Instance->CampassHelpCount, 2);
    EXPECT_EQ(help->campasCountText->text, "2");
    EXPECT_FALSE(Shown(help->HelperBtns));
    EXPECT_TRUE(GameManager::Instance()->PowerUpIsActive);
    EXPECT_EQ(camera->transform().position(), eng::Vector3(0, 0, -10));  // the compass does not fly
}

// With nothing left to find, neither item can help: it is refused and the stock kept.
TEST_F(HelpManagerTest, GlassAndCompassAreRefusedWhenNothingIsLeftToFind) {
    // One of each in stock, so an empty stock cannot be the reason for the refusal.
    Stock(1, 1, 1);
    Hidden("Collected", {2, 0, 0}, 6, false);
    GameManager::Instance()->IsDoodleArt = true;
    Hidden("Coloured", {1, 0, 0}, 0);  // a found doodle object stays visible on layer 0
    StepFrames(1);
    campass->gameObject()->SetActive(false);

    help->MagnifyGlassHelp();
    help->CompassHelp();
    // Longer than the two-second flight, so one started by mistake would have moved the camera.
    StepFor(2.5);

    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->TotalMagnifiGlassCounter, 1);
    EXPECT_EQ(gm->TotalCampassCounter, 1);
    EXPECT_EQ(SaveData::Instance->MGlassHelpCount, 1);
    EXPECT_EQ(SaveData::Instance->CampassHelpCount, 1);
    EXPECT_EQ(StoredRecord(), "");  // nothing was saved
    EXPECT_FALSE(help->nearestObject);
    EXPECT_TRUE(Shown(help->HelperBtns));
    EXPECT_FALSE(gm->PowerUpIsActive);
    EXPECT_FALSE(campass->gameObject()->activeSelf());
    EXPECT_EQ(camera->transform().position(), eng::Vector3(0, 0, -10));
    EXPECT_EQ(Played("OtherBtn"), 2);  // the buttons still answer
}

TEST_F(HelpManagerTest, UpdateUIShowsCountsAndSwapsBadgeForVideoMarkerAtZero) {
    // Zero, positive and negative stock in one pass: -1 is shown as it is but counts as empty, so
    // its video marker appears.
    Stock(0, 4, -1);
    help->showAdForMGlass->SetActive(true);
    help->showAdForTimer->SetActive(true);

    help->UpdateUI();

    EXPECT_EQ(help->mgCountText->text, "0");
    EXPECT_EQ(help->campasCountText->text, "4");
    EXPECT_EQ(help->timerCountText->text, "-1");
    EXPECT_TRUE(Shown(help->mgAdBTN));
    EXPECT_FALSE(Shown(help->mgCouterBG));
    EXPECT_FALSE(Shown(help->campssAdBTN));
    EXPECT_TRUE(Shown(help->camCouterBG));
    EXPECT_TRUE(Shown(help->timerAdBTN));
    EXPECT_FALSE(Shown(help->timerCouterBG));
    EXPECT_FALSE(Shown(help->showAdForMGlass));
    EXPECT_FALSE(Shown(help->showAdForCampass));
    EXPECT_FALSE(Shown(help->showAdForTimer));
}

TEST_F(HelpManagerTest, StartHidesThePointerAndRefreshesTheButtonsInChallengesOnly) {
    for (bool challenge : {false, true}) {
        SCOPED_TRACE(challenge ? "challenge" : "level");
        GameManager::Instance()->isChallageMode = challenge;
        Stock(0, 0, 0);
        // A second manager takes over the instance as soon as it is added, before a frame runs.
        // Apart from the pointer and one label its references stay unset, so start and the refresh
        // have to cope with null ones.
        HelpManager* h = Object("Help2")->AddComponent<HelpManager>();
        h->campass = campass;
        h->mgCountText = Label("Count");
        campass->gameObject()->SetActive(true);
        campass->SetTargetPostion({1, 1, 0});
        EXPECT_EQ(HelpManager::instance.get(), h);
        StepFrames(1);
        EXPECT_FALSE(campass->gameObject()->activeSelf());
        EXPECT_FALSE(campass->isReadyToLookAt);
        EXPECT_EQ(h->mgCountText->text, challenge ? "0" : "");
    }
}

// Each item with an empty stock: its store section and its offer open and nothing is taken;
// a watched video adds exactly one of that item and closes the offer.
struct OfferCase {
    const char* name;
    std::function<void(HelpManager&)> use;    // the item's button
    std::function<void(HelpManager&)> watch;  // the offer's video button
    // Index into the store's DisableObjects, which the fixture fills as compass 0, glass 1, timer
    // 2, not in the order of the cases below.
    int storeEntry;
    // Pointers to members let one test body read the panel and the counts of whichever item the
    // case names.
    eng::Ref<eng::GameObject> HelpManager::*offer;
    int GameManager::*live;
    int SaveData::*stored;
};

void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class EmptyStockOffer : public HelpScene, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(EmptyStockOffer, OpensTheStoreAndTheOfferAndAWatchedVideoAddsOne) {
    const OfferCase& c = GetParam();
    AddManager();
    LoadAll();
    Stock(0, 0, 0);
    // Something is left to find, so the glass and compass are stopped by the empty stock and not
    // by the search.
    Hidden("Target", {1, 1, 0});
    StepFrames(1);

    c.use(*help);

    EXPECT_TRUE(store->gameObject()->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store->DisableObjects[i]->activeSelf(), i == c.storeEntry) << i;
    EXPECT_TRUE(Shown(help->*c.offer));
    EXPECT_EQ(GameManager::Instance()->*c.live, 0);
    EXPECT_TRUE(Shown(help->HelperBtns));
    EXPECT_EQ(timer->remainingTime, 90);  // no time was added

    c.watch(*help);
    ASSERT_EQ(ads().showing(), eng::AdService::FullScreen::RewardedVideo);
    // Skip counts as watching to the end here, whereas Close ends the video without a reward; the
    // frames after it let the reward arrive.
    ads().Skip();
    StepFor(0.5);

    GameManager* gm = GameManager::Instance();
    EXPECT_EQ(gm->*c.live, 1);
    // The unary star binds tighter than .*, so this reads the member of the record the shared
    // pointer holds.
    EXPECT_EQ(*SaveData::Instance.*c.stored, 1);
    // A sum of 1 with this item at 1 means the other two got nothing.
    EXPECT_EQ(gm->TotalMagnifiGlassCounter + gm->TotalCampassCounter + gm->TotalTimerCounter, 1);
    EXPECT_FALSE(Shown(help->*c.offer));
    EXPECT_EQ(Played("OtherBtn"), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Items, EmptyStockOffer,
    ::testing::Values(OfferCase{"Glass", &HelpManager::MagnifyGlassHelp, &HelpManager::ShowAdForMGlass, 1,
                                &HelpManager::showAdForMGlass, &GameManager::TotalMagnifiGlassCounter,
                                &SaveData::MGlassHelpCount},
                      OfferCase{"Compass", &HelpManager::CompassHelp, &HelpManager::ShowAdForCompass, 0,
                                &HelpManager::showAdForCampass, &GameManager::TotalCampassCounter,
                                &SaveData::CampassHelpCount},
                      OfferCase{"Timer", &HelpManager::TimerGlassHelp, &HelpManager::ShowAdForTimer, 2,
                                &HelpManager::showAdForTimer, &GameManager::TotalTimerCounter,
                                &SaveData::TimerHelpCout}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST_F(HelpManagerTest, AVideoNotWatchedToTheEndGivesNothing) {
    AddManager();
    LoadAll();
    Stock(0, 0, 0);
    // With no stock this opens the offer, which has to be still open at the end.
    help->CompassHelp();
    help->ShowAdForCompass();
    ASSERT_EQ(ads().showing(), eng::AdService::FullScreen::RewardedVideo);
    ads().Close();
    StepFor(1.0);
    EXPECT_EQ(GameManager::Instance()->TotalCampassCounter, 0);
    EXPECT_TRUE(Shown(help->showAdForCampass));
}

TEST_F(HelpManagerTest, ARewardArrivingAfterTheSceneIsGoneIsDropped) {
    AddManager();
    LoadAll();
    Stock(0, 0, 0);
    help->ShowAdForMGlass();
    ASSERT_EQ(ads().showing(), eng::AdService::FullScreen::RewardedVideo);
    // The manager dies while the video is still showing, so the reward finds its receiver gone and
    // must neither touch it nor raise the count.
    engine->DestroyImmediate(help->gameObject());
    ads().Skip();
    StepFor(0.5);
    EXPECT_EQ(GameManager::Instance()->TotalMagnifiGlassCounter, 0);
}

TEST_F(HelpManagerTest, RelaxedModeRefillsOneHelpPerCompletedAreaToTheKindHeldFewest) {
    StepFrames(1);
    Stock(1, 0, 0);
    help->RefillForArea();  // the usual rules: helps come from videos and the store only
    EXPECT_EQ(SaveData::Instance->MGlassHelpCount, 1);
    EXPECT_EQ(SaveData::Instance->CampassHelpCount, 0);

    AccessSettings::SetRelaxed(true);
    struct Step {
        int glass, compass;  // after one more completed area
    };
    // From 1 glass and 0 compasses the first area adds a compass, the tie at 1 and 1 goes to the
    // glass, and the third area evens it out at 2 and 2. Timer items stay at 0 although they are
    // the fewest, so the refill leaves them out.
    for (const Step& want : {Step{1, 1}, Step{2, 1}, Step{2, 2}}) {
        help->RefillForArea();
        EXPECT_EQ(SaveData::Instance->MGlassHelpCount, want.glass);
        EXPECT_EQ(SaveData::Instance->CampassHelpCount, want.compass);
        EXPECT_EQ(help->mgCountText->text, std::to_string(want.glass));
    }
    EXPECT_EQ(SaveData::Instance->TimerHelpCout, 0);
}

}  // namespace
