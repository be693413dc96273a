// AnimationPlayer: plays clips on its object without a state machine. When enabled it
// plays its default clip from the start (unless playAutomatically is off); Play() restarts
// it, Play(name) plays one of clips. A clip without loop holds its last pose and stops.
// Advanced in the Animate phase like the Animator, in game time unless unscaledTime.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/ClipPlayback.h"
#include "platform/core/Component.h"

namespace eng {

class AnimationPlayer : public Component {
public:
    std::shared_ptr<const AnimationClip> clip;                 // the default clip
    std::vector<std::shared_ptr<const AnimationClip>> clips;   // others, by name
    bool playAutomatically = true;                             // play the default clip when enabled
    bool unscaledTime = false;                                 // real time instead of game time

    bool Play();                         // false (and a warning) without a default clip
    bool Play(const std::string& name);  // the default clip or one of clips by name
    void Stop();                         // leaves the pose where it is
    bool isPlaying() const;

    // One Animate step (the animation service calls this).
    void Tick(long long frame, double gameDelta, double realDelta);

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    void Start(std::shared_ptr<const AnimationClip> c);
    ClipPlayback playback_;     // the clip playing
    long long generation_ = 0;  // bumped at every Play and Stop
};

}  // namespace eng
