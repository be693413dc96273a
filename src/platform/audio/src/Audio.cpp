/*
 * Ties clips, mixer and device together. LoadClip checks a file's header and starts its decoding,
 * Play has Bind collect the samples and then starts a voice, and OnPhase forgets voices that have
 * ended. The serial number of the current device marks both decoded results and clips, so data
 * made by an earlier device is recognised and loaded afresh.
 */
#include "platform/audio/Audio.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace eng {
namespace {

long long nextSerial = 1;  // device serial numbers, process-wide

// The folder is cut off first, so a dot in a folder name does not count. "music/theme.final.ogg"
// gives "theme.final", and a name whose only dot comes first, such as ".ogg", is kept whole.
std::string ClipName(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace

Audio::Audio(Engine& engine) : engine_(engine), mixer_(std::make_shared<AudioMixer>()) {
    mixer_->AddGroup("Music");
    mixer_->AddGroup("Sound");
    mixer_->onChange = [this](const std::string& group) { ApplyGroup(group); };
    SetDevice(nullptr);
    engine.Subscribe(FramePhase::Input, this, -100);
}

// The mixer is shared and may outlive this service, so the callback that captured this has to go.
Audio::~Audio() {
    mixer_->onChange = nullptr;
    WaitForDecodes();
}

// Waits without taking the results, which Bind still collects later. The workers hold a plain
// pointer to the device, so it must not be replaced or destroyed before they are done.
void Audio::WaitForDecodes() {
    for (auto& [path, decode] : decoding_) decode.wait();
}

void Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    WaitForDecodes();  // the results stay for the clips, which see they are the old device's
    // There is no device yet when the constructor calls this.
    if (device_)
        for (const auto& [id, v] : voices_) device_->Stop(id);
    voices_.clear();
    device_ = device ? std::move(device) : std::make_unique<HeadlessAudioDevice>();
    deviceSerial_ = nextSerial++;
}

// Makes sure the clip holds data of the current device, from a finished worker or by loading in
// place. A worker's failure is reported without a second try in this call, but its entry is gone,
// so the next Play loads directly.
bool Audio::Bind(AudioClip& clip) {
    if (clip.deviceSerial_ == deviceSerial_ && clip.data_) return true;
    AudioFileInfo info;
    std::string error;
    bool decoded = false;  // by a worker, for this device
    if (auto it = decoding_.find(clip.path); it != decoding_.end()) {
        Decoded d = it->second.get();
        // A future gives up its result only once, so the entry goes even when the result turns out
        // to be for an earlier device.
        decoding_.erase(it);
        if ((decoded = d.deviceSerial == deviceSerial_)) {
            clip.data_ = std::move(d.data);
            info = std::move(d.info);
            error = std::move(d.error);
        }
    }
    if (!decoded) clip.data_ = device_->Load(clip.path, info, error);
    if (!clip.data_) {
        Log::Error(fmt::format("AudioClip: cannot load \"{}\": {}", clip.path, error));
        return false;
    }
    clip.deviceSerial_ = deviceSerial_;
    clip.length = info.length;
    clip.frequency = info.sampleRate;
    clip.channels = info.channels;
    return true;
}

std::shared_ptr<AudioClip> Audio::LoadClip(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->name = ClipName(path);
#ifndef __EMSCRIPTEN__
    AudioFileInfo header;
    std::string error;
    // A refused file is not cached, so a later call reads it again.
    if (!AudioFileInfo::Read(path, header, error)) {
        Log::Error(fmt::format("AudioClip: cannot load \"{}\": {}", path, error));
        return nullptr;
    }
    clip->length = header.length;
    clip->frequency = header.sampleRate;
    clip->channels = header.channels;
    decoding_[path] = std::async(std::launch::async, [device = device_.get(), serial = deviceSerial_, path] {
        Decoded d;
        d.data = device->Load(path, d.info, d.error);
        d.deviceSerial = serial;
        return d;
    });
#else
    if (!Bind(*clip)) return nullptr;  // no thread to decode on
#endif
    clips_[path] = clip;
    return clip;
}

int Audio::Play(AudioClip& clip, const std::string& group, float volume, bool loop, bool music) {
    if (!Bind(clip)) return 0;
    AudioPlay p;
    p.clip = &clip;
    p.group = group;
    p.volume = volume;
    p.groupDb = mixer_->GroupDb(group);
    p.gain = volume * mixer_->GroupGain(group);
    p.loop = loop;
    p.music = music;
    p.time = engine_.time().realtime;
    int id = device_->Play(p, clip.data_);
    // The volume is kept without the group gain so that ApplyGroup can compute the gain anew. A
    // voice at 0.5 in a group at -20 dB plays at 0.05, and at 0.5 once the group is set to 0 dB.
    if (id) voices_[id] = {group, volume};
    return id;
}

void Audio::Stop(int voice) {
    if (voice == 0) return;
    device_->Stop(voice);
    voices_.erase(voice);
}

bool Audio::IsPlaying(int voice) const { return voice != 0 && device_->IsPlaying(voice); }

void Audio::ApplyGroup(const std::string& group) {
    float gain = mixer_->GroupGain(group);
    for (const auto& [id, v] : voices_)
        if (v.group == group) device_->SetGain(id, v.volume * gain);
}

void Audio::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Advancing comes first, so a voice that ends in this step is dropped in the same frame.
    device_->Advance(engine_.time().unscaledDeltaTime);
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (device_->IsPlaying(it->first)) ++it;
        else it = voices_.erase(it);
    }
}

void Audio::OnShutdown() {
    for (const auto& [id, v] : voices_) device_->Stop(id);
    voices_.clear();
}

}  // namespace eng
