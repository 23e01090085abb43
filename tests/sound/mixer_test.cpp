// The mixer through its pull function, sample by sample: gains, mono to
// both sides, summing and clipping, the end of a buffer and loops, stop and
// restart, SDL's rate conversion, and pulls racing main-thread changes.
#include "sdl/audio_mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

std::shared_ptr<TAudioPcm> Pcm(const std::vector<int16_t>& samples, int channels, int rate = 44100)
{
    auto pcm = std::make_shared<TAudioPcm>();
    pcm->rate = rate;
    pcm->channels = channels;
    for (int16_t s : samples) {
        pcm->bytes.push_back(uint8_t(uint16_t(s) & 0xFF));
        pcm->bytes.push_back(uint8_t(uint16_t(s) >> 8));
    }
    pcm->filled = unsigned(pcm->bytes.size());
    pcm->bytes.resize(pcm->bytes.size() + 4, 0);
    return pcm;
}

std::vector<int16_t> Pull(TAudioMixer& mixer, unsigned frames)
{
    std::vector<int16_t> out(size_t(frames) * TAudioMixer::kChannels, 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

const std::vector<int16_t> kMono = {1000, -2000, 32767, -32768, 0, 5, -7, 12001};

TEST(AudioMixer, SilentWithoutVoices)
{
    TAudioMixer mixer;
    auto idle = mixer.NewVoice();
    for (int16_t s : Pull(mixer, 3000))
        ASSERT_EQ(0, s);
    EXPECT_FALSE(mixer.IsPlaying(idle));
}

TEST(AudioMixer, MonoGoesToBothSidesAtEachGain)
{
    // Gains are the stream levels: n/256.
    for (int level : {256, 208, 104, 16, 1, 0}) {
        TAudioMixer mixer;
        auto voice = mixer.NewVoice();
        ASSERT_TRUE(mixer.Queue(voice, Pcm(kMono, 1), false));
        mixer.SetGain(voice, level / 256.0f);
        std::vector<int16_t> out = Pull(mixer, unsigned(kMono.size()));
        for (size_t i = 0; i < kMono.size(); ++i) {
            long expected = std::lrint(kMono[i] * double(level) / 256.0);
            EXPECT_EQ(expected, out[2 * i]) << "left, frame " << i << " at level " << level;
            EXPECT_EQ(expected, out[2 * i + 1]) << "right, frame " << i << " at level " << level;
        }
    }
}

TEST(AudioMixer, StereoKeepsItsSidesAndVoicesSumWithClipping)
{
    TAudioMixer mixer;
    auto stereo = mixer.NewVoice();
    auto mono = mixer.NewVoice();
    ASSERT_TRUE(mixer.Queue(stereo, Pcm({100, -100, 20000, -20000, 30000, -30000}, 2), false));
    ASSERT_TRUE(mixer.Queue(mono, Pcm({1, 2, 20000}, 1), false));
    std::vector<int16_t> out = Pull(mixer, 3);
    std::vector<int16_t> expected = {101, -99, 20002, -19998, 32767, -10000};
    EXPECT_EQ(expected, out);
}

TEST(AudioMixer, EndsAfterTheLastFrameAndReportsIt)
{
    TAudioMixer mixer;
    auto voice = mixer.NewVoice();
    ASSERT_TRUE(mixer.Queue(voice, Pcm(kMono, 1), false));
    std::vector<int16_t> out = Pull(mixer, unsigned(kMono.size()));
    EXPECT_EQ(kMono[7], out[14]);
    EXPECT_FALSE(mixer.IsFinished(voice)) << "the flag comes with the first pull past the end";
    out = Pull(mixer, 4);
    for (int16_t s : out)
        EXPECT_EQ(0, s);
    EXPECT_TRUE(mixer.IsFinished(voice));
    EXPECT_FALSE(mixer.IsPlaying(voice));

    // Queued again it plays from its first frame and clears the flag.
    ASSERT_TRUE(mixer.Queue(voice, Pcm(kMono, 1), false));
    EXPECT_FALSE(mixer.IsFinished(voice));
    EXPECT_EQ(kMono[0], Pull(mixer, 1)[0]);
}

TEST(AudioMixer, EndInsideAPullLeavesTheRestSilent)
{
    TAudioMixer mixer;
    auto voice = mixer.NewVoice();
    ASSERT_TRUE(mixer.Queue(voice, Pcm(kMono, 1), false));
    std::vector<int16_t> out = Pull(mixer, 3000);
    for (size_t i = 0; i < 3000; ++i)
        ASSERT_EQ(i < kMono.size() ? kMono[i] : 0, out[2 * i]) << "frame " << i;
    EXPECT_TRUE(mixer.IsFinished(voice));
}

TEST(AudioMixer, LoopsWithoutAGapAndNeverFinishes)
{
    TAudioMixer mixer;
    auto voice = mixer.NewVoice();
    ASSERT_TRUE(mixer.Queue(voice, Pcm(kMono, 1), true));
    // Several pulls of odd sizes, across many wraps and the mixer's blocks.
    size_t frame = 0;
    for (unsigned size : {3u, 8u, 1500u, 5u, 2049u}) {
        std::vector<int16_t> out = Pull(mixer, size);
        for (unsigned i = 0; i < size; ++i, ++frame)
            ASSERT_EQ(kMono[frame % kMono.size()], out[2 * i]) << "frame " << frame;
    }
    EXPECT_FALSE(mixer.IsFinished(voice));
    EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST(AudioMixer, StopSilencesAtOnceAndDisarmsTheEnd)
{
    TAudioMixer mixer;
    auto voice = mixer.NewVoice();
    ASSERT_TRUE(mixer.Queue(voice, Pcm(kMono, 1), false));
    Pull(mixer, 2);
    mixer.Stop(voice);
    for (int16_t s : Pull(mixer, 20))
        EXPECT_EQ(0, s);
    EXPECT_FALSE(mixer.IsFinished(voice));

    // A voice that had finished forgets it when stopped.
    ASSERT_TRUE(mixer.Queue(voice, Pcm(kMono, 1), false));
    Pull(mixer, 20);
    ASSERT_TRUE(mixer.IsFinished(voice));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsFinished(voice));

    // A removed voice is silent and its handle stays harmless.
    ASSERT_TRUE(mixer.Queue(voice, Pcm(kMono, 1), true));
    mixer.RemoveVoice(voice);
    for (int16_t s : Pull(mixer, 20))
        EXPECT_EQ(0, s);
}

TEST(AudioMixer, RefusesWhatItCannotPlayAndEndsAnEmptyBuffer)
{
    TAudioMixer mixer;
    auto voice = mixer.NewVoice();
    EXPECT_FALSE(mixer.Queue(voice, Pcm(kMono, 3), false));
    EXPECT_FALSE(mixer.Queue(voice, Pcm(kMono, 1, 0), false));
    EXPECT_FALSE(mixer.Queue(voice, nullptr, false));
    EXPECT_FALSE(mixer.IsPlaying(voice));

    // Nothing to play still ends, looping or not, rather than hanging on.
    for (bool loop : {false, true}) {
        ASSERT_TRUE(mixer.Queue(voice, Pcm({}, 2), loop));
        for (int16_t s : Pull(mixer, 10))
            EXPECT_EQ(0, s);
        EXPECT_TRUE(mixer.IsFinished(voice)) << "loop " << loop;
    }
}

TEST(AudioMixer, ConvertsTheRateThroughSdl)
{
    // A tenth of a second of a constant at 22,050 Hz comes out as about a
    // tenth of a second at 44,100 Hz, holding the level.
    const int16_t level = 8192;
    TAudioMixer mixer;
    auto voice = mixer.NewVoice();
    ASSERT_TRUE(mixer.Queue(voice, Pcm(std::vector<int16_t>(2205, level), 1, 22050), false));
    std::vector<int16_t> out = Pull(mixer, 6000);
    ASSERT_TRUE(mixer.IsFinished(voice));
    size_t last = 0;
    for (size_t i = 0; i < 6000; ++i)
        if (out[2 * i] != 0)
            last = i;
    EXPECT_NEAR(4410.0, double(last + 1), 20.0);
    for (size_t i = 1000; i < 3000; ++i) {
        ASSERT_NEAR(level, out[2 * i], level / 100) << "frame " << i;
        ASSERT_EQ(out[2 * i], out[2 * i + 1]);
    }
}

TEST(AudioMixer, PullsRaceMainThreadChanges)
{
    // The device's thread pulls while the main thread changes voices; run
    // under ThreadSanitizer by "make tsan".
    TAudioMixer mixer;
    std::atomic<bool> stop{false};
    std::atomic<int> pulls{0};
    std::thread device([&] {
        std::vector<int16_t> out(512 * TAudioMixer::kChannels);
        while (!stop.load()) {
            mixer.Mix(out.data(), 512);
            ++pulls;
        }
    });
    auto pcm = Pcm(std::vector<int16_t>(300, 1000), 1, 22050);
    for (int round = 0; round < 300 || pulls.load() < 100; ++round) {
        auto voice = mixer.NewVoice();
        mixer.Queue(voice, pcm, round % 3 == 0);
        mixer.SetGain(voice, 0.5f);
        if (mixer.IsFinished(voice))
            mixer.ClearFinished(voice);
        if (round % 2)
            mixer.Stop(voice);
        mixer.Queue(voice, pcm, false);
        mixer.RemoveVoice(voice);
    }
    stop.store(true);
    device.join();
}

} // namespace
