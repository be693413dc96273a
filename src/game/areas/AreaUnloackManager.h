// AreaUnloackManager: turns the stream of collected objects into level progress. It keeps the
// running total of the current level, opens the next area of the picture when the total meets
// that area's cumulative threshold (notification, clouds cleared, camera bounds widened),
// completes regular and premium levels at the last threshold, doodle levels and hard
// challenges at the level's MaxToCollect, stores the total after every find, offers to replay
// an already completed level, and runs the play-time reminder that ends in an interstitial.
//
// Scene set-up: LevlManager, Raycastmanager_, collecItemDailog, crossPrefab, cameraNextPos (at
// least 3: where the camera goes when area 1, 2, 3 opens), fov, cricleSlider,
// objectCounterText, lockCoulds (at least 4, entry 0 unused), toUnlockAera (at least 4
// strictly increasing cumulative thresholds, the last completes the level), isShowAdOnTimer,
// LevelComplete_num, NextLevelUnlockedSprite, NextLevelUnlockedName, LevelTypeName,
// NewWorldUnlockText, Camerapinch. camera, cameraClamp, GameStartManager, GameManager_,
// areaNames and areaSprites are taken at start. The composer calls CheckSceneData.
// Operations bound in the scene: NextAreaUnlocked, ResetLevel and HideAdsDailogBox (through
// GameStartManager), AdsOnTimer, CounterForAd, ActiveAreaItems.
//
// Decisions:
// - An area index of 4 or more (a completed level) counts as 3 wherever it indexes.
// - Scene lists shorter than an index needs are refused by CheckSceneData; at run time an
//   entry that is missing is skipped (the threshold stays, the camera does not travel, the
//   picture or name stays as it was), so nothing is read out of range.
// - Progress arrays of SaveData are only touched at an index they have, and only when a
//   record is loaded.
// - Completing a regular or premium level stores 4 as its unlocked area.
// - Without the remote ad configuration the reminder period is the 120-second floor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/flow/StartOrder.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/StaticEvent.h"
#include "platform/core/Vector3.h"
#include "platform/gesture/PinchZoomCamera.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class CameraClamp;
class GameManager;
class GameStartManager;
class LevelManager;
class LockCloudsManager;
class RayCastManager;

class AreaUnloackManager : public eng::Component {
public:
    // Handler type of OnOjbectCollected: no arguments, no result.
    using OnTotalCollected = eng::StaticEvent<>::Handler;
    // Raised by ClickAbleObject::CollectThis once per collected object, after the kind event.
    inline static eng::StaticEvent<> OnOjbectCollected;

    eng::Ref<LevelManager> LevlManager;                   // re-applies object visibility when an area opens
    eng::Ref<RayCastManager> Raycastmanager_;             // tap input, stopped when a doodle level ends
    float maxTimeToShowAd = 0;                            // reminder period, seconds (at least 120)
    float timerForAd = 0;                                 // play time toward the next reminder
    eng::Ref<eng::GameObject> collecItemDailog;           // collect-item dialog (tap input's fallback)
    eng::Ref<eng::GameObject> crossPrefab;                // miss marker (tap input's fallback)
    eng::Ref<eng::Camera> camera;                         // the main camera, looked up at start
    std::vector<eng::Vector3> cameraNextPos;              // camera goal when area k (1..3) opens: entry k-1
    float fov = 14;                                       // target zoom of the camera's travel
    eng::Ref<eng::Slider> cricleSlider;                   // progress ring: max toUnlock, value the total
    std::vector<std::shared_ptr<eng::Sprite>> areaSprites;  // picture per area, from the level content
    std::vector<std::string> areaNames;                   // name per area, from the level content
    eng::Ref<eng::Text> objectCounterText;                // "{0} / {1}" of total and target
    int toUnlock = 10;                                    // total at which the next step happens
    int TOTAL_COLLECTED_OBEJECT = 0;                      // objects collected in the level so far
    std::vector<eng::Ref<LockCloudsManager>> lockCoulds;  // cloud group per area (entry 0 unused)
    eng::Ref<CameraClamp> cameraClamp;                    // camera bounds, looked up on the main camera
    std::vector<int> toUnlockAera;                        // cumulative threshold per area; the last completes
    bool isShowAdOnTimer = false;                         // the reminder timer is in use
    eng::Ref<::GameStartManager> GameStartManager;        // the scene's game start, taken at start
    ::GameManager* GameManager_ = nullptr;                // the process-wide game state
    eng::Ref<eng::Text> LevelComplete_num;                // level-complete line of the level-clear panel
    eng::Ref<eng::Image> NextLevelUnlockedSprite;         // next level's picture on that panel
    eng::Ref<eng::Text> NextLevelUnlockedName;            // next level's name on that panel
    eng::Ref<eng::Text> LevelTypeName;                    // mode label on that panel
    eng::Ref<eng::Text> NewWorldUnlockText;               // extra line, emptied for premium and doodle levels
    eng::Ref<eng::PinchZoomCamera> Camerapinch;           // the camera's pinch-zoom controller

    int StartPriority() const override { return StartOrder::Areas; }

    // Counts one collected object and applies the progress rules.
    void UpdateTotalCounter();
    // Shows the area-unlocked notification and stores the opened area.
    void ShowNotification(int currentArea);
    // Moves the camera to the newest open area; its clouds clear when it arrives.
    void NextAreaUnlocked();
    // Plays the clearing of every open area's clouds and applies the open area's bounds.
    void RemoveClouds();
    // The hard challenge reached its target: timer paused, panel shown, result stored.
    void ChallangeComplete();
    // Shows the level-clear panel after 2.5 seconds of game time.
    eng::Routine WaitforlevelWin();
    // Fills and shows the replay panel of an already completed level.
    void retryLevelPanel();
    // Starts the level again from area 0 with a total of 0 and reloads the scene.
    void ResetLevel();
    // Shows the reminder dialog with the number of objects still missing.
    void ShowAdsDailogBox();
    // Closes the reminder dialog and shows an interstitial; the timer restarts when it closes.
    void HideAdsDailogBox();
    // Lets the reminder timer run again.
    void StartAdTimer();
    // Shows the reminder dialog at once.
    void AdsOnTimer();
    // Shows the reminder dialog when the period is over.
    void CounterForAd();
    // Makes the objects of the open areas visible and tappable.
    void ActiveAreaItems();

    // False, with a message naming the field, when a scene list is too short to index.
    bool CheckSceneData(std::string& error) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void ReadReminderPeriod();  // maxTimeToShowAd from the remote settings (120 s without them)
    void RefreshCounter();
    void SetTargetFromThreshold(int area);  // toUnlock = toUnlockAera[area] when it exists
    void CompleteLevel(int n);
    void CompleteDoodle(int n);
    eng::PinchZoomCamera* Pinch() const;  // Camerapinch, else the controller on the camera
};
