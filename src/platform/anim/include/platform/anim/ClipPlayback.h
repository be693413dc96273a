// ClipPlayback: the play head of one clip on one object, shared by the Animator and the
// AnimationPlayer. Like the tweens it counts time from the frame after the one it was
// started in: in the starting frame's step it writes the pose at 0 and reports the events
// at 0. A looping clip wraps (events at the end and at 0 both fire at each wrap); any other
// clip holds its last pose and reports itself finished. Start takes the clip's still version
// when the player asks for reduced motion (AnimationClip::ToPlay).
#pragma once

#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace eng {

class ClipPlayback {
public:
    void Start(std::shared_ptr<const AnimationClip> clip, long long frame);
    void Clear() { clip_.reset(); }

    // Advances by delta seconds (ignored in the starting frame), writes the pose onto root and
    // returns the events the play head passed, for the caller to fire in order.
    std::vector<const AnimationEvent*> Advance(GameObject* root, long long frame, double delta);

    const AnimationClip* clip() const { return clip_.get(); }
    double time() const { return time_; }          // seconds since the start, loops included
    double normalizedTime() const;                 // time / clip duration (loops count past 1)
    bool finished() const { return finished_; }    // a clip without loop reached its end

private:
    std::shared_ptr<const AnimationClip> clip_;  // what is playing; null when nothing
    long long startFrame_ = -1;                  // frame whose delta is not counted
    double time_ = 0;                            // total seconds played
    bool begun_ = false;                         // the pose at 0 was written
    bool finished_ = false;                      // held at the end
};

}  // namespace eng
