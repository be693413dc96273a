// HourlyRewardSystem: the lives of the home menu. Shows SaveData::LifeCount, counts down to
// the next free life and gives one free life an hour after the previous one while the player
// has fewer than 3; offers one life for a rewarded video from the out-of-lives panel.
// The moment of the last free life is kept under the preference key "LastClaimTime" as the
// decimal tick count of the local wall clock (eng::LocalClock, so tests can move it). A stored
// value that is not such a count is treated like a missing key: the claim time starts again
// from now and is written back, with a warning. So is a claim time that lies ahead of the
// clock (read so, or the clock set back while counting): the next life is then an hour from
// now, never years away.
//
// The scene fills: claimButton, timerText, lifeCount, OutOfLivespanel, OutoflivesTimerText.
// The scene binds: OnclickWatchVidGetLife (watch-video button of the out-of-lives panel).
// ClaimReward is added to claimButton by the component itself before its first frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TimeSpan.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class HourlyRewardSystem : public eng::Component {
public:
    static constexpr int FreeLivesCap = 3;                        // free lives stop here
    static constexpr const char* CountdownFormat = "{0:D2}:{1:D2}:{2:D2}";  // hours, minutes, seconds
    static constexpr const char* FullText = "Full";               // shown while no countdown runs

    eng::Ref<eng::Button> claimButton;          // its click runs ClaimReward
    eng::Ref<eng::Text> timerText;              // countdown to the next free life, or "Full"
    eng::DateTime lastClaimTime;                // moment of the last free life, or of the first run
    eng::TimeSpan timeToNextReward;             // period between free lives: 1 hour
    bool canClaim = false;                      // a free life is due; given on the next update
    static constexpr const char* LastClaimTimeKey = "LastClaimTime";  // preference key of lastClaimTime
    bool StartTimer = false;                    // the countdown runs (fewer than 3 lives)
    eng::Ref<eng::Text> lifeCount;              // shows LifeCount
    eng::Ref<eng::GameObject> OutOfLivespanel;  // the out-of-lives panel
    eng::Ref<eng::Text> OutoflivesTimerText;    // the countdown on the out-of-lives panel

    void UpdateLifeCount();
    void addReward();
    void LoadLastClaimTime();
    void SaveLastClaimTime();
    void CalculateTimeToNextReward();
    void UpdateUI();
    void ClaimReward();
    void OnclickWatchVidGetLife();
    void rewardlife();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowTimerTexts(const std::string& text);
    void ClampClaimTime();  // a claim time ahead of the clock becomes now (stored, with a warning)
};
