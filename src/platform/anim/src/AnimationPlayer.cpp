/*
 * Plays one clip at a time: starting a clip hands it to the play head, and each Tick advances that
 * head and makes the calls it passed. Every start and stop changes generation_, which is how a
 * Tick in progress learns that one of its calls replaced or ended the playback.
 */
#include "platform/anim/AnimationPlayer.h"

#include <fmt/format.h>

#include "AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

void AnimationPlayer::OnEnable() {
    engine().Service<AnimationSystem>().Add(this);
    if (playAutomatically && clip) Start(clip);
}

void AnimationPlayer::Start(std::shared_ptr<const AnimationClip> c) {
    ++generation_;
    playback_.Start(std::move(c), engine().time().frameCount);
}

bool AnimationPlayer::Play() {
    if (!clip) {
        Log::Warning(fmt::format("AnimationPlayer on \"{}\": no default clip to play", gameObject()->name));
        return false;
    }
    Start(clip);
    return true;
}

bool AnimationPlayer::Play(const std::string& name) {
    // The default clip is tried first, so it wins over an entry of clips with the same name.
    if (clip && clip->name == name) return Play();
    for (const auto& c : clips)
        if (c && c->name == name) {
            Start(c);
            return true;
        }
    Log::Warning(fmt::format("AnimationPlayer on \"{}\": no clip \"{}\"", gameObject()->name, name));
    return false;
}

void AnimationPlayer::Stop() {
    ++generation_;
    playback_.Clear();
}

bool AnimationPlayer::isPlaying() const { return playback_.clip() && !playback_.finished(); }

void AnimationPlayer::Tick(long long frame, double gameDelta, double realDelta) {
    if (!isPlaying()) return;
    long long gen = generation_;
    Ref<AnimationPlayer> self(this);
    auto events = playback_.Advance(gameObject(), frame, unscaledTime ? realDelta : gameDelta);
    for (const AnimationEvent* e : events) {
        e->calls.Invoke();
        // Start and Stop let go of the clip that the remaining events point into, so the loop must
        // end before touching the next one.
        if (!self || generation_ != gen || !isActiveAndEnabled()) return;
    }
}

}  // namespace eng
