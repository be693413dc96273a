// RayCastManager: the tap input of the play screen. Every frame it follows the primary
// pointer: how long it is held, where it was last frame, and on a press what lies under it
// (a hidden object, a special item or the picture's background, found by a point ray cast).
// A press whose pointer strays more than kTapSlop from where it went down is a pan and
// never finds anything. Basic and premium levels and the hard challenge find a hidden object
// (or pick up a special item) when the press on it ends within the slop, however long it was
// held; doodle levels only when it ends as a quick tap, and every such tap costs one move. A
// tap on the background shows the cross marker and starts its animation.
//
// Scene set-up: fill camera, layerMask (hidden objects, special items, background; never
// layer 0, where found doodle objects go), tutorialManager and SpecialItemNotification;
// crossPrefab and collecItemDailog may be left empty, then they are taken from
// GameStartManager.instance's area manager at start. AdsOnCounter() may be bound to a
// scene control; nothing calls it by itself.
#pragma once

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics2d/RaycastHit2D.h"
#include "platform/render/Camera.h"

class BackGround;
class ClickAbleObject;
class CrossReady;
class GameManager;
class SpecialItem;
class TutorialManager;
class specialItemNotifi;

class RayCastManager : public eng::Component {
public:
    static constexpr float kMaxTapSeconds = 0.5f;  // a press held this long or longer is no tap
    static constexpr float kTapSlop = 0.02f;       // drift that makes a press a pan, of the shorter screen side
    static constexpr int kDefaultLayers = (1 << 6) | (1 << 7) | (1 << 8);  // objects, special items, background

    float holdingTime = 0;                          // seconds the current press has been held
    int maxTouchToShowAd = 10;                      // limit for touchCountForAd (no rule uses it)
    int touchCountForAd = 0;                        // presses that reached the ray-cast result
    eng::Ref<TutorialManager> tutorialManager;      // ended by the first find during the tutorial
    eng::Ref<eng::Camera> camera;                   // converts the pointer to world space
    eng::Ref<CrossReady> crossReady;                // the cross marker's readiness switch
    eng::Ref<eng::GameObject> crossPrefab;          // the cross marker shown on a miss
    eng::Ref<eng::GameObject> collecItemDailog;     // the found-object popup
    int layerMask = kDefaultLayers;                 // layers the press ray cast sees
    eng::Ref<eng::Animator> crossAnimator;          // animator of the cross marker
    eng::Ref<eng::Animator> dailogItemAnimator;     // animator of the found-object popup
    eng::Ref<ClickAbleObject> tapedobject;          // hidden object hit by the current press
    eng::Ref<BackGround> Bg;                        // background hit by the current press
    eng::RaycastHit2D HITPOS;                       // hit of the last press on an object or the background
    bool CanInput = true;                           // input processing switch
    eng::Ref<specialItemNotifi> SpecialItemNotification;  // the special item notice
    GameManager* GM = nullptr;                      // GameManager::Instance(), taken at start
    eng::Vector3 startMosPos;                       // pointer position in the last frame it was down
    eng::Vector3 pressStartPos;                     // pointer position where the current press went down
    bool isDragging = false;                        // the current press strayed beyond the slop
    eng::Ref<SpecialItem> tapedSpecialItem;         // special item hit by the current press

    void ShowCross();                               // starts the cross animation ("isTapped")
    void DeductMoves();                             // one move less in a doodle level
    int SpItem(const std::string& Itemname) const;  // index in SaveData::SpecialItemHolder, or -1
    void AdsOnCounter();                            // resets the counter and shows an interstitial

protected:
    void Start() override;
    void Update() override;

private:
    void HoldStep();
    float SlopPixels() const;
    void ReleaseStep();
    void PressStep();
    void CollectSequence(ClickAbleObject& o, eng::Vector3 pointerScreen);
    void PickUpSpecialItem(SpecialItem& s);
    void PlaceCross();  // moves the cross marker to HITPOS's point (z = 0) and activates it
    bool IsDoodleLevel() const;
};
