// TutorialManager: the intro routine, the intro zoom, the tap-to-play step and the two
// tutorial dialogs.
#include "game/tutorial/TutorialManager.h"

#include "game/flow/GameStartManager.h"
#include "game/state/AccessSettings.h"
#include "game/state/GameManager.h"
#include "game/state/SaveData.h"
#include "game/state/Tolm_SaveLoad.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace {
// References left unset in the scene are skipped, so callers need no null checks of their own.
void SetActive(const eng::Ref<eng::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void TutorialManager::Start() { StartCoroutine(Intro()); }

// Does not start the zoom itself: HideGameObject calls startCameraAnimate. isShowingUI stays true
// past the end of this routine, until ReadyForTutorial or ReadForGame clears it.
eng::Routine TutorialManager::Intro() {
    GameManager::Instance()->isShowingUI = true;
    SetActive(startupClouds, true);
    SetActive(toturailDaillog1, false);
    co_await eng::WaitForSeconds(TapToPlayDelay);
    ShowScreen();
}

void TutorialManager::startCameraAnimate() {
    // Switched off before the camera check, so it is off even when no zoom runs; ReadyForTutorial
    // switches it back on.
    if (pinchCamera) pinchCamera->SetEnabled(false);
    if (!camera) return;
    camera->orthographicSize = defaultFOV;
    eng::Ref<TutorialManager> self = this;
    eng::Tweens::DOOrthoSize(camera, zoomFOV, AccessSettings::Motion(IntroZoomTime)).OnComplete([self] {
        if (self) self->EnablePinchScrip();
    });
}

// Only logs; the pinch control stays off until ReadyForTutorial.
void TutorialManager::EnablePinchScrip() { eng::Log::Info("zoom Done"); }

void TutorialManager::ReadyForTutorial() {
    GameManager& gm = *GameManager::Instance();
    if (pinchCamera) pinchCamera->SetEnabled(true);
    eng::PinchZoomCamera* zoom = CameraPinch();
    // A challenge takes the normal view even while isTutorial is true, and leaves both that flag
    // and the ad timer untouched. In the tutorial branch the timer waits for EndTutorial.
    if (!gm.isTutorial || gm.isChallageMode) {
        if (camera) eng::Tweens::DOMove(camera->gameObject(), DefaultPos, AccessSettings::Motion(CameraMoveTime), false);
        if (zoom) zoom->SetTargetZoom(defaultFOV);
        if (!gm.isChallageMode) gm.startAdTimer = true;
    } else {
        SetActive(toturailDaillog1, true);
        if (camera) eng::Tweens::DOMove(camera->gameObject(), tutorialPos, AccessSettings::Motion(CameraMoveTime), false);
        if (zoom) zoom->SetTargetZoom(tutorialFOV);
    }
    gm.isShowingUI = false;
    GameStartManager::PlayClip(&GameStartManager::TapToPlaySound);
}

void TutorialManager::ReadForGame() { GameManager::Instance()->isShowingUI = false; }

void TutorialManager::ShowScreen() { SetActive(tapToPlayScreen, true); }

void TutorialManager::HideScreen() { SetActive(tapToPlayScreen, false); }

void TutorialManager::EndTutorial() {
    GameManager& gm = *GameManager::Instance();
    // Clearing isTutorial below makes every later call return here, so the dialog switch and the
    // save happen once.
    if (!gm.isTutorial || gm.isChallageMode) return;
    SetActive(toturailDaillog1, false);
    SetActive(toturailDaillog2, true);
    if (eng::PinchZoomCamera* zoom = CameraPinch()) zoom->SetTargetZoom(defaultFOV);
    gm.isTutorial = false;
    // Must precede SaveProgress, which takes the record as it stands at the call.
    if (SaveData::Instance) SaveData::Instance->isTutorial = false;
    Tolm_SaveLoad::SaveProgress();
    gm.startAdTimer = true;
}

// Can return null when neither controller is set, so callers test the result.
eng::PinchZoomCamera* TutorialManager::CameraPinch() const {
    if (camera)
        if (auto* own = camera->gameObject()->GetComponent<eng::PinchZoomCamera>()) return own;
    return pinchCamera;
}
