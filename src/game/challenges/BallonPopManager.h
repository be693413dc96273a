// BallonPopManager: the easy (balloon-pop) challenge. Every object collected in that scene is
// one pop (OnBallonPop); the manager counts pops against maxToCollect under the countdown,
// marks the challenge tried at start and completed when the target is reached.
//
// Scene data: TimeManager, totalCounterTEXT, slider, counterText, tickMark,
// ChallengeCompletePanel, ChallenegeCompArea. maxToCollect is set by the game start before
// this component starts (it starts with StartOrder::Challenges).
#pragma once

#include "game/flow/StartOrder.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticEvent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class TimerManager;

class BallonPopManager : public eng::Component {
public:
    // Raised once per object collected in an easy challenge (handler type BallonPoping).
    inline static eng::StaticEvent<> OnBallonPop;

    eng::Ref<TimerManager> TimeManager;              // the challenge countdown
    eng::Ref<eng::Text> totalCounterTEXT;            // main counter "{0} / {1}": pops and target
    eng::Ref<eng::Slider> slider;                    // progress bar: maximum = target, value = pops
    eng::Ref<eng::Text> counterText;                 // second counter; hidden once the target is reached
    eng::Ref<eng::GameObject> tickMark;              // shown in place of counterText at the target
    int maxToCollect = 5;                            // target number of pops
    int totalPoped = 0;                              // pops so far
    eng::Ref<eng::GameObject> ChallengeCompletePanel;  // the challenge-complete panel
    eng::Ref<eng::Image> ChallenegeCompArea;         // picture on that panel

    int StartPriority() const override { return StartOrder::Challenges; }

    void showHideLevels(int number);          // marks easy challenge number tried and saves
    void OnCollected();                       // one pop
    void OnChallangeComplete(int challangeNo);  // target reached

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
