// Hourly lives: the first run, the countdown and the free life at its end, one life after a
// long absence, lives from videos (also above 3, and reaching 3 while counting), the clock
// moved back (a claim time in the future counts as now), and stored claim times that are not
// tick counts.
#include <gtest/gtest.h>

#include "game/lives/HourlyRewardSystem.h"
#include "game/menu/MenuFixture.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// Runs the lives component against a clock that the tests move by hand and compares the saved
// lives, the stored claim time and the labels. A test sets up progress and, where needed, a claim
// time, then calls AddLives, and the first frame reads them. While lives are below three, an hour
// counts from the last claim; at its end one frame marks the life as due and a following one gives
// it and stamps the new claim time. Videos add lives apart from this hour. A claim time that
// cannot be used is replaced by the current time, with one warning.
class HourlyRewardSystemTest : public MenuTest {
protected:
    // The lives component with its labels and panel, on an object shown at once.
    HourlyRewardSystem* AddLives() {
        // Created inactive, so that the component does not start before its button, labels and
        // panel are in place; SetActive at the end starts it.
        eng::GameObject* go = Obj("Lives", false);
        auto* lives = go->AddComponent<HourlyRewardSystem>();
        lives->claimButton = With<eng::Button>("Claim");
        lives->timerText = With<eng::Text>("Timer");
        lives->lifeCount = With<eng::Text>("Lives");
        lives->OutOfLivespanel = Obj("OutOfLives", false);
        lives->OutoflivesTimerText = With<eng::Text>("OutOfLivesTimer");
        go->SetActive(true);
        return lives;
    }
    // The claim time is kept as decimal text of the tick count, the form that the component reads
    // back.
    static void StoreClaimTime(eng::DateTime t) { eng::PlayerPrefs::SetString("LastClaimTime", t.TicksText()); }
    static std::string StoredClaimTime() { return eng::PlayerPrefs::GetString("LastClaimTime"); }
    static void Advance(eng::TimeSpan by) { eng::LocalClock::Advance(by); }
    // Joins the two timer labels, so one comparison also proves that they agree.
    static std::string Timers(const HourlyRewardSystem* l) {
        return l->timerText->text + "|" + l->OutoflivesTimerText->text;
    }
};

TEST_F(HourlyRewardSystemTest, FirstRunWithThreeLivesIsFullAndStampsTheClaimTime) {
    Progress();
    HourlyRewardSystem* lives = AddLives();
    StepFrames(1);
    EXPECT_EQ(Timers(lives), "Full|Full");
    EXPECT_EQ(lives->lifeCount->text, "3");
    EXPECT_FALSE(lives->StartTimer);
    EXPECT_EQ(StoredClaimTime(), StartTime().TicksText());
    EXPECT_EQ(lives->timeToNextReward, eng::TimeSpan(1, 0, 0));
    // Five hours at full lives must change nothing: no fourth life, and the claim time is not
    // moved either.
    Advance(eng::TimeSpan(5, 0, 0));
    StepFrames(2);
    EXPECT_EQ(SaveData::Instance->LifeCount, 3);  // free lives stop at 3
    EXPECT_EQ(StoredClaimTime(), StartTime().TicksText());
}

TEST_F(HourlyRewardSystemTest, CountdownRunsOutAndTheNextUpdateGivesTheLife) {
    Progress().LifeCount = 2;
    // 59 minutes 30 seconds of the hour are gone, which leaves the 30 seconds shown below.
    StoreClaimTime(StartTime() - eng::TimeSpan(0, 59, 30));
    HourlyRewardSystem* lives = AddLives();
    StepFrames(1);
    EXPECT_EQ(Timers(lives), "00:00:30|00:00:30");
    EXPECT_EQ(lives->lifeCount->text, "2");
    // 30 - 10.5 leaves 19.5 seconds, and the label drops the half.
    Advance(eng::TimeSpan::FromSeconds(10.5));
    StepFrames(1);
    EXPECT_EQ(Timers(lives), "00:00:19|00:00:19");

    Advance(eng::TimeSpan::FromSeconds(19.5));  // exactly an hour since the last free life
    // The frame that reaches the full hour just sets canClaim; the life itself waits for the next
    // update.
    StepFrames(1);
    EXPECT_TRUE(lives->canClaim);
    EXPECT_EQ(SaveData::Instance->LifeCount, 2);  // due, not yet given
    Advance(eng::TimeSpan::FromSeconds(0.25));
    StepFrames(1);
    // 10.5 + 19.5 + 0.25 = 30.25 seconds. The new hour starts when the life is given, not when it
    // fell due a quarter of a second earlier.
    const eng::DateTime given = StartTime() + eng::TimeSpan::FromSeconds(30.25);
    EXPECT_FALSE(lives->canClaim);
    EXPECT_EQ(SaveData::Instance->LifeCount, 3);
    EXPECT_EQ(Stored().LifeCount, 3);
    EXPECT_EQ(lives->lifeCount->text, "3");
    EXPECT_EQ(Timers(lives), "Full|Full");
    EXPECT_EQ(StoredClaimTime(), given.TicksText());
    EXPECT_EQ(lives->lastClaimTime, given);
}

TEST_F(HourlyRewardSystemTest, LongAbsenceGivesExactlyOneLifeAndAFreshHour) {
    Progress().LifeCount = 0;
    StoreClaimTime(StartTime() - eng::TimeSpan(5, 0, 0));
    HourlyRewardSystem* lives = AddLives();
    StepFrames(1);
    // Five hours away are worth one life, not five, because the claim time jumps to now instead of
    // moving on by one hour.
    EXPECT_EQ(SaveData::Instance->LifeCount, 1);
    EXPECT_EQ(Stored().LifeCount, 1);
    EXPECT_EQ(lives->lifeCount->text, "1");
    EXPECT_EQ(StoredClaimTime(), StartTime().TicksText());
    // Half a second into the new hour 59:59.5 remains, shown as 00:59:59. The three frames also
    // prove that no second life follows.
    Advance(eng::TimeSpan::FromSeconds(0.5));
    StepFrames(3);
    EXPECT_EQ(Timers(lives), "00:59:59|00:59:59");
    EXPECT_EQ(SaveData::Instance->LifeCount, 1);
    EXPECT_TRUE(lives->StartTimer);
}

TEST_F(HourlyRewardSystemTest, ClockSetBackADayWhileCountingRestartsTheHourFromNow) {
    Progress().LifeCount = 1;
    StoreClaimTime(StartTime() - eng::TimeSpan(0, 20, 0));
    HourlyRewardSystem* lives = AddLives();
    StepFrames(1);
    EXPECT_EQ(Timers(lives), "00:40:00|00:40:00");
    // Cleared so that the count below holds just the warning about the clock.
    log.Clear();
    Advance(eng::TimeSpan(-24, 0, 0));  // the last free life now lies 23:40 ahead
    StepFrames(1);
    const eng::DateTime back = StartTime() - eng::TimeSpan(24, 0, 0);
    EXPECT_EQ(lives->lastClaimTime, back);
    EXPECT_EQ(StoredClaimTime(), back.TicksText());
    EXPECT_EQ(Timers(lives), "01:00:00|01:00:00");
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
    Advance(eng::TimeSpan(1, 0, 0));
    // Two frames are needed after the hour: one to mark the life as due and one to give it.
    StepFrames(2);
    EXPECT_EQ(SaveData::Instance->LifeCount, 2);
}

// A claim time stored ahead of the clock (the clock once read a later date) counts as now:
// the next life is an hour away, not years.
TEST_F(HourlyRewardSystemTest, ClaimTimesInTheFutureCountAsNow) {
    // One time lies far ahead and one a single second, so the rule has to hold right next to the
    // present as well.
    const eng::DateTime ahead[] = {eng::DateTime::FromParts(2100, 1, 1, 12, 0, 0),
                                   StartTime() + eng::TimeSpan::FromSeconds(1)};
    for (eng::DateTime stored : ahead) {
        SCOPED_TRACE(stored.ToString());
        // Both the component and the stored values are set up anew in each pass, because the pass
        // before has already corrected its claim time.
        Restart();
        Progress().LifeCount = 1;
        StoreClaimTime(stored);
        log.Clear();
        HourlyRewardSystem* lives = AddLives();
        StepFrames(1);
        EXPECT_EQ(lives->lastClaimTime, StartTime());
        EXPECT_EQ(StoredClaimTime(), StartTime().TicksText());
        EXPECT_EQ(Timers(lives), "01:00:00|01:00:00");
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
    }
}

TEST_F(HourlyRewardSystemTest, ClaimTimesThatAreNotTickCountsStartAgainFromNow) {
    // Among these are letters, a minus sign, a digit string with a letter behind it, one with a
    // blank in front, and a number too large for 64 bits. A lenient parser would accept some of
    // them in part.
    const char* texts[] = {"", "abc", "-5", "12x", " 42", "99999999999999999999"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Restart();
        Progress().LifeCount = 2;
        eng::PlayerPrefs::SetString("LastClaimTime", text);
        log.Clear();
        HourlyRewardSystem* lives = AddLives();
        StepFrames(1);
        EXPECT_EQ(StoredClaimTime(), StartTime().TicksText());
        EXPECT_EQ(lives->lastClaimTime, StartTime());
        EXPECT_EQ(lives->timerText->text, "01:00:00");
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
        // A claim time that cannot be read must not count as long ago, which would hand out a life
        // at once.
        EXPECT_EQ(SaveData::Instance->LifeCount, 2);
    }
    // A number stored as an integer is not the decimal text either.
    Restart();
    Progress();
    // Removes the text that the last start wrote, so that the integer is the sole value under this
    // key.
    eng::PlayerPrefs::DeleteKey("LastClaimTime");
    eng::PlayerPrefs::SetInt("LastClaimTime", 5);
    log.Clear();
    AddLives();
    StepFrames(1);
    EXPECT_EQ(StoredClaimTime(), StartTime().TicksText());
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
}

TEST_F(HourlyRewardSystemTest, VideoFromTheOutOfLivesPanelGivesALifeAndHidesThePanel) {
    MyAdsManager* ads_ = AddManager();
    LoadAll();
    Progress().LifeCount = 0;
    // The hour starts now, so the life gained below can only come from the video.
    StoreClaimTime(StartTime());
    HourlyRewardSystem* lives = AddLives();
    StepFrames(1);
    lives->OutOfLivespanel->SetActive(true);
    ClearPlayed();
    lives->OnclickWatchVidGetLife();
    EXPECT_EQ(Played(), std::vector<std::string>{"OtherBtn"});
    // Pressing the button gives nothing yet; the life arrives after the video has ended.
    EXPECT_EQ(SaveData::Instance->LifeCount, 0);
    // Skip ends the video with the reward, while Close in the next test ends it without one.
    ads().Skip();
    StepFor(0.5);
    EXPECT_EQ(SaveData::Instance->LifeCount, 1);
    EXPECT_EQ(Stored().LifeCount, 1);
    EXPECT_EQ(lives->lifeCount->text, "1");
    EXPECT_FALSE(lives->OutOfLivespanel->activeSelf());
    // The second sound belongs to the reward and has to come after that of the button.
    EXPECT_EQ(Played(), (std::vector<std::string>{"OtherBtn", "SelectionBtn"}));
    EXPECT_FALSE(ads_->AdNotAvailablePanel->activeSelf());
}

TEST_F(HourlyRewardSystemTest, VideoNotWatchedGivesNothing) {
    AddManager();
    LoadAll();
    Progress().LifeCount = 0;
    HourlyRewardSystem* lives = AddLives();
    StepFrames(1);
    lives->OutOfLivespanel->SetActive(true);
    lives->OnclickWatchVidGetLife();
    ads().Close();
    StepFor(1.0);
    EXPECT_EQ(SaveData::Instance->LifeCount, 0);
    EXPECT_TRUE(lives->OutOfLivespanel->activeSelf());
}

TEST_F(HourlyRewardSystemTest, AVideoReachingThreeWhileCountingLetsTheCountdownRunOut) {
    Progress().LifeCount = 2;
    StoreClaimTime(StartTime() - eng::TimeSpan(0, 30, 0));
    HourlyRewardSystem* lives = AddLives();
    StepFrames(1);
    // Called directly, without a video: it raises the lives from 2 to 3 but leaves the running
    // hour alone, so 30 minutes still show.
    lives->rewardlife();
    EXPECT_EQ(SaveData::Instance->LifeCount, 3);
    StepFrames(1);
    EXPECT_EQ(lives->timerText->text, "00:30:00");  // still counting
    Advance(eng::TimeSpan(0, 30, 0));
    StepFrames(3);
    EXPECT_EQ(SaveData::Instance->LifeCount, 3);  // no life beyond the cap
    EXPECT_EQ(Timers(lives), "Full|Full");
    EXPECT_FALSE(lives->StartTimer);
    // The hour that ends at the cap gives no life, yet it still stamps the claim time, here 30
    // minutes after the start.
    EXPECT_EQ(StoredClaimTime(), (StartTime() + eng::TimeSpan(0, 30, 0)).TicksText());
}

TEST_F(HourlyRewardSystemTest, ClaimButtonOnlyActsWhenALifeIsDue) {
    Progress().LifeCount = 1;
    StoreClaimTime(StartTime());
    HourlyRewardSystem* lives = AddLives();
    StepFrames(1);
    lives->claimButton->onClick.Invoke();
    EXPECT_EQ(SaveData::Instance->LifeCount, 1);
    // Set by hand in place of a finished hour. The click then gives one life and clears the flag,
    // so a second click would not give another.
    lives->canClaim = true;
    lives->claimButton->onClick.Invoke();
    EXPECT_EQ(SaveData::Instance->LifeCount, 2);
    EXPECT_FALSE(lives->canClaim);
}

}  // namespace
