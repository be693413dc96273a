// SdlAudioDevice's clip conversion: every rate, channel count and sample format a WAV may
// hold comes out in the mixer's format with the clip's whole length (to the nearest frame)
// and its own samples up to its last frame, so a clip plays to its end and a music loop
// joins up without a gap.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioFileInfo.h"
#include "platform/audio/SoftwareMixer.h"
#include "platform/backend/sdl2/SdlAudioDevice.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

enum class Format { U8, S16, S24, S32, F32 };

struct FormatCase {
    Format format;
    const char* name;
    int bits;
    double tolerance;  // the format's rounding and the resampler's own error
};

// Channel c of the test signal at time t: slow tones (well inside every rate's band),
// different on each channel and far from zero at the clip's end.
double Signal(int c, double t) { return 0.5 * std::sin(2 * kPi * (40 + 30 * c) * t + 1.0 + c); }

void Put(std::ofstream& o, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::string WriteSignal(const fs::path& file, const FormatCase& f, int rate, int channels, int frames) {
    std::ofstream o(file, std::ios::binary);
    const int bytes = f.bits / 8;
    const std::uint32_t data = static_cast<std::uint32_t>(frames * channels * bytes);
    o.write("RIFF", 4);
    Put(o, 36 + data, 4);
    o.write("WAVEfmt ", 8);
    Put(o, 16, 4);
    Put(o, f.format == Format::F32 ? 3 : 1, 2);  // IEEE float or PCM
    Put(o, channels, 2);
    Put(o, rate, 4);
    Put(o, rate * channels * bytes, 4);
    Put(o, channels * bytes, 2);
    Put(o, f.bits, 2);
    o.write("data", 4);
    Put(o, data, 4);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const double v = Signal(c, static_cast<double>(i) / rate);
            switch (f.format) {
                case Format::U8: Put(o, static_cast<std::uint32_t>(std::lround(128 + v * 127)), 1); break;
                case Format::S16: Put(o, static_cast<std::uint32_t>(std::lround(v * 32767)), 2); break;
                case Format::S24: Put(o, static_cast<std::uint32_t>(std::lround(v * 8388607)), 3); break;
                case Format::S32: Put(o, static_cast<std::uint32_t>(std::llround(v * 2147483647.0)), 4); break;
                case Format::F32: {
                    const float x = static_cast<float>(v);
                    std::uint32_t u;
                    std::memcpy(&u, &x, 4);
                    Put(o, u, 4);
                    break;
                }
            }
        }
    return file.string();
}

}  // namespace

TEST(SdlClipConversion, EveryRateChannelCountAndFormatKeepsItsLengthAndLastSamples) {
    const fs::path dir = fs::temp_directory_path() / ("ho-conversion-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const FormatCase formats[] = {{Format::U8, "u8", 8, 0.02},
                                  {Format::S16, "s16", 16, 0.01},
                                  {Format::S24, "s24", 24, 0.01},
                                  {Format::S32, "s32", 32, 0.01},
                                  {Format::F32, "f32", 32, 0.01}};
    SdlAudioDevice device;
    for (int rate : {8000, 11025, 22050, 32000, 44100, 48000, 96000})
        for (int channels : {1, 2})
            for (const FormatCase& f : formats) {
                const int frames = rate / 4 + 37;  // a quarter second and a bit: no whole block
                const std::string what =
                    std::to_string(rate) + " Hz, " + std::to_string(channels) + " channel(s), " + f.name;
                const std::string path = WriteSignal(dir / "clip.wav", f, rate, channels, frames);
                AudioFileInfo info;
                std::string error;
                auto data = device.Load(path, info, error);
                ASSERT_TRUE(data) << what << ": " << error;
                const auto& mixed = *std::static_pointer_cast<const SoftwareMixer::Samples>(data);

                const long long expected = (static_cast<long long>(frames) * SoftwareMixer::kRate + rate / 2) / rate;
                ASSERT_EQ(static_cast<long long>(mixed.size()), expected * SoftwareMixer::kChannels) << what;
                // The last 64 frames, the very last included, against the signal at their times:
                // within the format's error and, past the last source frame, what the tone
                // moves in one source frame (the fastest channel's largest slope).
                const double hold = 0.5 * 2 * kPi * 70 / rate;
                for (long long j = expected - 64; j < expected; ++j)
                    for (int c = 0; c < SoftwareMixer::kChannels; ++c) {
                        const double t = static_cast<double>(j) / SoftwareMixer::kRate;
                        const double want = Signal(channels == 1 ? 0 : c, t);
                        ASSERT_NEAR(mixed[static_cast<size_t>(j * SoftwareMixer::kChannels + c)], want, f.tolerance + hold)
                            << what << ", frame " << j << " of " << expected << ", channel " << c;
                    }
            }
    fs::remove_all(dir);
}
