// HeadlessAudioDevice: the audio device without sound. It reads clip lengths from the file
// headers, keeps each voice "playing" for its clip's length of real frame time (loops until
// stopped) and records every play with its group, group volume and gain, so tests and
// headless runs can check what was heard. It is the default device; it lives with the audio
// module rather than among the backends so the service can create it without depending on them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace eng {

class HeadlessAudioDevice : public AudioDevice {
public:
    struct Record {
        std::string clip;   // clip name
        std::string group;  // mixer group
        float volume = 1;   // source volume x one-shot scale
        float groupDb = 0;  // group volume in dB when it started
        float gain = 1;     // linear gain it started at
        bool loop = false;  // looping
        bool music = false; // on the music channel
        double time = 0;    // real seconds since the engine started
    };

    std::shared_ptr<void> Load(const std::string& path, AudioFileInfo& info, std::string& error) override;
    int Play(const AudioPlay& play, const std::shared_ptr<void>& data) override;
    void SetGain(int voice, float gain) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Advance(double realDelta) override;
    const char* name() const override { return "headless"; }

    const std::vector<Record>& played() const { return played_; }
    int CountPlayed(const std::string& clipName) const;
    float VoiceGain(int voice) const;  // current gain of a playing voice; 0 when not playing
    int playingCount() const { return static_cast<int>(voices_.size()); }
    void ClearRecords() { played_.clear(); }

private:
    struct Voice {
        double remaining;  // seconds left (ignored when looping)
        bool loop;         // plays until stopped
        float gain;        // current linear gain
    };
    std::vector<Record> played_;    // every play, in order
    std::map<int, Voice> voices_;   // playing voices by id
    int nextVoice_ = 1;             // id counter
};

}  // namespace eng
