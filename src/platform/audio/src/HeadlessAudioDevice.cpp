/*
 * Makes no sound but keeps a player's books. Load reads a file's info and hands back a copy as the
 * voice data; Play logs the request and opens a voice under a fresh id; Advance counts the voice's
 * seconds down. A voice stays in voices_ until it runs out or is stopped, while the log that
 * CountPlayed searches outlives it.
 */
#include "platform/audio/HeadlessAudioDevice.h"

#include "platform/audio/AudioClip.h"

namespace eng {

std::shared_ptr<void> HeadlessAudioDevice::Load(const std::string& path, AudioFileInfo& info, std::string& error) {
    if (!AudioFileInfo::Read(path, info, error)) return nullptr;
    return std::make_shared<AudioFileInfo>(info);
}

int HeadlessAudioDevice::Play(const AudioPlay& play, const std::shared_ptr<void>& data) {
    const auto* info = static_cast<const AudioFileInfo*>(data.get());
    played_.push_back({play.clip ? play.clip->name : std::string(), play.group, play.volume, play.groupDb, play.gain,
                       play.loop, play.music, play.time});
    int id = nextVoice_++;
    // Without data the length is 0, so a voice that does not loop ends at the next Advance.
    voices_[id] = {info ? info->length : 0.0, play.loop, play.gain};
    return id;
}

void HeadlessAudioDevice::SetGain(int voice, float gain) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.gain = gain;
}

void HeadlessAudioDevice::Stop(int voice) { voices_.erase(voice); }

bool HeadlessAudioDevice::IsPlaying(int voice) const { return voices_.count(voice) != 0; }

void HeadlessAudioDevice::Advance(double realDelta) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        // Looping voices are not counted down, so only Stop ends them.
        if (!v.loop) v.remaining -= realDelta;
        // A little slack: sums of frame times drift by ulps.
        if (!v.loop && v.remaining <= 1e-6) it = voices_.erase(it);
        else ++it;
    }
}

int HeadlessAudioDevice::CountPlayed(const std::string& clipName) const {
    int n = 0;
    for (const Record& r : played_)
        if (r.clip == clipName) ++n;
    return n;
}

float HeadlessAudioDevice::VoiceGain(int voice) const {
    auto it = voices_.find(voice);
    // An ended voice reads 0, like a muted one; IsPlaying tells them apart.
    return it == voices_.end() ? 0.0f : it->second.gain;
}

}  // namespace eng
