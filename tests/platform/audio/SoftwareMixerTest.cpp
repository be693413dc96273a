// SoftwareMixer: voices summed at their gains and limited, one-shots ending and loops wrapping
// inside a mix buffer, the music slot and the fifteen effect slots, and skipping time with no
// output moving voices on exactly as mixing would.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/audio/SoftwareMixer.h"

using namespace eng;

namespace {

using Samples = SoftwareMixer::Samples;

// A clip whose frame i is (left[i], -left[i]), so a mix shows both channels and the position.
std::shared_ptr<const Samples> Clip(const std::vector<float>& left) {
    auto s = std::make_shared<Samples>();
    for (float v : left) {
        s->push_back(v);
        s->push_back(-v);
    }
    return s;
}

// A clip of n frames whose frame i has the value (i + 1) / 100.
std::shared_ptr<const Samples> Ramp(int n) {
    std::vector<float> left;
    for (int i = 0; i < n; ++i) left.push_back(static_cast<float>(i + 1) / 100);
    return Clip(left);
}

// The left channel of the next frames frames.
std::vector<float> MixLeft(SoftwareMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * SoftwareMixer::kChannels, 99.0f);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i + 1], -out[2 * i]) << "frame " << i;
        left.push_back(out[2 * i]);
    }
    return left;
}

}  // namespace

TEST(SoftwareMixerTest, VoicesAreSummedAtTheirGainsAndLimited) {
    struct Voice {
        float value;
        float gain;
    };
    const struct {
        const char* what;
        std::vector<Voice> voices;
        float expected;
        bool firstIsMusic = false;
    } cases[] = {
        {"nothing playing is silence", {}, 0.0f},
        {"one voice at full gain", {{0.5f, 1}}, 0.5f},
        {"gain is linear", {{0.5f, 0.5f}}, 0.25f},
        {"gain above 1 counts as 1", {{0.5f, 3}}, 0.5f},
        {"negative gain counts as 0", {{0.5f, -1}}, 0.0f},
        {"voices add", {{0.5f, 1}, {0.25f, 1}, {-0.125f, 1}}, 0.625f},
        {"a sum at the limiter's knee passes", {{0.5f, 1}, {0.25f, 1}}, 0.75f},
        {"a loud sum is rounded off below 1", {{0.75f, 1}, {0.75f, 1}}, 0.9375f},
        {"a loud negative sum likewise", {{-0.75f, 1}, {-0.75f, 1}}, -0.9375f},
        {"the music voice mixes with effects", {{0.5f, 1}, {0.25f, 1}}, 0.75f, true},
    };
    for (const auto& c : cases) {
        SoftwareMixer mixer;
        bool music = c.firstIsMusic;
        for (const Voice& v : c.voices) {
            ASSERT_NE(mixer.Play(Clip({v.value, v.value, v.value}), v.gain, false, music), 0) << c.what;
            music = false;
        }
        EXPECT_EQ(MixLeft(mixer, 3), std::vector<float>(3, c.expected)) << c.what;
    }
}

TEST(SoftwareMixerTest, OneShotsEndInsideABufferLoopsWrapAndStopSilences) {
    SoftwareMixer mixer;
    int once = mixer.Play(Ramp(3), 1, false, false);
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<float>{0.01f, 0.02f}));
    EXPECT_TRUE(mixer.IsPlaying(once));
    EXPECT_EQ(MixLeft(mixer, 3), (std::vector<float>{0.03f, 0, 0}));  // the rest of the buffer is silence
    EXPECT_FALSE(mixer.IsPlaying(once));

    int loop = mixer.Play(Ramp(2), 1, true, false);
    EXPECT_EQ(MixLeft(mixer, 5), (std::vector<float>{0.01f, 0.02f, 0.01f, 0.02f, 0.01f}));
    EXPECT_TRUE(mixer.IsPlaying(loop));
    mixer.Stop(loop);
    EXPECT_FALSE(mixer.IsPlaying(loop));
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<float>{0, 0}));
}

TEST(SoftwareMixerTest, GainHoldsFromTheFirstSampleAndChangesFromTheNext) {
    SoftwareMixer mixer;
    int voice = mixer.Play(Clip({0.5f, 0.5f, 0.5f, 0.5f}), 0.5f, false, false);
    EXPECT_EQ(MixLeft(mixer, 2), (std::vector<float>{0.25f, 0.25f}));
    mixer.SetGain(voice, 2);  // clamped to 1
    EXPECT_EQ(MixLeft(mixer, 1), (std::vector<float>{0.5f}));
    mixer.SetGain(voice, 0);
    EXPECT_EQ(MixLeft(mixer, 1), (std::vector<float>{0}));
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(SoftwareMixerTest, MusicHasItsOwnSlotAndEffectsBeyondFifteenAreDropped) {
    SoftwareMixer mixer;
    const auto clip = Ramp(4);
    // Effects never take the music's slot, even while no music plays.
    std::vector<int> effects;
    for (int i = 0; i < SoftwareMixer::kVoices - 1; ++i) effects.push_back(mixer.Play(clip, 1, false, false));
    for (int id : effects) EXPECT_GT(id, 0);
    EXPECT_EQ(mixer.Play(clip, 1, false, false), 0);  // every effect slot busy
    int music = mixer.Play(clip, 1, true, true);
    EXPECT_GT(music, 0);
    for (int id : effects) EXPECT_TRUE(mixer.IsPlaying(id));

    // A new music play takes the slot over; effects keep theirs.
    int next = mixer.Play(clip, 1, false, true);
    EXPECT_GT(next, 0);
    EXPECT_FALSE(mixer.IsPlaying(music));
    EXPECT_TRUE(mixer.IsPlaying(next));
    for (int id : effects) EXPECT_TRUE(mixer.IsPlaying(id));

    // A stopped effect frees its slot for the next one, under a new id.
    mixer.Stop(effects[3]);
    int later = mixer.Play(clip, 1, false, false);
    EXPECT_GT(later, next);
    EXPECT_FALSE(mixer.IsPlaying(effects[3]));
    EXPECT_EQ(mixer.Play(clip, 1, false, false), 0);
}

TEST(SoftwareMixerTest, IdsAreNeverReusedAndEmptyClipsDoNotPlay) {
    SoftwareMixer mixer;
    EXPECT_EQ(mixer.Play(nullptr, 1, false, false), 0);
    EXPECT_EQ(mixer.Play(std::make_shared<Samples>(), 1, true, false), 0);
    int last = 0;
    for (int i = 0; i < 40; ++i) {
        int id = mixer.Play(Ramp(1), 1, false, i % 2 == 0);
        EXPECT_GT(id, last);
        last = id;
        MixLeft(mixer, 1);  // ends it
        EXPECT_FALSE(mixer.IsPlaying(id));
    }
    EXPECT_FALSE(mixer.IsPlaying(0));
}

TEST(SoftwareMixerTest, SkippingMovesVoicesOnAsMixingWould) {
    const struct {
        int frames;
        bool loop;
        long long skip;
        bool playing;
        float next;  // the next frame's value
    } cases[] = {
        {4, false, 0, true, 0.01f},
        {4, false, -5, true, 0.01f},  // time never runs backwards
        {4, false, 3, true, 0.04f},
        {4, false, 4, false, 0},      // ends exactly on its last frame
        {4, false, 1000, false, 0},
        {4, true, 4, true, 0.01f},
        {4, true, 6, true, 0.03f},
        {4, true, 4000000001LL, true, 0.02f},
    };
    for (const auto& c : cases) {
        SoftwareMixer mixer;
        int id = mixer.Play(Ramp(c.frames), 1, c.loop, false);
        mixer.Skip(c.skip);
        EXPECT_EQ(mixer.IsPlaying(id), c.playing) << c.frames << (c.loop ? " loop " : " once ") << c.skip;
        EXPECT_EQ(MixLeft(mixer, 1), std::vector<float>{c.next}) << c.frames << (c.loop ? " loop " : " once ") << c.skip;
    }
}

// Full-scale music under a burst of effects: the loudest sums stay apart from each other and
// below full scale (no flat top), and the output never drops as the sum grows.
TEST(SoftwareMixerTest, MusicUnderEffectsIsRoundedOffNotCutFlat) {
    SoftwareMixer mixer;
    std::vector<float> music;
    for (int i = 0; i <= 100; ++i) music.push_back(static_cast<float>(i) / 100);  // a swell to full scale
    ASSERT_NE(mixer.Play(Clip(music), 1, false, true), 0);
    for (int i = 0; i < SoftwareMixer::kVoices - 1; ++i) ASSERT_NE(mixer.Play(Clip(music), 1, false, false), 0);
    const std::vector<float> out = MixLeft(mixer, static_cast<int>(music.size()));
    for (size_t i = 1; i < out.size(); ++i) {
        EXPECT_LT(out[i], 1.0f) << "frame " << i;
        EXPECT_GT(out[i], out[i - 1]) << "frame " << i << ": louder input, flat output";
    }
}

// The mixer against a plain reference sum: random clips (loops among them) at random gains,
// mixed in buffers of random sizes with skips between, frame for frame the same as adding up
// each voice's sample at its own position. The levels stay below the limiter's knee, where
// the output is the sum itself.
TEST(SoftwareMixerTest, RandomVoicesMixAsTheirPlainSum) {
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto integer = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 20; ++round) {
        SoftwareMixer mixer;
        struct Reference {
            std::shared_ptr<const Samples> clip;
            float gain;
            bool loop;
        };
        std::vector<Reference> voices;
        for (int v = 0; v < SoftwareMixer::kVoices; ++v) {
            auto clip = std::make_shared<Samples>();
            for (int i = integer(1, 300) * SoftwareMixer::kChannels; i > 0; --i) clip->push_back(uniform(-0.04f, 0.04f));
            Reference r{clip, uniform(0, 1), integer(0, 2) == 0};
            ASSERT_NE(mixer.Play(r.clip, r.gain, r.loop, v == 0), 0);
            voices.push_back(r);
        }
        long long at = 0;  // frames the reference has moved on
        for (int step = 0; step < 12; ++step) {
            if (integer(0, 3) == 0) {
                const int skip = integer(1, 200);
                mixer.Skip(skip);
                at += skip;
                continue;
            }
            const int frames = integer(1, 257);
            std::vector<float> out(static_cast<size_t>(frames) * SoftwareMixer::kChannels);
            mixer.Mix(out.data(), frames);
            for (int f = 0; f < frames; ++f)
                for (int c = 0; c < SoftwareMixer::kChannels; ++c) {
                    double sum = 0;
                    for (const Reference& r : voices) {
                        const long long length = static_cast<long long>(r.clip->size()) / SoftwareMixer::kChannels;
                        long long i = at + f;
                        if (r.loop) i %= length;
                        if (i < length) sum += (*r.clip)[static_cast<size_t>(i * SoftwareMixer::kChannels + c)] * r.gain;
                    }
                    ASSERT_NEAR(out[static_cast<size_t>(f * SoftwareMixer::kChannels + c)], sum, 1e-5)
                        << "round " << round << ", frame " << at + f << ", channel " << c;
                }
            at += frames;
        }
    }
}
