// Audio: mixer decibels, sources playing through groups on the headless recorder (what was
// played, in which group, at what gain), voices ending after their clip's length, clip
// lengths read from WAV and Ogg headers, and the SDL device: decoding, opening a few frames in
// or running silent, and what it really plays (SDL's disk driver).
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/sdl2/SdlAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Checks sound from the mixer's decibel arithmetic up to the samples a device puts out. The
// fixture writes small WAV files into a temporary folder, loads them through the engine's Audio
// service and plays them from AudioSource components; stepping the engine moves voices on, so clip
// lengths can be counted in frames. Most fixture tests read the records of the headless device
// that the service starts with. The SDL tests either replace that device through SetDevice or use
// one directly, and they choose SDL's driver by a hint that has to be set before the device opens.
constexpr double kStep = 1.0 / 60.0;

// Writes the low bytes of v first, the order WAV numbers use, whatever the machine's own order.
// 22050 is 0x5622, so four bytes come out as 22 56 00 00.
void Put(std::ofstream& o, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 16-bit PCM WAV of frames frames, every sample at value.
std::string WriteWav(const fs::path& dir, const std::string& name, int rate, int channels, int frames,
                     std::int16_t value = 0) {
    // The file is named after the clip, and the recorder reports that name without the extension.
    // The stream closes as the function returns, so a caller can load the file at once.
    fs::path p = dir / (name + ".wav");
    std::ofstream o(p, std::ios::binary);
    // Two bytes for each sample: 11025 mono frames make 22050 bytes.
    std::uint32_t data = static_cast<std::uint32_t>(frames * channels * 2);
    o.write("RIFF", 4);
    // The RIFF size counts all that follows it: 4 bytes for WAVE, 24 for the format chunk with its
    // header, 8 for the data chunk's header, then the samples.
    Put(o, 36 + data, 4);
    o.write("WAVEfmt ", 8);
    Put(o, 16, 4);
    Put(o, 1, 2);
    Put(o, channels, 2);
    Put(o, rate, 4);
    Put(o, rate * channels * 2, 4);
    Put(o, channels * 2, 2);
    Put(o, 16, 2);
    o.write("data", 4);
    Put(o, data, 4);
    for (std::uint32_t i = 0; i < data / 2; ++i) Put(o, static_cast<std::uint16_t>(value), 2);
    return p.string();
}

// The headers of an Ogg Vorbis stream: an identification page and a last page whose
// granule position is the stream's length in frames (no audio packets: only headers are read).
std::string WriteOggHeaders(const fs::path& dir, int rate, int channels, long long frames) {
    fs::path p = dir / "music.ogg";
    std::ofstream o(p, std::ios::binary);
    // Writes one page holding a single segment. The segment's length is one byte and 255 would
    // mean that the packet goes on, so a body has to stay below 255 bytes; the two used here have
    // 30 and 10.
    auto page = [&](long long granule, const std::vector<unsigned char>& body) {
        o.write("OggS", 4);
        o.put(0);  // version
        o.put(0);  // flags
        // The granule position is 64 bits wide, low byte first. On the last page it is what gives
        // the stream's length.
        for (int i = 0; i < 8; ++i) o.put(static_cast<char>((granule >> (8 * i)) & 0xFF));
        for (int i = 0; i < 12; ++i) o.put(0);  // serial, sequence, checksum
        o.put(1);
        o.put(static_cast<char>(body.size()));
        o.write(reinterpret_cast<const char*>(body.data()), static_cast<std::streamsize>(body.size()));
    };
    std::vector<unsigned char> ident = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, static_cast<unsigned char>(channels)};
    for (int i = 0; i < 4; ++i) ident.push_back(static_cast<unsigned char>((rate >> (8 * i)) & 0xFF));
    // Pads to the fixed 30 bytes of a Vorbis identification header; the 16 bytes up to the sample
    // rate are the ones filled in.
    ident.resize(30, 0);
    page(0, ident);
    page(frames, std::vector<unsigned char>(10, 0));
    return p.string();
}

// Gives each test its own engine, a half-second clip and a source in the Sound group.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder,
        // which TearDown removes.
        dir = fs::temp_directory_path() / ("ho-audio-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        tap = audio().LoadClip(WriteWav(dir, "TapOnObject", 22050, 1, 11025));  // 0.5 s
        ASSERT_TRUE(tap);
        sounds = engine.CreateGameObject("Sounds")->AddComponent<AudioSource>();
        sounds->outputAudioMixerGroup = "Sound";
    }
    void TearDown() override { fs::remove_all(dir); }
    Audio& audio() { return engine.Service<Audio>(); }
    // Dereferences the headless device, so it is for tests that have not put another device in
    // place.
    HeadlessAudioDevice& recorder() { return *audio().headless(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kStep);
    }

    Engine engine;
    fs::path dir;
    std::shared_ptr<AudioClip> tap;
    AudioSource* sounds = nullptr;
};

}  // namespace

TEST(AudioMixerTest, DecibelsBecomeLinearGainAndMinus80IsSilence) {
    // Gain is 10 to the power dB / 20: -20 gives 0.1 and 20 gives 10. From -80 down the result is
    // 0 and not just a tiny gain, and levels above 20 are held at 20, so 60 also gives 10.
    const std::pair<float, float> cases[] = {
        {0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {20, 10}, {-80, 0}, {-200, 0}, {60, 10},
    };
    for (const auto& [db, gain] : cases) {
        AudioMixer m;
        m.AddGroup("Sound");
        ASSERT_TRUE(m.SetFloat("Sound", db));
        EXPECT_NEAR(m.GroupGain("Sound"), gain, 1e-4) << db;
    }
    AudioMixer m;
    m.AddGroup("Music");
    EXPECT_EQ(m.GroupGain(""), 1);  // no group: untouched
    m.SetFloat("Music", -200);
    float db = 0;
    ASSERT_TRUE(m.GetFloat("Music", db));
    EXPECT_EQ(db, -80);  // kept in range
}

TEST(AudioMixerTest, UnknownParametersAndNonNumbersAreRefused) {
    Log::SetStderr(false);
    LogCapture log;
    AudioMixer m;
    m.AddGroup("Music");
    EXPECT_FALSE(m.SetFloat("Musik", 0));
    EXPECT_FALSE(m.SetFloat("Music", std::nanf("")));
    // A value the mixer would not produce by itself here, so the check below shows that a failed
    // read leaves the caller's variable alone.
    float db = 5;
    EXPECT_FALSE(m.GetFloat("Musik", db));
    EXPECT_EQ(db, 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioMixer: no exposed parameter \"Musik\""));
    // The refused NaN has not replaced the group's starting level of 0 dB.
    EXPECT_TRUE(m.GetFloat("Music", db));
    EXPECT_EQ(db, 0);
    Log::SetStderr(true);
}

TEST_F(AudioTest, OneShotIsRecordedWithItsGroupAndGain) {
    sounds->PlayOneShot(tap);
    ASSERT_EQ(recorder().played().size(), 1u);
    const auto& r = recorder().played()[0];
    EXPECT_EQ(r.clip, "TapOnObject");
    EXPECT_EQ(r.group, "Sound");
    EXPECT_EQ(r.groupDb, 0);
    EXPECT_EQ(r.gain, 1);

    audio().mixer().SetFloat("Sound", -80);
    sounds->volume = 0.5f;
    // The source's volume and the call's own scale multiply: 0.5 * 0.5 = 0.25. The record keeps
    // that volume apart from the final gain, which the muted group brings to 0.
    sounds->PlayOneShot(tap, 0.5f);
    const auto& muted = recorder().played()[1];
    EXPECT_EQ(muted.groupDb, -80);
    EXPECT_EQ(muted.volume, 0.25f);
    EXPECT_EQ(muted.gain, 0);
    EXPECT_EQ(recorder().CountPlayed("TapOnObject"), 2);
}

TEST_F(AudioTest, AGroupChangeReachesSoundsAlreadyPlaying) {
    GameObject* m = engine.CreateGameObject("Music");
    auto* music = m->AddComponent<AudioSource>();
    // Leaves Play as the one thing that starts the music, so it is recorded once and the voice ids
    // below hold.
    music->playOnAwake = false;
    music->outputAudioMixerGroup = "Music";
    music->clip = tap;
    music->loop = true;
    music->Play();
    sounds->PlayOneShot(tap);
    int musicVoice = 1, soundVoice = 2;  // the recorder's ids, in play order
    audio().mixer().SetFloat("Music", -80);
    EXPECT_EQ(recorder().VoiceGain(musicVoice), 0);
    EXPECT_EQ(recorder().VoiceGain(soundVoice), 1);  // other groups untouched
    audio().mixer().SetFloat("Music", 0);
    EXPECT_EQ(recorder().VoiceGain(musicVoice), 1);
    EXPECT_TRUE(recorder().played()[0].music);
    EXPECT_FALSE(recorder().played()[1].music);
}

TEST_F(AudioTest, VoicesEndAfterTheClipLengthLoopsUntilStopped) {
    sounds->PlayOneShot(tap);
    EXPECT_TRUE(sounds->isPlaying());
    // The clip lasts 0.5 s, or 30 frames: it still plays after 29 and has ended after one more.
    Frames(29);
    EXPECT_TRUE(sounds->isPlaying());
    Frames(1);
    EXPECT_FALSE(sounds->isPlaying());

    sounds->clip = tap;
    sounds->loop = true;
    sounds->Play();
    // Two seconds are four times the clip's length, so only looping can keep the voice alive.
    Frames(120);
    EXPECT_TRUE(sounds->isPlaying());
    sounds->Stop();
    EXPECT_FALSE(sounds->isPlaying());

    // Starts a looping main clip and a one-shot on the same source, so that disabling has both
    // kinds to stop.
    sounds->Play();
    sounds->PlayOneShot(tap);
    sounds->gameObject()->SetActive(false);  // disabling stops everything it played
    EXPECT_EQ(recorder().playingCount(), 0);
}

TEST_F(AudioTest, PlayOnAwakeStartsTheMainClipWhenEnabled) {
    GameObject* go = engine.CreateGameObject("jingle");
    // Switched off before the source is added, so the clip can be assigned before the component is
    // first enabled.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = tap;
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(recorder().played().back().group, "");
}

TEST_F(AudioTest, NothingPlaysFromADisabledSourceOrWithoutAClip) {
    Log::SetStderr(false);
    LogCapture log;
    sounds->PlayOneShot(nullptr);
    // Disables the component alone while its object stays active; that is enough to refuse the
    // sound.
    sounds->SetEnabled(false);
    sounds->PlayOneShot(tap);
    EXPECT_TRUE(recorder().played().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "AudioSource on \"Sounds\": PlayOneShot without a clip"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "AudioSource on \"Sounds\": PlayOneShot on a disabled source; nothing played"));
    Log::SetStderr(true);
}

TEST_F(AudioTest, ClipLengthsComeFromTheFiles) {
    // 44100 * 3 / 2 is 66150 frames, which at 44100 a second last 1.5 s. Counting samples instead
    // of frames would give twice that for stereo.
    auto stereo = audio().LoadClip(WriteWav(dir, "Stereo", 44100, 2, 44100 * 3 / 2));
    ASSERT_TRUE(stereo);
    EXPECT_FLOAT_EQ(stereo->length, 1.5f);
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_FLOAT_EQ(tap->length, 0.5f);
    // Compares pointers: loading the same path again hands back the same clip object.
    EXPECT_EQ(audio().LoadClip(dir.string() + "/TapOnObject.wav"), tap);  // cached

    AudioFileInfo info;
    std::string error;
    // Read straight from the file without a device, since there is no audio in it to decode.
    // 576000 frames at 48000 a second are 12 s.
    ASSERT_TRUE(AudioFileInfo::Read(WriteOggHeaders(dir, 48000, 2, 48000 * 12), info, error)) << error;
    EXPECT_EQ(info.sampleRate, 48000);
    EXPECT_EQ(info.channels, 2);
    EXPECT_FLOAT_EQ(info.length, 12);
}

TEST_F(AudioTest, UnreadableFilesAreReportedByName) {
    Log::SetStderr(false);
    LogCapture log;
    std::ofstream(dir / "notes.txt") << "not a sound";
    std::ofstream bad(dir / "cut.wav", std::ios::binary);
    // The length is passed because the literal contains zero bytes, where a plain string write
    // would stop. The file ends right after its RIFF header.
    bad.write("RIFF\0\0\0\0WAVE", 12);
    // Closing flushes the 12 bytes, so the load below sees them.
    bad.close();
    const std::pair<std::string, std::string> cases[] = {
        {(dir / "missing.wav").string(), "cannot open the file"},
        {(dir / "notes.txt").string(), "not a WAV or Ogg Vorbis file"},
        {(dir / "cut.wav").string(), "malformed WAV: no data chunk"},
    };
    for (const auto& [path, why] : cases) {
        EXPECT_EQ(audio().LoadClip(path), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "AudioClip: cannot load \"" + path + "\": " + why)) << path;
    }
    Log::SetStderr(true);
}

// The SDL device is given a driver by name before it opens (SDL reads the hint then).
TEST_F(AudioTest, SdlDeviceOpensAfterTwoFramesAndKeepsWhatStartedBefore) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    auto owned = std::make_unique<SdlAudioDevice>();
    // SetDevice takes over ownership, so this plain pointer is kept for looking at the device and
    // is good only until the device is replaced.
    SdlAudioDevice* device = owned.get();
    audio().SetDevice(std::move(owned));
    EXPECT_FALSE(device->isOpen());
    auto* music = engine.CreateGameObject("Music")->AddComponent<AudioSource>();
    music->outputAudioMixerGroup = "Music";
    music->clip = tap;
    music->loop = true;
    music->Play();  // loaded again for the new device
    EXPECT_TRUE(music->isPlaying());
    // The opening falls in the third step: still closed after two, open after one more. The music
    // started earlier counts as playing throughout.
    Frames(2);
    EXPECT_FALSE(device->isOpen());
    Frames(1);
    ASSERT_TRUE(device->isOpen());
    EXPECT_STREQ(device->name(), "sdl2");
    EXPECT_TRUE(music->isPlaying());
    sounds->PlayOneShot(tap);
    EXPECT_TRUE(sounds->isPlaying());
    sounds->Stop();
    EXPECT_FALSE(sounds->isPlaying());
    audio().SetDevice(nullptr);
}

TEST_F(AudioTest, SdlDeviceWithoutASoundDeviceWarnsOnceAndEndsVoicesOnTime) {
    Log::SetStderr(false);
    LogCapture log;
    // Names a driver SDL does not have, so opening fails on any machine, with or without sound
    // hardware.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    auto owned = std::make_unique<SdlAudioDevice>();
    SdlAudioDevice* device = owned.get();
    audio().SetDevice(std::move(owned));
    auto second = audio().LoadClip(WriteWav(dir, "Second", 44100, 2, 44100));  // 1 s
    ASSERT_TRUE(second);
    sounds->PlayOneShot(second);
    Frames(2);
    EXPECT_TRUE(log.Lines().empty());  // nothing is tried before the third frame
    Frames(1);
    EXPECT_FALSE(device->isOpen());
    EXPECT_STREQ(device->name(), "sdl2 (silent)");
    EXPECT_TRUE(sounds->isPlaying());
    // 2 + 1 + 56 make 59 frames since the sound started. The frames before the failed opening
    // count too, so the one-second clip ends on the 60th.
    Frames(56);
    EXPECT_TRUE(sounds->isPlaying());
    Frames(1);  // 60 frames of 1/60 s: the clip has been heard out
    EXPECT_FALSE(sounds->isPlaying());
    sounds->PlayOneShot(second);
    sounds->PlayOneShot(tap);
    // Time enough for both sounds, which need 60 and 30 frames. Playing again after the failure
    // must not bring a second warning.
    Frames(120);
    EXPECT_FALSE(sounds->isPlaying());
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    // rfind with position 0 tests for a prefix. SDL's own reason stands between the two checked
    // pieces and may vary, so it is not compared.
    EXPECT_EQ(log.Lines()[0].text.rfind("Audio: no sound device (", 0), 0u);
    EXPECT_NE(log.Lines()[0].text.find("); running silent"), std::string::npos);
    // SDL keeps hints for the whole process, so the failing driver's name would otherwise carry
    // over to later tests.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    Log::SetStderr(true);
}

TEST_F(AudioTest, SdlDeviceDecodesWavWithoutAnOutputDevice) {
    SdlAudioDevice device;  // never opened: loading does not need it
    const struct {
        int rate, channels, frames;
        float length;
    } lengths[] = {{22050, 1, 11025, 0.5f}, {44100, 2, 66150, 1.5f}, {48000, 1, 12000, 0.25f}, {8000, 2, 1, 1.0f / 8000}};
    for (const auto& c : lengths) {
        AudioFileInfo info;
        std::string error;
        std::string path = WriteWav(dir, "clip" + std::to_string(c.rate), c.rate, c.channels, c.frames);
        ASSERT_TRUE(device.Load(path, info, error)) << path << ": " << error;
        EXPECT_EQ(info.sampleRate, c.rate);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.frames, c.frames);
        EXPECT_FLOAT_EQ(info.length, c.length);
    }

    std::ofstream(dir / "notes.txt") << "not a sound";
    const std::pair<std::string, std::string> errors[] = {
        {(dir / "missing.wav").string(), "cannot open the file"},
        {(dir / "notes.txt").string(), "not a WAV or Ogg Vorbis file"},
        {WriteOggHeaders(dir, 44100, 2, 44100), "cannot decode it as WAV ("},
    };
    for (const auto& [path, why] : errors) {
        AudioFileInfo info;
        std::string error;
        EXPECT_FALSE(device.Load(path, info, error)) << path;
        // Only the start has to match, because the decoder's own message follows the opening
        // bracket in the last case.
        EXPECT_EQ(error.rfind(why, 0), 0u) << path << ": " << error;
    }
    EXPECT_FALSE(device.isOpen());
}

// SDL's disk driver writes what the device would have played to a file: the mix, as floats.
TEST_F(AudioTest, SdlDeviceThroughTheDiskDriverWritesTheMix) {
    const fs::path out = dir / "mix.raw";
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    auto owned = std::make_unique<SdlAudioDevice>();
    SdlAudioDevice* device = owned.get();
    audio().SetDevice(std::move(owned));
    // A sample of 16384 is half of 32768, full scale for 16 bits. The constant level makes the
    // expected peak easy to work out.
    auto tone = audio().LoadClip(WriteWav(dir, "Tone", 44100, 1, 44100, 16384));  // 1 s at 0.5
    ASSERT_TRUE(tone);
    // The device opens in the third step, and the tone starts only after that.
    Frames(3);
    ASSERT_TRUE(device->isOpen());
    sounds->PlayOneShot(tone, 0.5f);
    // SDL's thread writes a buffer (1024 frames, 8 KiB) every 23 ms; wait for a few.
    for (int i = 0; i < 300 && (!fs::exists(out) || fs::file_size(out) < 4 * 8192); ++i) SDL_Delay(10);
    // Has to come before the file is read, while SDL's thread could still be writing to it.
    audio().SetDevice(nullptr);  // closes the device: the file is complete
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ::unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(out, std::ios::binary);
    std::vector<float> samples;
    // Reads one float at a time and stops at the end of the file, dropping an incomplete last
    // value.
    for (float f; in.read(reinterpret_cast<char*>(&f), sizeof f);) samples.push_back(f);
    // The same amount as the wait above: four buffers of 1024 stereo frames, 2048 floats each.
    ASSERT_GE(samples.size(), 4u * 2048u);
    float loudest = 0;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        ASSERT_EQ(samples[i], samples[i + 1]) << "frame " << i / 2;  // mono on both channels
        // Takes the peak over the whole file, so silence written before the tone began does not
        // matter.
        loudest = std::max(loudest, std::fabs(samples[i]));
    }
    // Sample level 0.5 times volume 0.5.
    EXPECT_NEAR(loudest, 0.25f, 1e-3);  // the tone at half volume
}
