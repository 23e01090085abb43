// Writes the sample sounds: short Ogg Vorbis files synthesised from tones.
//
//   make_sound_samples DATA_SOUNDS_FOLDER [CORPUS_FOLDER]
//
// The samples go to the first folder (data/assets/sounds); with a second
// folder each is also written there with a copy missing its last 300 bytes
// (a file cut short inside its audio pages), the seed corpus of the Ogg fuzz
// target (fuzz/corpus/ogg). The output is the same on every
// run, so the committed files only change when this program does.
#include "ogg_writer.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
// What the cut copies of the corpus lack: less than a sample's audio, far
// less than its headers.
const size_t kCut = 300;

struct Sample {
    const char* name;
    double seconds;
    int rate;
    int channels;
    // The value of channel c at time t, -1..1.
    std::function<double(double t, int c)> wave;
};

double Note(double t, double start, double frequency, double decay)
{
    if (t < start)
        return 0.0;
    double u = t - start;
    return std::exp(-u * decay) * std::sin(2.0 * kPi * frequency * u);
}

// A fade over the first and last few milliseconds, so no sample starts or
// ends with a click.
double Edges(double t, double length)
{
    const double fade = 0.004;
    return std::min(1.0, std::min(t / fade, (length - t) / fade));
}

const std::vector<Sample> kSamples = {
    // The start-up sound: two notes a fifth apart.
    {"chime.ogg", 0.8, 22050, 1,
     [](double t, int) { return 0.45 * (Note(t, 0.0, 660.0, 5.0) + Note(t, 0.18, 990.0, 6.0)) * Edges(t, 0.8); }},
    // A button click.
    {"click.ogg", 0.08, 44100, 1,
     [](double t, int) { return 0.6 * Note(t, 0.0, 1800.0, 60.0) * Edges(t, 0.08); }},
    // A loop: whole periods of both tones in one second, so it repeats
    // without a seam; the right side a fifth above the left.
    {"hum_loop.ogg", 1.0, 44100, 2,
     [](double t, int c) { return 0.3 * std::sin(2.0 * kPi * (c == 0 ? 110.0 : 165.0) * t); }},
};

std::string Render(const Sample& sample)
{
    size_t frames = size_t(std::lround(sample.seconds * sample.rate));
    std::vector<int16_t> pcm(frames * size_t(sample.channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < sample.channels; ++c) {
            double v = sample.wave(double(i) / sample.rate, c);
            pcm[i * size_t(sample.channels) + size_t(c)] = int16_t(std::lround(std::max(-1.0, std::min(1.0, v)) * 32767.0));
        }
    return kxtools::EncodeOgg(pcm, sample.rate, sample.channels, 0.2f);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        fprintf(stderr, "usage: %s DATA_SOUNDS_FOLDER [CORPUS_FOLDER]\n", argv[0]);
        return 2;
    }
    int status = 0;
    for (const Sample& sample : kSamples) {
        std::string bytes = Render(sample);
        std::string path = std::string(argv[1]) + "/" + sample.name;
        bool ok = !bytes.empty() && kxtools::WriteFile(path, bytes);
        if (ok && argc == 3) {
            std::string corpus = std::string(argv[2]) + "/" + sample.name;
            ok = kxtools::WriteFile(corpus, bytes) &&
                 kxtools::WriteFile(corpus + ".cut", bytes.substr(0, bytes.size() - kCut));
        }
        printf("%s %s (%zu bytes)\n", ok ? "wrote" : "FAILED", path.c_str(), bytes.size());
        if (!ok)
            status = 1;
    }
    return status;
}
