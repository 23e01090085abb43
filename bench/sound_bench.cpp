// The sound benchmark: mixing and decoding as multiples of real time.
//
//   sound_bench        (make bench runs it from build/bin)
//
// Mixing: 16 looping voices (8 mono at 22,050 Hz, resampled, and 8 stereo at
// 44,100 Hz) pulled for one second of 44.1 kHz stereo in 1024-frame pulls, as
// the device's callback pulls; then 32 resampled voices per 1024-frame pull
// as a share of the pull's period. Decoding: a 60-second 44.1 kHz stereo Ogg
// Vorbis file of music-like material loaded as a sound through a logical file, and a second request
// for it served from the cache. Each figure is the best of several rounds of
// the thread's CPU time.
#include "core/asset/asset_manager.h"
#include "core/file/file.h"
#include "core/sound/sound.h"
#include "core/sound/sound_data.h"
#include "sdl/audio_mixer.h"

#include "ogg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

const int kRate = 44100;
const unsigned kPull = 1024;
const int kRounds = 7;

double CpuSeconds()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The smallest CPU time of one call over the rounds.
double Best(int rounds, const std::function<void()>& work)
{
    double best = 1e30;
    for (int i = 0; i < rounds; ++i) {
        double start = CpuSeconds();
        work();
        best = std::min(best, CpuSeconds() - start);
    }
    return best;
}

std::shared_ptr<TAudioPcm> TonePcm(double seconds, int rate, int channels, double frequency)
{
    std::vector<int16_t> samples = kxtools::Tone(seconds, rate, channels, frequency, 0.1);
    auto pcm = std::make_shared<TAudioPcm>();
    pcm->rate = rate;
    pcm->channels = channels;
    pcm->bytes.resize(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        pcm->bytes[2 * i] = uint8_t(uint16_t(samples[i]) & 0xFF);
        pcm->bytes[2 * i + 1] = uint8_t(uint16_t(samples[i]) >> 8);
    }
    pcm->filled = unsigned(pcm->bytes.size());
    return pcm;
}

// A mixer with the voices looping; kept for the rounds so that every round
// measures steady playing, not the first fill of the converters.
void AddVoices(TAudioMixer& mixer, std::vector<std::shared_ptr<TAudioVoice>>& voices, int count, int rate,
               int channels)
{
    for (int i = 0; i < count; ++i) {
        voices.push_back(mixer.NewVoice());
        mixer.Queue(voices.back(), TonePcm(1.3, rate, channels, 220.0 + 37.0 * i), true);
        mixer.SetGain(voices.back(), 0.5f);
    }
}

void BenchMixing()
{
    std::vector<int16_t> out(kPull * TAudioMixer::kChannels);
    {
        TAudioMixer mixer(kRate);
        std::vector<std::shared_ptr<TAudioVoice>> voices;
        AddVoices(mixer, voices, 8, 22050, 1);
        AddVoices(mixer, voices, 8, kRate, 2);
        double second = Best(kRounds, [&] {
            for (unsigned done = 0; done < unsigned(kRate); done += kPull)
                mixer.Mix(out.data(), std::min(kPull, unsigned(kRate) - done));
        });
        printf("mixing 16 voices, 1 s of 44.1 kHz stereo: %.2f ms, %.0f x real time\n", second * 1e3,
               1.0 / second);
    }
    {
        TAudioMixer mixer(kRate);
        std::vector<std::shared_ptr<TAudioVoice>> voices;
        AddVoices(mixer, voices, 32, 22050, 1);
        const int pulls = 200;
        double all = Best(kRounds, [&] {
            for (int i = 0; i < pulls; ++i)
                mixer.Mix(out.data(), kPull);
        });
        double period = double(kPull) / kRate;
        printf("mixing 32 voices resampled 22,050 -> 44,100 Hz: %.1f us per %u-frame pull, %.2f %% of its period\n",
               all / pulls * 1e6, kPull, 100.0 * all / pulls / period);
    }
}

// Music-like material for the decoder: a pure tone compresses to almost
// nothing, so three tones that change every quarter second go over noise.
std::vector<int16_t> Busy(double seconds)
{
    const double pi = 3.14159265358979;
    size_t frames = size_t(seconds * kRate);
    std::vector<int16_t> samples(frames * 2);
    uint32_t noise = 12345;
    for (size_t i = 0; i < frames; ++i) {
        double t = double(i) / kRate;
        double step = double(i / (kRate / 4) % 12);
        double tones = std::sin(2 * pi * (220.0 + 20 * step) * t) + 0.6 * std::sin(2 * pi * (331.0 + 45 * step) * t) +
                       0.4 * std::sin(2 * pi * (1250.0 - 60 * step) * t);
        for (int c = 0; c < 2; ++c) {
            noise = noise * 1664525u + 1013904223u;
            double hiss = (double(noise >> 8) / double(1u << 24) - 0.5) * 0.3;
            samples[2 * i + size_t(c)] = int16_t((tones * 0.25 + hiss) * 32767.0 * 0.8);
        }
    }
    return samples;
}

void BenchDecoding()
{
    const double seconds = 60.0;
    std::string ogg = kxtools::EncodeOgg(Busy(seconds), kRate, 2, 0.4f);
    TFile::AddMemoryFile("bench/minute.ogg", &ogg[0], unsigned(ogg.size()));
    TAssetManager assets;
    size_t bytes = 0;
    double decode = Best(3, [&] {
        std::shared_ptr<TSound> sound = TSound::Get("bench/minute.ogg", true, 0);
        bytes = sound ? sound->GetData()->mPcm->bytes.size() : 0;
    });
    std::shared_ptr<TSound> held = TSound::Get("bench/minute.ogg", true, 0);
    const int hits = 10000;
    double cached = Best(kRounds, [&] {
        for (int i = 0; i < hits; ++i)
            TSound::Get("bench/minute.ogg", true, 0);
    });
    printf("decoding 60 s of 44.1 kHz stereo (%zu KB of Ogg, %zu KB of PCM): %.0f ms, %.0f x real time\n",
           ogg.size() / 1024, bytes / 1024, decode * 1e3, seconds / decode);
    printf("a cached sound: %.2f us per request\n", cached / hits * 1e6);
    held.reset();
    TFile::AddMemoryFile("bench/minute.ogg", nullptr, 0);
}

} // namespace

int main()
{
    BenchMixing();
    BenchDecoding();
    return 0;
}
