// AudioDevice: the backend interface of the audio module. A device decodes files into its
// own sound data and plays voices at a linear gain; the Audio service does everything else
// (mixer groups, sources, gains). Backends: SdlAudioDevice (SoftwareMixer over SDL's audio,
// desktop and browser) and HeadlessAudioDevice (no sound; records what was played), the default.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioFileInfo.h"

namespace eng {

class AudioClip;

struct AudioPlay {
    const AudioClip* clip = nullptr;  // what is played
    std::string group;                // mixer group ("Music", "Sound"; "" = none)
    float volume = 1;                 // the source's volume times the one-shot scale
    float groupDb = 0;                // the group's volume when it started
    float gain = 1;                   // the linear gain it starts at (volume x group gain)
    bool loop = false;                // repeats until stopped
    bool music = false;               // a source's main clip on the music group (the one music channel)
    double time = 0;                  // real seconds since the engine started
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Decodes path; fills info. Null with error set when it cannot.
    virtual std::shared_ptr<void> Load(const std::string& path, AudioFileInfo& info, std::string& error) = 0;
    // Starts a voice of data; returns its id, 0 when nothing was started.
    virtual int Play(const AudioPlay& play, const std::shared_ptr<void>& data) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Called once per frame with the real frame time.
    virtual void Advance(double realDelta) { (void)realDelta; }
    virtual const char* name() const = 0;  // for logs
};

}  // namespace eng
