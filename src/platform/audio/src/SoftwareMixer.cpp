// SoftwareMixer: voices sum into the output run by run (a looping voice wraps within a
// buffer); the sum goes through the limiter once at the end.
#include "platform/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

float ClampGain(float gain) { return std::clamp(gain, 0.0f, 1.0f); }

std::size_t FrameCount(const SoftwareMixer::Samples& s) { return s.size() / SoftwareMixer::kChannels; }

// Up to the knee the sum passes unchanged; above it, the excess e (in units of the headroom
// left) becomes e / (1 + e) of that headroom: the same slope at the knee, ever flatter
// after, and never full scale, so a loud sum is rounded off instead of cut flat.
float Limit(float x) {
    constexpr float knee = SoftwareMixer::kLimiterKnee;
    const float size = std::fabs(x);
    if (size <= knee) return x;
    const float excess = (size - knee) / (1 - knee);
    return std::copysign(knee + (1 - knee) * excess / (1 + excess), x);
}

}  // namespace

int SoftwareMixer::Play(std::shared_ptr<const Samples> samples, float gain, bool loop, bool music) {
    if (!samples || FrameCount(*samples) == 0) return 0;
    Voice* slot = nullptr;
    if (music) {
        slot = &voices_[kMusicVoice];
    } else {
        for (int i = kMusicVoice + 1; i < kVoices && !slot; ++i)
            if (voices_[i].id == 0) slot = &voices_[i];
        if (!slot) return 0;
    }
    *slot = {nextId_++, std::move(samples), 0, ClampGain(gain), loop};
    return slot->id;
}

SoftwareMixer::Voice* SoftwareMixer::Find(int voice) {
    if (voice == 0) return nullptr;
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

const SoftwareMixer::Voice* SoftwareMixer::Find(int voice) const {
    return const_cast<SoftwareMixer*>(this)->Find(voice);
}

void SoftwareMixer::SetGain(int voice, float gain) {
    if (Voice* v = Find(voice)) v->gain = ClampGain(gain);
}

void SoftwareMixer::Stop(int voice) {
    if (Voice* v = Find(voice)) *v = {};
}

bool SoftwareMixer::IsPlaying(int voice) const { return Find(voice) != nullptr; }

void SoftwareMixer::Mix(float* out, int frames) {
    const std::size_t total = static_cast<std::size_t>(std::max(frames, 0));
    std::fill(out, out + total * kChannels, 0.0f);
    for (Voice& v : voices_) {
        if (v.id == 0) continue;
        const Samples& s = *v.samples;
        const std::size_t length = FrameCount(s);
        std::size_t done = 0;
        while (done < total) {
            const std::size_t run = std::min(total - done, length - v.frame);
            const float* in = s.data() + v.frame * kChannels;
            float* dst = out + done * kChannels;
            for (std::size_t i = 0; i < run * kChannels; ++i) dst[i] += in[i] * v.gain;
            done += run;
            v.frame += run;
            if (v.frame < length) continue;
            if (!v.loop) {
                v = {};
                break;
            }
            v.frame = 0;
        }
    }
    for (std::size_t i = 0; i < total * kChannels; ++i) out[i] = Limit(out[i]);
}

void SoftwareMixer::Skip(long long frames) {
    if (frames <= 0) return;
    const auto step = static_cast<std::size_t>(frames);
    for (Voice& v : voices_) {
        if (v.id == 0) continue;
        const std::size_t length = FrameCount(*v.samples);
        if (v.loop) v.frame = (v.frame + step % length) % length;
        else if (step >= length - v.frame) v = {};
        else v.frame += step;
    }
}

}  // namespace eng
