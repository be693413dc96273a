// Audio: the engine service of the audio module. It owns the device (the headless recorder
// until a backend installs another with SetDevice), the mixer with its "Music" and "Sound"
// groups at 0 dB, the clip cache and the playing voices. A voice's gain is its volume
// (source volume x one-shot scale) times its group's gain; a mixer change re-applies the
// gain of every voice of that group at once. The device advances at the start of every
// frame (Input phase) by the real frame time.
//
// Where threads can start (not the browser build), a clip's samples are decoded on a worker
// thread: LoadClip reads the file's header (a missing or malformed file is refused at once,
// with its length and format known) and the first Play of the clip waits for the samples if
// they are still on their way, so composing a scene never stalls its frame on decoding the
// music. A device's Load touches nothing of the device but the file; the service waits for
// every decode before it replaces or ends its device.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/HeadlessAudioDevice.h"
#include "platform/core/Engine.h"

namespace eng {

class Audio : public EngineService {
public:
    explicit Audio(Engine& engine);
    ~Audio() override;

    // Installs a device (null: back to the headless recorder); playing voices are stopped.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }
    // The recorder when it is the device in use, else null.
    HeadlessAudioDevice* headless() { return dynamic_cast<HeadlessAudioDevice*>(device_.get()); }

    AudioMixer& mixer() { return *mixer_; }
    std::shared_ptr<AudioMixer> sharedMixer() { return mixer_; }

    // Cached by path; null and an error naming the file and the reason when it cannot be read.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path);

    // Starts clip on group at volume; returns a voice id (0 when nothing plays).
    int Play(AudioClip& clip, const std::string& group, float volume, bool loop, bool music);
    void Stop(int voice);
    bool IsPlaying(int voice) const;

    void OnPhase(FramePhase phase) override;
    void OnShutdown() override;

private:
    struct Voice {
        std::string group;  // mixer group
        float volume;       // before the group gain
    };
    // A clip's samples decoded on a worker, for the device of deviceSerial.
    struct Decoded {
        std::shared_ptr<void> data;  // null when it could not be decoded (error says why)
        AudioFileInfo info;
        std::string error;
        long long deviceSerial = 0;
    };
    void ApplyGroup(const std::string& group);
    bool Bind(AudioClip& clip);
    void WaitForDecodes();  // before the device that decodes goes

    Engine& engine_;                          // owner
    std::unique_ptr<AudioDevice> device_;     // current device
    long long deviceSerial_ = 0;              // identifies device_ to the clips it loaded
    std::shared_ptr<AudioMixer> mixer_;       // groups and volumes
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;  // by path
    std::map<int, Voice> voices_;             // voices that may still play
    std::map<std::string, std::future<Decoded>> decoding_;  // clips on their way, by path
};

}  // namespace eng
