// HourlyRewardSystem: free lives once an hour up to three, the countdown, and the video life.
#include "game/lives/HourlyRewardSystem.h"

#include "game/ads/Tolm_AdsManager.h"
#include "game/flow/GameStartManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/core/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/TextFormat.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// Grants one life each time an hour has passed since the stored claim time, as long as the count
// is below the cap, and shows the remaining wait. StartTimer says whether the countdown runs and
// canClaim whether a life is due; UpdateUI sets canClaim in one call and claims in the next. A
// claim restarts the hour from the present moment, so five hours away still yield one life. A
// watched video adds a life outside this cycle.
SaveData* Record() { return SaveData::Instance.get(); }

}  // namespace

void HourlyRewardSystem::Start() {
    if (SaveData* s = Record()) {
        // At the cap or above, addReward adds nothing and only stops the timer and shows the full
        // text.
        if (s->LifeCount <= FreeLivesCap - 1) StartTimer = true;
        else addReward();
    }
    UpdateLifeCount();
    // The claim time and the interval must both be set before UpdateUI, which computes the wait
    // from them.
    LoadLastClaimTime();
    CalculateTimeToNextReward();
    UpdateUI();
    if (claimButton) claimButton->onClick.AddListener([this] { ClaimReward(); });
}

void HourlyRewardSystem::Update() {
    UpdateUI();
    // The claim does something only while a life is due; otherwise the button shows it is
    // not available rather than taking presses that change nothing.
    if (claimButton) claimButton->interactable = canClaim;
}

void HourlyRewardSystem::ShowTimerTexts(const std::string& text) {
    if (timerText) timerText->text = text;
    if (OutoflivesTimerText) OutoflivesTimerText->text = text;
}

void HourlyRewardSystem::addReward() {
    SaveData* s = Record();
    if (!s) return;
    if (s->LifeCount <= FreeLivesCap - 1) {
        s->LifeCount += 1;
        Tolm_SaveLoad::SaveProgress();
        // Going from 1 to 2 lives keeps the countdown running; going from 2 to 3 falls through to
        // the full state below.
        if (s->LifeCount != FreeLivesCap) {
            StartTimer = true;
            UpdateLifeCount();
            return;
        }
    }
    StartTimer = false;
    ShowTimerTexts(FullText);
    UpdateLifeCount();
}

void HourlyRewardSystem::UpdateLifeCount() {
    SaveData* s = Record();
    if (!s) return;
    if (lifeCount) lifeCount->text = eng::TextFormat::Format("{0}", s->LifeCount);
    // Only ever switches the timer on; stopping it is left to addReward and ClaimReward.
    if (s->LifeCount <= FreeLivesCap - 1) StartTimer = true;
}

void HourlyRewardSystem::LoadLastClaimTime() {
    if (eng::PlayerPrefs::HasKey(LastClaimTimeKey)) {
        const std::string stored = eng::PlayerPrefs::GetString(LastClaimTimeKey);
        // A missing or unreadable value falls through to a claim time of now, which is saved, so
        // the first free life is then a full hour away.
        if (eng::DateTime::TryParseTicks(stored, lastClaimTime)) {
            ClampClaimTime();
            return;
        }
        eng::Log::Warning(eng::TextFormat::Format(
            "LastClaimTime \"{0}\" is not a tick count; the claim time starts again from now", stored));
    }
    lastClaimTime = eng::LocalClock::Now();
    SaveLastClaimTime();
}

void HourlyRewardSystem::ClampClaimTime() {
    const eng::DateTime now = eng::LocalClock::Now();
    // A claim time ahead of the clock would lengthen the wait: stored 15:00 at a clock of 12:00
    // would mean four hours instead of one.
    if (lastClaimTime <= now) return;
    eng::Log::Warning(eng::TextFormat::Format(
        "LastClaimTime {0} lies ahead of the clock ({1}); the claim time starts again from now",
        lastClaimTime.ToString(), now.ToString()));
    lastClaimTime = now;
    SaveLastClaimTime();
}

void HourlyRewardSystem::SaveLastClaimTime() {
    eng::PlayerPrefs::SetString(LastClaimTimeKey, lastClaimTime.TicksText());
    eng::PlayerPrefs::Save();
}

void HourlyRewardSystem::CalculateTimeToNextReward() { timeToNextReward = eng::TimeSpan(1, 0, 0); }

void HourlyRewardSystem::UpdateUI() {
    if (!StartTimer) return;
    if (canClaim) {
        ClaimReward();
        return;
    }
    ClampClaimTime();  // the clock may have been set back since the last update
    // Claimed at 10:00, it leaves 15 minutes at 10:45; at 11:00 the result is zero, which already
    // counts as due.
    const eng::TimeSpan remaining = timeToNextReward - (eng::LocalClock::Now() - lastClaimTime);
    if (remaining <= eng::TimeSpan::Zero()) {
        canClaim = true;
        return;
    }
    ShowTimerTexts(eng::TextFormat::Format(CountdownFormat, remaining.Hours(), remaining.Minutes(), remaining.Seconds()));
}

void HourlyRewardSystem::ClaimReward() {
    if (!canClaim) return;
    // Cleared first because addReward switches it back on if the count is still below the cap.
    StartTimer = false;
    lastClaimTime = eng::LocalClock::Now();
    // Must be cleared before UpdateUI runs below, which would otherwise call this method again
    // without end.
    canClaim = false;
    addReward();
    CalculateTimeToNextReward();
    UpdateUI();
    SaveLastClaimTime();
}

void HourlyRewardSystem::OnclickWatchVidGetLife() {
    // The callback may run after this component is gone, so it holds a Ref and tests it before
    // use.
    eng::Ref<HourlyRewardSystem> self(this);
    Tolm_AdsManager::ShowRewardedVideo([self] {
        if (self) self->rewardlife();
    });
    GameStartManager::PlayClip(&GameStartManager::OtherBtn);
}

void HourlyRewardSystem::rewardlife() {
    SaveData* s = Record();
    if (!s) return;
    // No cap applies here, so a video can take the count from 3 to 4.
    s->LifeCount += 1;
    Tolm_SaveLoad::SaveProgress();
    UpdateLifeCount();
    if (OutOfLivespanel) OutOfLivespanel->SetActive(false);
    GameStartManager::PlayClip(&GameStartManager::SelectionBtn);
}
