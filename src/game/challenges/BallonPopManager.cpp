// BallonPopManager: counts balloon pops against the target and completes the easy challenge.
#include "game/challenges/BallonPopManager.h"

#include <memory>

#include "game/flow/GameStartManager.h"
#include "game/help/CampassHolder.h"
#include "game/help/HelpManager.h"
#include "game/help/TimerManager.h"
#include "game/play/CollectablesManager.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/core/TextFormat.h"

namespace {

// The easy-challenge record of that number, or null when there is none.
Challanges* EasyChallange(int number) {
    // The returned pointer leads into the saved record's own list, so writing through it changes
    // the progress that SaveProgress stores. Use it at once: resizing the list or replacing the
    // record would leave it dangling.
    const std::shared_ptr<SaveData> save = SaveData::Instance;
    if (!save || number < 0 || number >= static_cast<int>(save->EasyChallanges.size())) return nullptr;
    return &save->EasyChallanges[number];
}

}  // namespace

// Pops arrive through this event, and each one runs OnCollected once. The subscription is keyed by
// this object, which is how OnDisable removes exactly this one, so a disabled manager counts
// nothing.
void BallonPopManager::OnEnable() { OnBallonPop.Add(this, [this] { OnCollected(); }); }

void BallonPopManager::OnDisable() { OnBallonPop.Remove(this); }

void BallonPopManager::Start() {
    // The slider and both texts are optional; pops are counted and the challenge completes without
    // them.
    if (slider) {
        slider->maxValue = static_cast<float>(maxToCollect);
        slider->SetValue(static_cast<float>(totalPoped));
    }
    if (totalCounterTEXT) totalCounterTEXT->text = eng::TextFormat::Format("{0} / {1}", totalPoped, maxToCollect);
    showHideLevels(GameManager::Instance()->currentLevelNo);
}

// Marks the challenge as tried and stores that at once, so the mark remains even if the player
// leaves before finishing. A number without a record changes and saves nothing.
void BallonPopManager::showHideLevels(int number) {
    Challanges* record = EasyChallange(number);
    if (!record) return;
    record->isTried = true;
    Tolm_SaveLoad::SaveProgress();
}

void BallonPopManager::OnCollected() {
    totalPoped += 1;
    if (slider) slider->SetValue(static_cast<float>(totalPoped));
    const std::string counter = eng::TextFormat::Format("{0} / {1}", totalPoped, maxToCollect);
    if (totalCounterTEXT) totalCounterTEXT->text = counter;
    if (counterText) counterText->text = counter;

    // With a target of 10, the ninth pop shows "9 / 10" and keeps the counter visible; the tenth
    // hides counterText, shows the tick and completes the challenge. totalCounterTEXT stays
    // visible and reads "10 / 10".
    const bool reached = totalPoped >= maxToCollect;
    if (counterText) counterText->gameObject()->SetActive(!reached);
    if (tickMark) tickMark->SetActive(reached);
    if (reached) OnChallangeComplete(GameManager::Instance()->currentLevelNo);

    // A pop hides the compass pointer, whichever object it pointed at.
    if (HelpManager::instance && HelpManager::instance->campass) HelpManager::instance->campass->StopCampass();
}

void BallonPopManager::OnChallangeComplete(int challangeNo) {
    // The timer is paused before anything else, so it does not run on behind the completion panel.
    if (TimeManager) TimeManager->isTimerPause = true;
    // Only the stored mark depends on the record. Without one, the panel and the win sound still
    // follow.
    if (Challanges* record = EasyChallange(challangeNo)) {
        record->isCompleted = true;
        Tolm_SaveLoad::SaveProgress();
    }
    GameStartManager* start = GameStartManager::instance;
    // The picture is set before the panel is activated, so the panel opens with the current
    // level's NextLevelSprite. If any link in this chain is null, the sprite already there stays.
    if (ChallenegeCompArea && start && start->_CollectableManager)
        ChallenegeCompArea->sprite = start->_CollectableManager->NextLevelSprite;
    if (ChallengeCompletePanel) ChallengeCompletePanel->SetActive(true);
    GameStartManager::PlayClip(&GameStartManager::LevelWinSound, start);
}
