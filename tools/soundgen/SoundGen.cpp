// soundgen: synthesises the game's sound effects and its looping music track into WAV files.
// Every sound is a small recipe of oscillators, envelopes, pitch glides and noise, so the
// repository holds recipes instead of recordings and the output is the same on every run.
//
//   soundgen OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// Deterministic noise so every build writes the same bytes.
struct Noise {
    std::uint32_t state = 0x12345678u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

enum class Wave { Sine, Triangle, Soft, Square };

float Osc(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return static_cast<float>(std::sin(2 * kPi * p));
        case Wave::Triangle: return static_cast<float>(4 * std::fabs(p - 0.5) - 1);
        case Wave::Soft: {  // sine with a touch of its octave and fifth: a mellow bell-like tone
            return static_cast<float>(0.7 * std::sin(2 * kPi * p) + 0.2 * std::sin(4 * kPi * p) +
                                      0.1 * std::sin(6 * kPi * p));
        }
        case Wave::Square: return p < 0.5 ? 0.6f : -0.6f;
    }
    return 0;
}

double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Adds one tone: frequency glides from f0 to f1, attack then exponential decay.
void Tone(Buffer& b, double start, double length, double f0, double f1, Wave w, float gain, double attack = 0.005,
          double decay = 6.0) {
    int s0 = static_cast<int>(start * kRate);
    int n = static_cast<int>(length * kRate);
    if (static_cast<int>(b.size()) < s0 + n) b.resize(static_cast<size_t>(s0 + n), 0.0f);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double k = t / length;
        double f = f0 * std::pow(f1 / f0, k);
        phase += f / kRate;
        double env = t < attack ? t / attack : std::exp(-decay * (t - attack));
        double tail = std::min(1.0, (length - t) / 0.01);  // no click at the end
        b[static_cast<size_t>(s0 + i)] += static_cast<float>(gain * env * tail) * Osc(w, phase);
    }
}

void NoiseBurst(Buffer& b, double start, double length, float gain, double decay, double lowpass) {
    Noise noise;
    int s0 = static_cast<int>(start * kRate);
    int n = static_cast<int>(length * kRate);
    if (static_cast<int>(b.size()) < s0 + n) b.resize(static_cast<size_t>(s0 + n), 0.0f);
    float y = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        y += static_cast<float>(lowpass) * (noise.Next() - y);
        b[static_cast<size_t>(s0 + i)] += static_cast<float>(gain * std::exp(-decay * t)) * y;
    }
}

// A short feedback echo that softens dry synth tones.
void Echo(Buffer& b, double delay, float feedback, double tail) {
    int d = static_cast<int>(delay * kRate);
    b.resize(b.size() + static_cast<size_t>(tail * kRate), 0.0f);
    for (size_t i = static_cast<size_t>(d); i < b.size(); ++i) b[i] += feedback * b[i - static_cast<size_t>(d)];
}

void Normalise(Buffer& b, float peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m <= 0) return;
    for (float& v : b) v *= peak / m;
}

bool WriteWav(const std::string& path, const Buffer& b) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::uint32_t bytes = static_cast<std::uint32_t>(b.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float v : b) {
        float c = std::clamp(v, -1.0f, 1.0f);
        std::int16_t s = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        std::fwrite(&s, 2, 1, f);
    }
    return std::fclose(f) == 0;
}

struct Recipe {
    const char* name;             // file name without extension
    std::function<void(Buffer&)> make;
    float peak;                   // loudness after normalising
};

// The looping background track: a gentle I-V-vi-IV progression with pad, bass and a
// plucked arpeggio, 8 bars at 84 beats a minute; it ends where it starts, so it loops cleanly.
void Music(Buffer& b) {
    const double beat = 60.0 / 84.0;
    const int bars = 8;
    const double total = bars * 4 * beat;
    b.assign(static_cast<size_t>(total * kRate), 0.0f);
    const int chords[4][3] = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60}};  // C G Am F
    const int arp[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < bars; ++bar) {
        const int* c = chords[bar % 4];
        double t0 = bar * 4 * beat;
        for (int k = 0; k < 3; ++k)
            Tone(b, t0, 4 * beat, NoteHz(c[k]), NoteHz(c[k]), Wave::Sine, 0.06f, 0.4, 0.5);
        Tone(b, t0, 2 * beat, NoteHz(c[0] - 24), NoteHz(c[0] - 24), Wave::Triangle, 0.22f, 0.01, 1.2);
        Tone(b, t0 + 2 * beat, 2 * beat, NoteHz(c[0] - 17), NoteHz(c[0] - 17), Wave::Triangle, 0.18f, 0.01, 1.2);
        for (int i = 0; i < 8; ++i) {
            int note = c[arp[i]] + 12;
            Tone(b, t0 + i * beat / 2, beat * 0.9, NoteHz(note), NoteHz(note), Wave::Soft, 0.12f, 0.004, 4.0);
        }
    }
    b.resize(static_cast<size_t>(total * kRate));  // notes ringing past the end are cut so the loop is exact
}

std::vector<Recipe> Recipes() {
    return {
        {"TapOnObject", [](Buffer& b) {  // bright two-note chime
             Tone(b, 0, 0.25, NoteHz(84), NoteHz(84), Wave::Soft, 0.6f, 0.002, 12);
             Tone(b, 0.06, 0.3, NoteHz(91), NoteHz(91), Wave::Soft, 0.5f, 0.002, 10);
             Echo(b, 0.07, 0.25f, 0.2);
         }, 0.8f},
        {"ObjectCollected", [](Buffer& b) {  // soft rising sparkle
             for (int i = 0; i < 4; ++i) Tone(b, i * 0.045, 0.2, NoteHz(79 + i * 4), NoteHz(79 + i * 4), Wave::Sine, 0.4f, 0.002, 14);
             Echo(b, 0.05, 0.2f, 0.15);
         }, 0.7f},
        {"WrongCollected", [](Buffer& b) {  // low falling bump
             Tone(b, 0, 0.28, 220, 140, Wave::Triangle, 0.7f, 0.004, 9);
             NoiseBurst(b, 0, 0.08, 0.15f, 40, 0.2);
         }, 0.7f},
        {"CloudDissapear", [](Buffer& b) {  // airy whoosh
             NoiseBurst(b, 0, 0.9, 0.8f, 3.5, 0.05);
             Tone(b, 0, 0.9, 400, 900, Wave::Sine, 0.08f, 0.2, 3);
         }, 0.6f},
        {"AreaUnlockSound", [](Buffer& b) {  // major arpeggio fanfare
             const int notes[4] = {72, 76, 79, 84};
             for (int i = 0; i < 4; ++i) Tone(b, i * 0.09, 0.6, NoteHz(notes[i]), NoteHz(notes[i]), Wave::Soft, 0.45f, 0.003, 5);
             Echo(b, 0.11, 0.3f, 0.4);
         }, 0.85f},
        {"BackorResum", [](Buffer& b) {  // two falling notes
             Tone(b, 0, 0.22, NoteHz(72), NoteHz(72), Wave::Soft, 0.5f, 0.003, 9);
             Tone(b, 0.12, 0.3, NoteHz(67), NoteHz(67), Wave::Soft, 0.5f, 0.003, 8);
         }, 0.7f},
        {"mainMenuBarBtn", [](Buffer& b) {  // wooden tick
             Tone(b, 0, 0.12, NoteHz(76), NoteHz(74), Wave::Triangle, 0.6f, 0.001, 30);
             NoiseBurst(b, 0, 0.03, 0.2f, 80, 0.5);
         }, 0.6f},
        {"OtherBtn", [](Buffer& b) {  // soft click-pop
             Tone(b, 0, 0.1, NoteHz(81), NoteHz(86), Wave::Sine, 0.6f, 0.001, 35);
         }, 0.6f},
        {"RestartNContinueBtn", [](Buffer& b) {  // rising two-step
             Tone(b, 0, 0.15, NoteHz(69), NoteHz(69), Wave::Soft, 0.5f, 0.002, 14);
             Tone(b, 0.08, 0.2, NoteHz(76), NoteHz(76), Wave::Soft, 0.5f, 0.002, 12);
         }, 0.65f},
        {"SelectionBtn", [](Buffer& b) {  // warm bell
             Tone(b, 0, 0.5, NoteHz(79), NoteHz(79), Wave::Soft, 0.6f, 0.003, 6);
             Tone(b, 0, 0.5, NoteHz(86), NoteHz(86), Wave::Sine, 0.2f, 0.003, 7);
             Echo(b, 0.09, 0.25f, 0.25);
         }, 0.7f},
        {"LevelWinSound", [](Buffer& b) {  // cheerful run up to a held chord
             const int run[6] = {72, 74, 76, 79, 81, 84};
             for (int i = 0; i < 6; ++i) Tone(b, i * 0.08, 0.3, NoteHz(run[i]), NoteHz(run[i]), Wave::Soft, 0.4f, 0.003, 8);
             for (int n : {72, 76, 79, 84}) Tone(b, 0.5, 1.2, NoteHz(n), NoteHz(n), Wave::Soft, 0.25f, 0.01, 2.5);
             Echo(b, 0.12, 0.3f, 0.5);
         }, 0.9f},
        {"LevelFailSound", [](Buffer& b) {  // slow descending minor line
             const int line[4] = {67, 65, 63, 60};
             for (int i = 0; i < 4; ++i) Tone(b, i * 0.18, 0.45, NoteHz(line[i]), NoteHz(line[i]), Wave::Triangle, 0.45f, 0.005, 4);
             Echo(b, 0.15, 0.2f, 0.3);
         }, 0.75f},
        {"TapToPlaySound", [](Buffer& b) {  // shimmer swell
             for (int n : {67, 71, 74, 79}) Tone(b, 0, 0.8, NoteHz(n), NoteHz(n), Wave::Sine, 0.2f, 0.25, 3);
             Tone(b, 0.3, 0.5, NoteHz(91), NoteHz(91), Wave::Soft, 0.25f, 0.003, 6);
         }, 0.75f},
        {"BalloonPop", [](Buffer& b) {  // pop with a bright squeak
             NoiseBurst(b, 0, 0.12, 0.9f, 45, 0.7);
             Tone(b, 0, 0.1, 900, 500, Wave::Sine, 0.3f, 0.001, 30);
         }, 0.8f},
        {"PopIn", [](Buffer& b) {  // UI pop-in
             Tone(b, 0, 0.12, NoteHz(72), NoteHz(84), Wave::Sine, 0.6f, 0.002, 25);
         }, 0.5f},
        {"Music", Music, 0.6f},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    for (const Recipe& r : Recipes()) {
        Buffer b;
        r.make(b);
        Normalise(b, r.peak);
        std::string path = dir + "/" + r.name + ".wav";
        if (!WriteWav(path, b)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
