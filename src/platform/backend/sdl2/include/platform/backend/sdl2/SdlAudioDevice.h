// SdlAudioDevice: sound over SDL's own audio. Clips are WAV files, decoded whole by SDL and
// converted at load to the software mixer's one format, so loading never waits for the output
// device. The mixer holds the voices (16, the first kept for the music); SDL's audio callback
// pulls the mix from it under SDL's device lock. The output device is opened off the start
// path: in Advance, on the calling thread, once two frames have run. Until then, and for good
// when it cannot open (one warning, then silence), Advance moves the voices on by the real
// frame time, so one-shots end when they would have been heard to end.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoftwareMixer.h"

namespace eng {

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;  // opens nothing yet
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool isOpen() const { return device_ != 0; }

    std::shared_ptr<void> Load(const std::string& path, AudioFileInfo& info, std::string& error) override;
    int Play(const AudioPlay& play, const std::shared_ptr<void>& data) override;
    void SetGain(int voice, float gain) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void Advance(double realDelta) override;
    const char* name() const override;

private:
    static constexpr int kFramesBeforeOpen = 2;  // frames that run before the device opens

    void Open();
    void Lock() const;    // holds off the audio callback while the voices change
    void Unlock() const;

    SoftwareMixer mixer_;            // the voices; read by the callback once open
    unsigned device_ = 0;            // SDL's id of the open output device (0 = none)
    bool subsystem_ = false;         // SDL's audio subsystem was started here
    bool tried_ = false;             // opening was attempted (it is tried once)
    int advances_ = 0;               // Advance calls before the attempt
    double unheardTime_ = 0;         // real seconds run with no device open
    long long unheardFrames_ = 0;    // mixer frames skipped for that time
};

}  // namespace eng
