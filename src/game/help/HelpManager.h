// HelpManager: the gameplay scene's three help items (magnifying glass, compass, extra time),
// owned by the player in counted stock. Using one takes it from the stock and saves; with an
// empty stock the button opens the in-game store and a rewarded-video offer instead, and a
// watched video adds one item. The glass flies the camera to the nearest hidden object and
// marks it; the compass points at it; the timer adds time to the challenge countdown.
//
// Scene set-up: the offer panels (`showAdForMGlass`, `showAdForCampass`, `showAdForTimer`),
// `InGameStore` (the store panel with its InAppStore), `timerManager`, `pinchZoomCamera`,
// `camera`, `campass`, `HelperBtns` and `fov`. The nine button pieces (badges, count texts,
// video markers) are set in challenge scenes and handed over by LevelManager in levels.
// Scene bindings: ShowAdForMGlass, ShowAdForCompass, ShowAdForTimer (offer panels),
// OncloseTimerAdPanel (closing the timer offer), TimerGlassHelp (a timer button).
// Called from code: UpdateUI, MagnifyGlassHelp, CompassHelp (LevelManager), TimerGlassHelp
// (TimerManager), AddMGlass, AddCompass, AddTimer (reward actions of the ad facade).
//
// Decision: a glass or compass used while nothing is left to find is refused: the stock is
// kept, nothing else happens except the button sound.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/gesture/PinchZoomCamera.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

#include "game/flow/StartOrder.h"

class CampassHolder;
class TimerManager;

class HelpManager : public eng::Component {
public:
    inline static eng::Ref<HelpManager> instance;  // the scene's help manager

    eng::Ref<eng::GameObject> showAdForMGlass;    // offer panel: a video for one magnifying glass
    eng::Ref<eng::GameObject> mgCouterBG;         // count badge of the glass button
    eng::Ref<eng::Text> mgCountText;              // count in that badge
    eng::Ref<eng::GameObject> mgAdBTN;            // video marker of the glass button (empty stock)
    eng::Ref<eng::GameObject> showAdForCampass;   // offer panel: a video for one compass
    eng::Ref<eng::GameObject> InGameStore;        // the in-game store panel (carries InAppStore)
    eng::Ref<eng::GameObject> camCouterBG;        // count badge of the compass button
    eng::Ref<eng::Text> campasCountText;          // count in that badge
    eng::Ref<eng::GameObject> campssAdBTN;        // video marker of the compass button
    eng::Ref<eng::GameObject> showAdForTimer;     // offer panel: a video for one timer
    eng::Ref<eng::GameObject> timerCouterBG;      // count badge of the timer button
    eng::Ref<eng::Text> timerCountText;           // count in that badge
    eng::Ref<eng::GameObject> timerAdBTN;         // video marker of the timer button
    eng::Ref<TimerManager> timerManager;          // the challenge countdown
    eng::Ref<eng::PinchZoomCamera> pinchZoomCamera;  // the camera's pan and zoom controller
    eng::Ref<eng::Camera> camera;                 // the gameplay camera
    eng::Ref<CampassHolder> campass;              // the compass pointer
    float fov = 7;                                // zoom the glass flight asks of the controller
    float distance = 0;                           // distance of the candidate last examined by a search
    eng::Ref<eng::GameObject> nearestObject;      // chosen by the last search (null if it found none)
    eng::Ref<eng::GameObject> HelperBtns;         // the group holding the three help buttons

    // Store sections shown for each item (indices into InAppStore::DisableObjects).
    static constexpr int CompassStoreEntry = 0;
    static constexpr int MGlassStoreEntry = 1;
    static constexpr int TimerStoreEntry = 2;
    static constexpr float CameraFlightSeconds = 2;  // length of the glass flight
    static constexpr int DoodleHiddenLayer = 6;      // layer of doodle objects still to find

    int StartPriority() const override { return StartOrder::Challenges; }

    // Refreshes the three buttons (counts, badges, video markers) and hides the offers.
    void UpdateUI();
    void MagnifyGlassHelp();
    void CompassHelp();
    void TimerGlassHelp();

    // Timed routines: nearest-object search, then the camera flight / the pointer.
    eng::Routine FindObjCorotine();
    eng::Routine SetCompassTarget();
    // Marks nearestObj and flies the camera to it.
    void MoveCameraToObjectLoction(eng::GameObject* nearestObj);

    // Rewarded-video offers and their reward actions.
    void ShowAdForMGlass();
    void ShowAdForCompass();
    void ShowAdForTimer();
    void AddMGlass();
    void AddCompass();
    void AddTimer();
    // Relaxed mode's refill, one help per completed area: a glass or a compass, whichever the
    // player holds fewer of (a glass when even). Nothing outside relaxed mode.
    void RefillForArea();
    // Closing the timer offer: back to the challenge-failed menu.
    void OncloseTimerAdPanel();

protected:
    void Awake() override;
    void Start() override;

private:
    // The nearest object still to be found, or null; sets distance and nearestObject.
    eng::GameObject* FindNearestObject();
    // A reward action calling add on this manager, or nothing once the manager is gone.
    std::function<void()> RewardAction(void (HelpManager::*add)());
    // Shows entry of the store's sections, then the store.
    void ShowStoreEntry(int entry);
    void ShowFailMenuWithCount(int count);
};
