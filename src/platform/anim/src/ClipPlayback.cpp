/*
 * Keeps the play head of one clip: Start rewinds it, and Advance moves it, poses the object and
 * returns the events it passed. For a looping clip the head counts on past the length and is
 * wrapped only to sample the pose and pick events. Otherwise it stops at the end, and later calls
 * go on sampling that last moment.
 */
#include "platform/anim/ClipPlayback.h"

#include <cmath>
#include <limits>

namespace eng {

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, long long frame) {
    clip_ = AnimationClip::ToPlay(std::move(clip));
    startFrame_ = frame;
    time_ = 0;
    begun_ = false;
    finished_ = false;
}

// Counts passes for a looping clip: a head at 5 s in a 2 s clip gives 2.5. Without a clip or a
// length it is infinite, so a test for having reached some point still succeeds.
double ClipPlayback::normalizedTime() const {
    double d = clip_ ? clip_->Duration() : 0;
    return d > 0 ? time_ / d : std::numeric_limits<double>::infinity();
}

std::vector<const AnimationEvent*> ClipPlayback::Advance(GameObject* root, long long frame, double delta) {
    std::vector<const AnimationEvent*> fired;
    if (!clip_) return fired;
    std::shared_ptr<const AnimationClip> keep = clip_;  // a hook run by the pose may replace clip_
    const AnimationClip& c = *keep;
    double length = c.Duration();
    // Events at time zero belong to the first call after Start, even though the head does not move
    // in the starting frame.
    if (!begun_) {
        begun_ = true;
        fired = c.EventsBetween(0, 0, true);
    }
    if (frame != startFrame_ && !finished_ && delta > 0) {
        double before = time_;
        time_ += delta;
        if (length <= 0) {
            finished_ = !c.loop;
        } else if (c.loop) {
            // Events of each pass the head went through; many wraps in one frame are capped.
            double passStart = std::floor(before / length) * length;
            double local = before - passStart;
            double remaining = delta;
            // With length 1, head 0.75 and delta 1.5 this covers 0.75 to 1, then 0 to 1, then 0 to
            // 0.25, asking for the events at zero after each wrap. The cap drops events only; the
            // head has already moved by the whole delta.
            for (int wraps = 0; remaining > 0 && wraps < 100; ++wraps) {
                double toEnd = length - local;
                if (remaining < toEnd) {
                    auto part = c.EventsBetween(float(local), float(local + remaining), false);
                    fired.insert(fired.end(), part.begin(), part.end());
                    break;
                }
                auto part = c.EventsBetween(float(local), float(length), false);
                fired.insert(fired.end(), part.begin(), part.end());
                remaining -= toEnd;
                local = 0;
                auto atZero = c.EventsBetween(0, 0, true);
                fired.insert(fired.end(), atZero.begin(), atZero.end());
            }
        } else {
            double end = std::min(time_, length);
            auto part = c.EventsBetween(float(before), float(end), false);
            fired.insert(fired.end(), part.begin(), part.end());
            if (time_ >= length) {
                time_ = length;
                finished_ = true;
            }
        }
    }
    double at = time_;
    if (c.loop && length > 0) at = std::fmod(time_, length);
    c.Sample(root, static_cast<float>(at));
    return fired;
}

}  // namespace eng
