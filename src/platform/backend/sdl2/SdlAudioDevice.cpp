/*
 * Plays clips through SDL_mixer, or hands each call to a silent HeadlessAudioDevice when no sound
 * device opens. Callers hold voice ids, not channels: Play ties a new id to a channel in two
 * tables, voiceChannel_ and channelVoice_, and later calls go through ChannelOf, which trusts an
 * id only while both agree. Advance must run regularly to drop finished voices.
 */
#include "platform/backend/sdl2/SdlAudioDevice.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "platform/core/Log.h"

namespace eng {
namespace {

constexpr int kChannels = 16;     // mixing channels
constexpr int kMusicChannel = 0;  // reserved for the music group's main clip

// Maps 0..1 to the mixer's 0..128, so 0.5 gives 64. The clamp also keeps out negative volumes,
// which Mix_Volume treats as a query.
int ChannelVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    std::string why;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else {
        subsystem_ = true;
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) why = Mix_GetError();
        else open_ = true;
    }
    if (!open_) {
        Log::Warning(fmt::format("Audio: no sound device ({}); running silent", why));
        silent_ = std::make_unique<HeadlessAudioDevice>();
        return;
    }
    Mix_AllocateChannels(kChannels);
    // Keeps channel 0 out of the mixer's own free-channel choice; Play picks channels itself and
    // starts its search at 1.
    Mix_ReserveChannels(1);
    channelVoice_.assign(kChannels, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
    }
    if (subsystem_) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::shared_ptr<void> SdlAudioDevice::Load(const std::string& path, AudioFileInfo& info, std::string& error) {
    if (!open_) return silent_->Load(path, info, error);
    // The header gives the file's own rate and channels; the chunk's size the true length.
    std::string headerError;
    AudioFileInfo header;
    bool known = AudioFileInfo::Read(path, header, headerError);
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = known ? Mix_GetError() : headerError;
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    // Mix_LoadWAV converts to the output format, so the length follows from that format: with
    // 16-bit stereo at 44100, 176400 bytes / 4 / 44100 is 1 second.
    int bytesPerFrame = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
    info = header;
    if (freq > 0 && bytesPerFrame > 0)
        info.length = static_cast<float>(static_cast<double>(chunk->alen) / bytesPerFrame / freq);
    return std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
}

int SdlAudioDevice::Play(const AudioPlay& play, const std::shared_ptr<void>& data) {
    if (!open_) return silent_->Play(play, data);
    auto* chunk = static_cast<Mix_Chunk*>(data.get());
    if (!chunk) return 0;
    int channel = -1;
    // Music takes its channel even when busy, so a new clip cuts off the previous one.
    if (play.music) {
        channel = kMusicChannel;
    } else {
        for (int ch = kMusicChannel + 1; ch < kChannels && channel < 0; ++ch)
            if (!Mix_Playing(ch)) channel = ch;
        if (channel < 0) return 0;  // every effect channel busy: the sound is dropped
    }
    // Volume first, so the first samples already have the right gain.
    Mix_Volume(channel, ChannelVolume(play.gain));
    if (Mix_PlayChannel(channel, chunk, play.loop ? -1 : 0) != channel) return 0;
    int id = nextVoice_++;
    // Overwriting the entry is what makes an older voice of this channel stale.
    channelVoice_[channel] = id;
    voiceChannel_[id] = channel;
    return id;
}

// If voice 5 ended on channel 3 and voice 9 now plays there, channelVoice_[3] is 9 and voice 5
// gets -1, so stopping it cannot silence voice 9.
int SdlAudioDevice::ChannelOf(int voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end() || channelVoice_[it->second] != voice) return -1;
    return it->second;
}

void SdlAudioDevice::SetGain(int voice, float gain) {
    if (!open_) return silent_->SetGain(voice, gain);
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, ChannelVolume(gain));
}

void SdlAudioDevice::Stop(int voice) {
    if (!open_) return silent_->Stop(voice);
    int ch = ChannelOf(voice);
    if (ch >= 0) {
        Mix_HaltChannel(ch);
        channelVoice_[ch] = 0;
    }
    voiceChannel_.erase(voice);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    if (!open_) return silent_->IsPlaying(voice);
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioDevice::Advance(double realDelta) {
    if (!open_) return silent_->Advance(realDelta);
    // Forget voices whose channel fell silent or was taken by a newer voice.
    for (auto it = voiceChannel_.begin(); it != voiceChannel_.end();) {
        int ch = it->second;
        if (channelVoice_[ch] != it->first || !Mix_Playing(ch)) {
            // Cleared only if still this voice's own; otherwise the newer voice would lose its
            // channel.
            if (channelVoice_[ch] == it->first) channelVoice_[ch] = 0;
            it = voiceChannel_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
