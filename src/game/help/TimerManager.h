// TimerManager: the countdown of the timed challenge scenes. It counts the level's time limit
// down in game time, shows it as hh:mm:ss and on a slider, and when it reaches zero it pauses
// and opens the challenge-failed menu, from which a timer help adds 15 seconds.
//
// Scene set-up: fill `challageFailMenu`, `timerTEXT`, `timerSlider` and `timerpowerupcount`.
// The scene calls TimerIsReady() when the countdown may run (it starts paused) and binds
// RunTimerAgian() to the failed menu's extra-time control.
// Called from code: PauseTimer (AreaUnloackManager), ResumeTimer (InAppStore), Starttimegain
// (HelpManager); BallonPopManager sets isTimerPause directly.
// In relaxed mode (as it stood when the challenge started) there is no countdown: the clock
// shows the time taken and never runs out; remainingTime keeps the limit untouched.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include "game/flow/StartOrder.h"

class TimerManager : public eng::Component {
public:
    eng::Ref<eng::GameObject> challageFailMenu;  // the challenge-failed menu
    eng::Ref<eng::Text> timerTEXT;               // countdown text
    eng::Ref<eng::Slider> timerSlider;           // countdown bar: maximum = time when made ready, value = time left
    float remainingTime = 60;                    // seconds left
    bool isTimerPause = true;                    // the countdown does not advance while true
    eng::Ref<eng::Text> timerpowerupcount;       // on the failed menu: timer helps owned

    static constexpr float ExtraSeconds = 15;    // time a timer help adds
    bool relaxed = false;                        // counting up, taken from the player's mode at start
    float elapsed = 0;                           // time taken, shown in relaxed mode

    int StartPriority() const override { return StartOrder::Challenges; }

    // Makes the countdown ready (text, slider maximum) and lets it run.
    void TimerIsReady();
    // Shows timer seconds as hh:mm:ss and on the slider.
    void UpdateUItext(float timer);
    // Pauses and opens the challenge-failed menu.
    void OnTimerRunOut();
    bool HasRunOut() const { return remainingTime <= 0; }  // the countdown reached zero
    void PauseTimer();
    void ResumeTimer();
    // The failed menu's extra-time control: asks the help manager for a timer help.
    void RunTimerAgian();
    // Adds 15 seconds to what remains, hides the failed menu and lets the countdown run.
    void Starttimegain();

protected:
    void Start() override;
    void Update() override;
};
