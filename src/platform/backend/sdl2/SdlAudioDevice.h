// SdlAudioDevice: sound through SDL2_mixer. Clips are decoded whole (WAV and Ogg Vorbis)
// into mixer chunks; one-shots take any free channel of the 16, and the music group's main
// clip has channel 0 to itself (reserved, so effects never cut the music). A voice's gain is
// the channel volume. When no sound device opens (no hardware, a bad driver setting) it
// writes one warning and runs silent: it then behaves as the headless device, so clip
// lengths and "is playing" stay true to the files.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/HeadlessAudioDevice.h"

namespace eng {

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return open_; }

    std::shared_ptr<void> Load(const std::string& path, AudioFileInfo& info, std::string& error) override;
    int Play(const AudioPlay& play, const std::shared_ptr<void>& data) override;
    void SetGain(int voice, float gain) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Advance(double realDelta) override;
    const char* name() const override { return open_ ? "sdl2" : "sdl2 (silent)"; }

private:
    int ChannelOf(int voice) const;  // -1 when the voice no longer owns a channel

    bool open_ = false;                    // the mixer opened a device
    bool subsystem_ = false;               // SDL's audio subsystem was started here
    std::unique_ptr<HeadlessAudioDevice> silent_;  // stands in when nothing opened
    std::vector<int> channelVoice_;        // voice id on each channel (0 = none)
    std::map<int, int> voiceChannel_;      // channel of each started voice
    int nextVoice_ = 1;                    // id counter
};

}  // namespace eng
