// SoftwareMixer: the voices of the sound device, mixed in software. Every clip is held in one
// format (44,100 Hz, interleaved stereo, 32-bit float); Mix sums the playing voices at their
// gains into an output buffer and passes the sum through a soft limiter: unchanged up to
// kLimiterKnee, rounded off above so that it stays below full scale however many voices
// play (music and effects together would otherwise cut flat at 1). Sixteen voices: voice slot 0 belongs to the
// music (a new music play takes it over), effects take any free one of the other fifteen and
// are dropped when all are busy. Ids count up and are never reused. Nothing here knows of a
// sound device or of threads: the device calls it under its own lock.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class SoftwareMixer {
public:
    static constexpr int kRate = 44100;    // frames per second
    static constexpr int kChannels = 2;    // interleaved left, right
    static constexpr int kVoices = 16;     // voice slots
    static constexpr int kMusicVoice = 0;  // the slot reserved for music
    static constexpr float kLimiterKnee = 0.75f;  // sums up to this size pass unchanged

    using Samples = std::vector<float>;    // kChannels floats per frame, at kRate

    // Starts samples at gain (clamped to 0..1); the id, or 0 when the clip is empty or every
    // effect slot is busy.
    int Play(std::shared_ptr<const Samples> samples, float gain, bool loop, bool music);
    void SetGain(int voice, float gain);
    void Stop(int voice);
    bool IsPlaying(int voice) const;

    // Writes frames stereo frames to out: every playing voice summed, then limited.
    void Mix(float* out, int frames);
    // Moves every voice on by frames without output, as though they had been heard.
    void Skip(long long frames);

private:
    struct Voice {
        int id = 0;                              // 0 = the slot is free
        std::shared_ptr<const Samples> samples;  // what it plays
        std::size_t frame = 0;                   // next frame to play
        float gain = 1;                          // linear, 0..1
        bool loop = false;                       // wraps round until stopped
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    std::array<Voice, kVoices> voices_{};  // slot 0 is the music's
    int nextId_ = 1;                       // id counter
};

}  // namespace eng
