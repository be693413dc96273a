// AudioSource: plays clips from its object through a mixer group ("Music", "Sound", or ""
// for none). Play() starts the main clip (stopping the previous one), PlayOneShot layers a
// clip over whatever plays; Stop() and disabling stop both. The source's volume applies when
// a sound starts; the group's volume applies at once, also to sounds already playing. A
// source that is not enabled on an active object plays nothing and says so in the log.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;    // the main clip, for Play()
    float volume = 1;                   // 0..1
    bool loop = false;                  // the main clip repeats
    bool playOnAwake = true;            // Play() when enabled
    std::string outputAudioMixerGroup;  // "Music", "Sound" or "" (no group)

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;  // the main clip or a one-shot is sounding

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    bool CanPlay(const char* what) const;
    int main_ = 0;                // voice of the main clip, 0 = none
    std::vector<int> oneShots_;   // voices of one-shots that may still sound
};

}  // namespace eng
