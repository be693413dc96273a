// TimerManager: the challenge countdown, its display and its run-out (see the header).
#include "game/help/TimerManager.h"

#include "game/flow/GameStartManager.h"
#include "game/help/HelpManager.h"
#include "game/state/AccessSettings.h"
#include "game/state/SaveData.h"
#include "platform/core/TextFormat.h"
#include "platform/core/TimeSpan.h"
#include "platform/core/Time.h"

void TimerManager::Start() {
    if (GameStartManager* start = GameStartManager::instance.get())
        remainingTime = static_cast<float>(start->TimerValue);
    relaxed = AccessSettings::relaxed();
}

void TimerManager::TimerIsReady() {
    if (remainingTime <= 0) remainingTime = 0;
    if (relaxed) {
        if (timerSlider) timerSlider->maxValue = remainingTime;  // fills as the limit would have passed
        UpdateUItext(elapsed);
        isTimerPause = false;
        return;
    }
    if (timerTEXT) timerTEXT->text = eng::TextFormat::Number(remainingTime);
    if (timerSlider) timerSlider->maxValue = remainingTime;
    isTimerPause = false;
}

void TimerManager::Update() {
    if (relaxed) {
        if (isTimerPause) return;
        elapsed += eng::Time::deltaTime();
        UpdateUItext(elapsed);
        return;
    }
    if (!isTimerPause) {
        remainingTime -= eng::Time::deltaTime();
        UpdateUItext(remainingTime);
    }
    if (remainingTime <= 0 && !isTimerPause) OnTimerRunOut();
}

void TimerManager::UpdateUItext(float timer) {
    // Rounded to the millisecond first, so 3599.9996 s reads as a full hour; the pattern shows
    // no sign, so the small overshoot of the last frame reads 00:00:00.
    if (timerTEXT) timerTEXT->text = eng::TextFormat::Span(eng::TimeSpan::FromSeconds(timer), "hh':'mm':'ss");
    if (timerSlider) timerSlider->value = timer;
}

void TimerManager::OnTimerRunOut() {
    isTimerPause = true;
    if (timerpowerupcount && SaveData::Instance)
        timerpowerupcount->text = eng::TextFormat::Number(SaveData::Instance->TimerHelpCout);
    if (challageFailMenu) challageFailMenu->SetActive(true);
    GameStartManager::PlayClip(&GameStartManager::LevelFailSound);
}

void TimerManager::PauseTimer() { isTimerPause = true; }

void TimerManager::ResumeTimer() { isTimerPause = false; }

void TimerManager::RunTimerAgian() {
    if (HelpManager* help = HelpManager::instance.get()) help->TimerGlassHelp();
}

void TimerManager::Starttimegain() {
    remainingTime += ExtraSeconds;
    if (challageFailMenu) challageFailMenu->SetActive(false);
    isTimerPause = false;
}
