// UIAnimationsManager: reveals a list of UI items one after another. Each item pops in by a
// scale tween (from zero to one, or from scaleFrom to scaleTo), may spin about one axis and
// may fade in; items of nonScaleAbleItems are hidden during the reveal and shown at its end.
// Each enable, each reFresh and (with inLoop) each loop period of loopDelay seconds of game
// time resets every item and starts a new reveal; one still running is not stopped.
//
// The scene fills: scaleAbleItems, popClip, nonScaleAbleItems, the timing values and flags,
// scaleType, animationType (an AudioSource on the same object plays the pop). The scene may
// bind AnimEffect() to restart the reveal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"

class UIAnimationsManager : public eng::Component {
public:
    enum class ScaleType {
        linear = 0,
        easeOutBack = 1,
        easeInBack = 2,
        easeInBounce = 3,
        easeOutBounce = 4,
        easeOutElastic = 5,
        easeInElastic = 6,
    };
    enum class AnimationType {
        firstAnimType = 0,   // no spin
        secondAnimType = 1,  // spin about x
        thirdAnimType = 2,   // spin about y
        forthAnimType = 3,   // spin about z
    };

    std::vector<eng::Ref<eng::GameObject>> scaleAbleItems;     // revealed one by one
    eng::Ref<eng::AudioSource> source;                         // taken from this object when enabled
    std::shared_ptr<eng::AudioClip> popClip;                   // pop sound of each item
    std::vector<eng::Ref<eng::GameObject>> nonScaleAbleItems;  // hidden during the reveal, shown at its end
    bool isInitialDelay = false;                               // wait initialDelay before the first item
    float initialDelay = 0;                                    // seconds
    float scaleTime = 1.0f;                                    // seconds of each item's scale and spin
    float nextScaleDelay = 0.3f;                               // seconds between two items
    float appearTime = 1.0f;                                   // fade-in: appearTime x 60 steps, appearTime / 60 s apart
    float noOfRotations = 2.0f;                                // target angle of the spin, degrees
    bool alphaChange = false;                                  // fade items in
    bool fromTo = false;                                       // scale from scaleFrom to scaleTo
    eng::Vector3 scaleFrom;                                    // start scale with fromTo
    eng::Vector3 scaleTo;                                      // target scale with fromTo
    bool ignoreTime = false;                                   // time the reveal in real time
    bool inLoop = false;                                       // repeat the reveal every loopDelay
    ScaleType scaleType = ScaleType::linear;                   // ease of the scale tween
    AnimationType animationType = AnimationType::firstAnimType;  // spin axis
    bool reFresh = false;                                      // restart the reveal on the next frame
    std::string xAxis = "x";                                   // parameter names passed to the tweens
    std::string yAxis = "y";
    std::string zAxis = "z";
    std::string timeHash = "time";
    std::string easeType = "easeType";
    std::string rotationCycle = "rotation";                    // not used
    std::string ignoreTimeScale = "ignoretimescale";
    std::string selectedType;                                  // not used
    float loopDelay = 0;                                       // repeat period, computed when enabled
    float resetTime = 0;                                       // seconds since the last repeat

    // Resets every item (scale, colour, hidden), starts a reveal when there are items to show,
    // and hides nonScaleAbleItems.
    void AnimEffect();
    // The reveal: optional initial wait, then each item in turn, then nonScaleAbleItems.
    eng::Routine AnimEffectAction();
    // Fades one item's image in from its current alpha.
    eng::Routine TransparencyManager(eng::Ref<eng::GameObject> item);

    static const char* ScaleTypeName(ScaleType type);  // "easeOutBack"...; "linear" if out of range

protected:
    void OnEnable() override;
    void Update() override;

private:
    eng::WaitAwaiter Wait(double seconds) const;  // real or game time by ignoreTime
};
