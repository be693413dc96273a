// AnimationClip: an animation defined as data. Tracks key one property of the clip's object
// or of a descendant named by a path ("", "Panel", "Panel/Icon"): local position, scale or
// Euler rotation per axis, colour alpha (a SpriteRenderer's or any AlphaTarget's), the
// active flag (a step track: on when the value is at least 0.5), or any float through a
// setter bound when the scene is composed. Events are scene-bound call lists at set times.
// A clip is shared, read-only data; the Animator and the AnimationPlayer play it. A clip may
// carry a still version (the same timeline calls, no movement) that every play started while
// the player asks for reduced motion takes instead, so the choice shows from the next play on.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneEvent.h"

namespace eng {

class GameObject;

enum class AnimProperty {
    PositionX, PositionY, PositionZ,  // local position
    ScaleX, ScaleY, ScaleZ,           // local scale
    RotationX, RotationY, RotationZ,  // local Euler angles, degrees
    Alpha,                            // colour alpha of a SpriteRenderer or AlphaTarget
    Active,                           // active flag, on at >= 0.5
    Custom,                           // through the track's setter
};

enum class KeyInterpolation { Linear, Constant, Smooth };

struct Keyframe {
    float time = 0;   // seconds from the clip's start
    float value = 0;  // the property's value there
};

struct AnimationTrack {
    std::string path;                                  // object below the clip's root; "" = the root
    AnimProperty property = AnimProperty::PositionX;   // what is written
    std::vector<Keyframe> keys;                        // by ascending time
    KeyInterpolation interpolation = KeyInterpolation::Linear;  // between keys (Active is always a step)
    std::function<void(GameObject*, float)> setter;    // Custom tracks only

    float Evaluate(float time) const;  // held flat before the first and after the last key
};

struct AnimationEvent {
    float time = 0;    // seconds from the clip's start
    SceneEvent calls;  // the calls made when the play head passes this time
};

class AnimationClip {
public:
    std::string name;                    // for Play(name) and diagnostics
    float length = 0;                    // seconds; 0 = up to the last key or event
    bool loop = false;                   // wraps around instead of holding the last pose
    std::vector<AnimationTrack> tracks;  // property tracks
    std::vector<AnimationEvent> events;  // timeline calls, any order
    std::shared_ptr<const AnimationClip> still;  // played instead with reduced motion; may be null

    AnimationTrack& AddTrack(const std::string& path, AnimProperty property, std::vector<Keyframe> keys,
                             KeyInterpolation interpolation = KeyInterpolation::Linear);
    AnimationTrack& AddCustomTrack(const std::string& path, std::function<void(GameObject*, float)> setter,
                                   std::vector<Keyframe> keys);
    // The call list at time, to bind calls to when the scene is composed.
    SceneEvent& AddEvent(float time);
    void AddEvent(float time, std::function<void()> fn, std::string label = {});

    float Duration() const;  // length, or the last key or event time when length is 0

    // Writes every track's value at time onto root's tree.
    void Sample(GameObject* root, float time) const;
    // The events with from < time <= to (from <= time when includeFrom), in time order.
    std::vector<const AnimationEvent*> EventsBetween(float from, float to, bool includeFrom) const;

    // What a play started now plays: the still version with reduced motion, else this clip.
    static std::shared_ptr<const AnimationClip> ToPlay(std::shared_ptr<const AnimationClip> clip);
    static void SetReducedMotion(bool on) { reducedMotion_ = on; }
    static bool ReducedMotion() { return reducedMotion_; }

    // The object a path names below root (by child names, "/" separated); nullptr when missing.
    static GameObject* Resolve(GameObject* root, const std::string& path);

private:
    inline static bool reducedMotion_ = false;  // SetReducedMotion
};

}  // namespace eng
