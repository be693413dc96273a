/*
 * Plays clips for an object by keeping the voice ids that the Audio service hands out. One id
 * belongs to the main clip and a list holds the one-shots, so Stop and isPlaying can reach them
 * all. Zero stands for no voice, which the service ignores.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace eng {

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning(fmt::format("AudioSource on \"{}\": {} on a disabled source; nothing played", gameObject()->name,
                             what));
    return false;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    Audio& audio = engine().Service<Audio>();
    // The old voice stops even if no clip is set, so a failed Play leaves the main clip silent.
    audio.Stop(main_);
    main_ = 0;
    if (!clip) {
        Log::Warning(fmt::format("AudioSource on \"{}\": Play without a clip", gameObject()->name));
        return;
    }
    float v = std::clamp(volume, 0.0f, 1.0f);
    main_ = audio.Play(*clip, outputAudioMixerGroup, v, loop, outputAudioMixerGroup == "Music");
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning(fmt::format("AudioSource on \"{}\": PlayOneShot without a clip", gameObject()->name));
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    Audio& audio = engine().Service<Audio>();
    // Ended voices are cleared here, which keeps the list from growing with each shot.
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(), [&](int v) { return !audio.IsPlaying(v); }),
                    oneShots_.end());
    // The scale has no upper limit: volume 0.5 at scale 3 asks for 1.5.
    float v = std::clamp(volume, 0.0f, 1.0f) * std::max(volumeScale, 0.0f);
    if (int id = audio.Play(*oneShot, outputAudioMixerGroup, v, false, false)) oneShots_.push_back(id);
}

void AudioSource::Stop() {
    // Disabling a source also comes here, so a missing Audio service is accepted quietly.
    Audio* audio = engine().FindService<Audio>();
    if (!audio) return;
    audio->Stop(main_);
    main_ = 0;
    for (int v : oneShots_) audio->Stop(v);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    Audio* audio = engine().FindService<Audio>();
    if (!audio) return false;
    if (audio->IsPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](int v) { return audio->IsPlaying(v); });
}

}  // namespace eng
