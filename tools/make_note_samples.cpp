// Writes the sounds of the note minigame of Marvenholt's apartment: a tone
// for each key of its keyboard, the sound of a wrong attempt and the
// reference melody, short mono Ogg Vorbis files synthesised here.
//
//   make_note_samples MINIGAME_SOUNDS_FOLDER
//
// The folder is data/assets/minigames/marvenholts_fifth/sounds. The keys are
// those of minigames/marvenholts_fifth/show_minigame.lua ("c" to "b", one
// octave from C5), and the reference melody plays its "correct_notes" one
// after the other: the two must agree. The output is the same on every run,
// so the committed files only change when this program does.
#include "ogg_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
// Low and mono: the files stay a few kilobytes each.
const int kRate = 16000;

struct Key {
    const char* name;
    double frequency;
};

const Key kKeys[] = {
    {"c", 523.25}, {"d", 587.33}, {"e", 659.26}, {"f", 698.46}, {"g", 783.99}, {"a", 880.00}, {"b", 987.77},
};

// The melody of the description's "correct_notes".
const char* const kMelody[] = {"g", "g", "g", "e", "f", "f", "f", "d"};
const double kMelodyStep = 0.32;
// The pause after the third note of each half, as the phrase is sung.
const double kPhrasePause = 0.3;

double Frequency(const char* name)
{
    for (const Key& key : kKeys)
        if (std::string(key.name) == name)
            return key.frequency;
    return 0.0;
}

// A struck bar: a decaying tone with a little of its octave.
double Bar(double t, double start, double frequency)
{
    if (t < start)
        return 0.0;
    double u = t - start;
    return std::exp(-u * 3.0) * (0.8 * std::sin(2.0 * kPi * frequency * u) +
                                 0.2 * std::sin(2.0 * kPi * 2.0 * frequency * u));
}

// A fade over the first and last few milliseconds, so no sound starts or
// ends with a click.
double Edges(double t, double length)
{
    const double fade = 0.004;
    return std::min(1.0, std::min(t / fade, (length - t) / fade));
}

template <class Wave>
bool Write(const std::string& folder, const std::string& name, double seconds, Wave wave)
{
    size_t frames = size_t(std::lround(seconds * kRate));
    std::vector<int16_t> pcm(frames);
    for (size_t i = 0; i < frames; ++i) {
        double t = double(i) / kRate;
        double v = std::max(-1.0, std::min(1.0, wave(t) * Edges(t, seconds)));
        pcm[i] = int16_t(std::lround(v * 32767.0));
    }
    std::string bytes = kxtools::EncodeOgg(pcm, kRate, 1, 0.1f);
    std::string path = folder + "/" + name;
    bool ok = !bytes.empty() && kxtools::WriteFile(path, bytes);
    printf("%s %s (%zu bytes)\n", ok ? "wrote" : "FAILED", path.c_str(), bytes.size());
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s MINIGAME_SOUNDS_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = true;
    for (const Key& key : kKeys) {
        double frequency = key.frequency;
        ok &= Write(folder, std::string(key.name) + ".ogg", 0.9, [frequency](double t) {
            return 0.6 * Bar(t, 0.0, frequency);
        });
    }
    // A wrong attempt: two low notes a little apart, falling.
    ok &= Write(folder, "wrong.ogg", 0.5, [](double t) {
        return 0.5 * (Bar(t, 0.0, 196.0) + Bar(t, 0.16, 185.0)) * std::exp(-t * 2.0);
    });
    // The melody, with a pause after each third note.
    std::vector<double> starts;
    double at = 0.0;
    for (size_t i = 0; i < sizeof kMelody / sizeof *kMelody; ++i) {
        starts.push_back(at);
        at += kMelodyStep + (i % 4 == 2 ? kPhrasePause : 0.0);
    }
    ok &= Write(folder, "reference_sound.ogg", at + 0.6, [&starts](double t) {
        double v = 0.0;
        for (size_t i = 0; i < starts.size(); ++i)
            v += 0.45 * Bar(t, starts[i], Frequency(kMelody[i]));
        return v;
    });
    return ok ? 0 : 1;
}
