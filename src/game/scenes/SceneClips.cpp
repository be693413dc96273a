// SceneClips: clip and controller data.
#include "game/scenes/SceneClips.h"

#include <algorithm>


using eng::AnimProperty;
using eng::AnimatorParameterType;
using eng::ConditionMode;

namespace {

// The clip as it plays with reduced motion: the same timeline, every scale held at its last
// key, so a pop shows at once at its final size.
std::shared_ptr<const eng::AnimationClip> HeldScale(const eng::AnimationClip& moving) {
    auto still = std::make_shared<eng::AnimationClip>(moving);
    still->name = moving.name + "Still";
    // Two equal keys keep the track's length: {0, 0}, {0.22, 1.1}, {0.35, 1} becomes {0, 1},
    // {0.35, 1}. A scale track must have at least one key, since back() is read.
    for (eng::AnimationTrack& t : still->tracks)
        if (t.property == AnimProperty::ScaleX || t.property == AnimProperty::ScaleY)
            t.keys = {{0, t.keys.back().value}, {t.keys.back().time, t.keys.back().value}};
    return still;
}

}  // namespace

// Grows the object from nothing past its size to 1.1, then settles at 1. Both axes share the same
// keys, so the proportions hold throughout.
std::shared_ptr<eng::AnimationClip> SceneClips::PopIn() {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = "PopIn";
    const std::vector<eng::Keyframe> keys = {{0, 0}, {0.22f, 1.1f}, {0.35f, 1}};
    clip->AddTrack("", AnimProperty::ScaleX, keys, eng::KeyInterpolation::Smooth);
    clip->AddTrack("", AnimProperty::ScaleY, keys, eng::KeyInterpolation::Smooth);
    clip->still = HeldScale(*clip);
    return clip;
}

// Moves child i, named "Cloud" plus its index, sideways from rests[i] and fades it. The rests must
// be the positions the children were given, or the clouds jump when the clip starts. The moving
// and still forms are built side by side, and each ends with its own call of done.
std::shared_ptr<eng::AnimationClip> SceneClips::CloudsAway(float seconds, const std::vector<eng::Vector2>& rests,
                                                         std::function<void()> done, float veilAlpha) {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = "CloudsAway";
    // Less motion: the clouds stay where they are and fade quickly.
    auto still = std::make_shared<eng::AnimationClip>();
    still->name = "CloudsAwayStill";
    // The shorter of the two, so the still form does not outlast the time asked for.
    const float fade = std::min(seconds, kFadeSeconds);
    for (size_t i = 0; i < rests.size(); ++i) {
        std::string path = "Cloud" + std::to_string(i);
        float restX = rests[i].x;
        // A cloud leaves on the side where it rests. One at the centre goes by its index, odd to
        // the right and even to the left: with six rests whose entries 1 and 4 have x = 0, they
        // part to 14 and -14.
        float away = restX < 0 ? -14.0f : (restX > 0 ? 14.0f : (i % 2 ? 14.0f : -14.0f));
        clip->AddTrack(path, AnimProperty::PositionX, {{0, restX}, {seconds, restX + away}},
                       eng::KeyInterpolation::Smooth);
        // Opaque for the first 80 percent, so the movement is seen before the fade: over 1.6
        // seconds the fade runs from 1.28 to 1.6.
        clip->AddTrack(path, AnimProperty::Alpha, {{0, 1}, {seconds * 0.8f, 1}, {seconds, 0}});
        still->AddTrack(path, AnimProperty::Alpha, {{0, 1}, {fade, 0}});
    }
    // An alpha of 0 or less means the group has no veil to animate. Otherwise the veil is gone at
    // 75 percent, 1.2 of 1.6 seconds, before the clouds begin to fade.
    if (veilAlpha > 0) {
        clip->AddTrack("Veil", AnimProperty::Alpha, {{0, veilAlpha}, {seconds * 0.75f, 0}});
        still->AddTrack("Veil", AnimProperty::Alpha, {{0, veilAlpha}, {fade, 0}});
    }
    // The callback is copied here and moved on the next line; the other way round this clip would
    // be left with a moved-from function. Both need it, because just one of the two forms is
    // played.
    clip->AddEvent(seconds, done, "clouds gone");
    still->AddEvent(fade, std::move(done), "clouds gone");
    clip->still = still;
    return clip;
}

// The body starts at height, drops to 0 in 0.35 seconds, rests until 2.6 and is back at height at
// 3, the moment it is switched off. Both tracks must end together, or the notice would vanish on
// its way or linger.
std::shared_ptr<eng::AnimationClip> SceneClips::NoticeDrop(float height) {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = "NoticeDrop";
    clip->AddTrack("Body", AnimProperty::Active, {{0, 1}, {3, 0}});
    clip->AddTrack("Body", AnimProperty::PositionY, {{0, height}, {0.35f, 0}, {2.6f, 0}, {3, height}},
                   eng::KeyInterpolation::Smooth);
    return clip;
}

// Two states: Idle keeps the marker transparent and Tapped pops it, holds it and fades it out by
// 0.7 seconds. The bind function must not be empty, as it is called without a test.
std::shared_ptr<eng::AnimatorController> SceneClips::CrossMarker(
    const std::function<void(eng::AnimationClip&)>& bind) {
    auto idle = std::make_shared<eng::AnimationClip>();
    idle->name = "Idle";
    idle->AddTrack("", AnimProperty::Alpha, {{0, 0}});
    auto tapped = std::make_shared<eng::AnimationClip>();
    tapped->name = "Tapped";
    const std::vector<eng::Keyframe> pop = {{0, 0.3f}, {0.12f, 1.2f}, {0.2f, 1}};
    tapped->AddTrack("", AnimProperty::ScaleX, pop, eng::KeyInterpolation::Smooth);
    tapped->AddTrack("", AnimProperty::ScaleY, pop, eng::KeyInterpolation::Smooth);
    tapped->AddTrack("", AnimProperty::Alpha, {{0, 1}, {0.45f, 1}, {0.7f, 0}});
    // Called before the still copy is made, so whatever it adds to the clip is present with
    // reduced motion too.
    bind(*tapped);
    tapped->still = HeldScale(*tapped);
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddParameter("isTapped", AnimatorParameterType::Bool);
    controller->AddState("Idle", idle);
    controller->AddState("Tapped", tapped);
    controller->AddTransition("Idle", "Tapped", {{"isTapped", ConditionMode::If, 0}});
    // Taken by reference, so that setting hasExitTime changes the controller's own transition. The
    // return has no condition and waits for the clip to end; isTapped should be false by then,
    // since Idle leaves for Tapped while it is true.
    auto& back = controller->AddTransition("Tapped", "Idle");
    back.hasExitTime = true;
    return controller;
}

std::shared_ptr<eng::AnimatorController> SceneClips::FoundPopup() {
    auto idle = std::make_shared<eng::AnimationClip>();
    idle->name = "Idle";
    idle->AddTrack("Body", AnimProperty::Active, {{0, 0}});
    auto show = std::make_shared<eng::AnimationClip>();
    show->name = "Show";
    show->AddTrack("Body", AnimProperty::Active, {{0, 1}, {1.2f, 0}});
    const std::vector<eng::Keyframe> pop = {{0, 0.2f}, {0.18f, 1.15f}, {0.3f, 1}};
    show->AddTrack("Body", AnimProperty::ScaleX, pop, eng::KeyInterpolation::Smooth);
    show->AddTrack("Body", AnimProperty::ScaleY, pop, eng::KeyInterpolation::Smooth);
    show->still = HeldScale(*show);
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddParameter("isCollected", AnimatorParameterType::Trigger);
    controller->AddParameter("isHidding", AnimatorParameterType::Bool);
    controller->AddState("Idle", idle);
    controller->AddState("Show", show);
    // Entering Show from itself lets a second find during the popup start the pop afresh instead
    // of being held until the first one ends.
    controller->AddAnyStateTransition("Show", {{"isCollected", ConditionMode::If, 0}}).canTransitionToSelf = true;
    controller->AddTransition("Show", "Idle").hasExitTime = true;
    // A second way out beside the end of the clip: isHidding cuts the popup short.
    controller->AddTransition("Show", "Idle", {{"isHidding", ConditionMode::If, 0}});
    return controller;
}

// Slides the object between restY and restY - drop in 0.3 seconds: with restY 100 and drop 300,
// hiding ends at -200 and showing climbs back to 100.
std::shared_ptr<eng::AnimatorController> SceneClips::StripShowHide(float drop, float restY) {
    auto shown = std::make_shared<eng::AnimationClip>();
    shown->name = "Shown";
    shown->AddTrack("", AnimProperty::PositionY, {{0, restY - drop}, {0.3f, restY}}, eng::KeyInterpolation::Smooth);
    auto hidden = std::make_shared<eng::AnimationClip>();
    hidden->name = "Hidden";
    hidden->AddTrack("", AnimProperty::PositionY, {{0, restY}, {0.3f, restY - drop}}, eng::KeyInterpolation::Smooth);
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddParameter("isHiding", AnimatorParameterType::Bool);
    // Has no tracks, so it leaves the strip where it was placed. Shown is reached only from
    // Hidden, so the upward slide does not play before something has been hidden.
    auto rest = std::make_shared<eng::AnimationClip>();
    rest->name = "Rest";
    controller->AddState("Rest", rest);
    controller->AddState("Shown", shown);
    controller->AddState("Hidden", hidden);
    controller->AddAnyStateTransition("Hidden", {{"isHiding", ConditionMode::If, 0}});
    controller->AddTransition("Hidden", "Shown", {{"isHiding", ConditionMode::IfNot, 0}});
    return controller;
}

// For a cloud animated on its own object, hence the empty track paths. No transition leads out of
// Away, so a cloud sent off does not come back by clearing isHidding.
std::shared_ptr<eng::AnimatorController> SceneClips::CloudHide(float restX) {
    auto still = std::make_shared<eng::AnimationClip>();
    still->name = "Still";
    auto away = std::make_shared<eng::AnimationClip>();
    away->name = "Away";
    // Leaves on the side where it rests, with 0 counted as right: restX -3 ends at -15, restX 0 at
    // 12.
    away->AddTrack("", AnimProperty::PositionX, {{0, restX}, {1.5f, restX + (restX < 0 ? -12.0f : 12.0f)}},
                   eng::KeyInterpolation::Smooth);
    away->AddTrack("", AnimProperty::Alpha, {{0, 1}, {1.5f, 0}});
    // The reduced-motion form drops the movement and keeps the fade, shortened to kFadeSeconds.
    auto fade = std::make_shared<eng::AnimationClip>();
    fade->name = "AwayStill";
    fade->AddTrack("", AnimProperty::Alpha, {{0, 1}, {kFadeSeconds, 0}});
    away->still = fade;
    auto controller = std::make_shared<eng::AnimatorController>();
    controller->AddParameter("isHidding", AnimatorParameterType::Bool);
    controller->AddState("Still", still);
    controller->AddState("Away", away);
    controller->AddTransition("Still", "Away", {{"isHidding", ConditionMode::If, 0}});
    return controller;
}
