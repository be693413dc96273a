// SdlAudioDevice: WAV decoded and converted with SDL, the output device opened late, and
// every mixer call made under SDL's device lock once it runs (the callback runs on SDL's audio thread).
#include "platform/backend/sdl2/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#include "platform/core/Log.h"

namespace eng {
namespace {

constexpr int kCallbackFrames = 1024;  // frames SDL asks for at a time (23 ms)

void FillFromMixer(void* mixer, Uint8* stream, int bytes) {
    constexpr int frameBytes = SoftwareMixer::kChannels * static_cast<int>(sizeof(float));
    static_cast<SoftwareMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), bytes / frameBytes);
}

// The mixer's frame count for frames source frames at rate: the same length of time,
// rounded to the nearest frame.
long long MixFrames(long long frames, int rate) {
    return (frames * SoftwareMixer::kRate + rate / 2) / rate;
}

// The decoded PCM of spec in the mixer's format, exactly MixFrames long; null with error set
// when SDL cannot convert it. SDL's resampler holds back the input its filter still needs
// even when flushed, so the clip is followed by copies of its last frame (which the filter
// then sees instead of a cut to silence) and the output is cut back to the clip's length.
std::shared_ptr<SoftwareMixer::Samples> ToMixFormat(const SDL_AudioSpec& spec, const Uint8* pcm, Uint32 bytes,
                                                    std::string& error) {
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    const long long frames = frameBytes > 0 ? bytes / frameBytes : 0;
    const size_t wanted = static_cast<size_t>(MixFrames(frames, spec.freq)) * SoftwareMixer::kChannels;
    auto samples = std::make_shared<SoftwareMixer::Samples>();
    if (frames == 0) return samples;
    SDL_AudioStream* stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                                                 SoftwareMixer::kChannels, SoftwareMixer::kRate);
    bool ok = stream && SDL_AudioStreamPut(stream, pcm, static_cast<int>(frames * frameBytes)) == 0;
    // A tenth of a second of the last frame: far more than the filter's reach.
    const Uint8* last = pcm + (frames - 1) * frameBytes;
    std::vector<Uint8> tail;
    for (int i = 0; i < spec.freq / 10 + 64; ++i) tail.insert(tail.end(), last, last + frameBytes);
    ok = ok && SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size())) == 0;
    ok = ok && SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        samples->resize(std::max(wanted, static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float)));
        const int got = SDL_AudioStreamGet(stream, samples->data(), static_cast<int>(samples->size() * sizeof(float)));
        ok = got >= 0 && static_cast<size_t>(got) / sizeof(float) >= wanted;
        samples->resize(wanted);
    }
    if (!ok)
        error = fmt::format("cannot convert it to {} Hz stereo float ({})", SoftwareMixer::kRate, SDL_GetError());
    if (stream) SDL_FreeAudioStream(stream);
    return ok ? samples : nullptr;
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const char* SdlAudioDevice::name() const {
    if (device_) return "sdl2";
    return tried_ ? "sdl2 (silent)" : "sdl2 (not open yet)";
}

std::shared_ptr<void> SdlAudioDevice::Load(const std::string& path, AudioFileInfo& info, std::string& error) {
    // The header names a missing or malformed file; SDL decodes the samples.
    AudioFileInfo header;
    if (!AudioFileInfo::Read(path, header, error)) return nullptr;
    SDL_AudioSpec spec{};
    Uint8* pcm = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &pcm, &bytes)) {
        error = fmt::format("cannot decode it as WAV ({})", SDL_GetError());
        return nullptr;
    }
    auto samples = ToMixFormat(spec, pcm, bytes, error);
    SDL_FreeWAV(pcm);
    if (!samples) return nullptr;
    const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    info = header;
    info.frames = frameBytes > 0 ? bytes / frameBytes : 0;
    if (spec.freq > 0) info.length = static_cast<float>(static_cast<double>(info.frames) / spec.freq);
    return samples;
}

void SdlAudioDevice::Lock() const {
    if (device_) SDL_LockAudioDevice(device_);
}

void SdlAudioDevice::Unlock() const {
    if (device_) SDL_UnlockAudioDevice(device_);
}

int SdlAudioDevice::Play(const AudioPlay& play, const std::shared_ptr<void>& data) {
    auto samples = std::static_pointer_cast<const SoftwareMixer::Samples>(data);
    Lock();
    int id = mixer_.Play(std::move(samples), play.gain, play.loop, play.music);
    Unlock();
    return id;
}

void SdlAudioDevice::SetGain(int voice, float gain) {
    Lock();
    mixer_.SetGain(voice, gain);
    Unlock();
}

void SdlAudioDevice::Stop(int voice) {
    Lock();
    mixer_.Stop(voice);
    Unlock();
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    Lock();
    bool playing = mixer_.IsPlaying(voice);
    Unlock();
    return playing;
}

void SdlAudioDevice::Advance(double realDelta) {
    if (device_) return;  // the callback moves the voices on
    // Rounded from the running total, so frame times add up without drift.
    unheardTime_ += realDelta;
    const long long due = std::llround(unheardTime_ * SoftwareMixer::kRate);
    mixer_.Skip(due - unheardFrames_);
    unheardFrames_ = due;
    if (!tried_ && ++advances_ > kFramesBeforeOpen) Open();
}

void SdlAudioDevice::Open() {
    tried_ = true;
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        SDL_AudioSpec want{};
        want.freq = SoftwareMixer::kRate;
        want.format = AUDIO_F32SYS;
        want.channels = SoftwareMixer::kChannels;
        want.samples = kCallbackFrames;
        want.callback = FillFromMixer;
        want.userdata = &mixer_;
        // No changes allowed: SDL converts to whatever the hardware takes.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (device_ == 0) {
            why = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            subsystem_ = true;
        }
    }
    if (!device_) {
        Log::Warning(fmt::format("Audio: no sound device ({}); running silent", why));
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

}  // namespace eng
