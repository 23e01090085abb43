// Writes the sample sounds: short Ogg Vorbis files synthesised from tones.
//
//   make_sound_samples DATA_SOUNDS_FOLDER [CORPUS_FOLDER]
//
// The samples go to the first folder (data/assets/sounds), some into its
// subfolders "music" and "ambient"; with a second folder the first few are
// also written there with a copy missing its last 300 bytes (a file cut
// short inside its audio pages), the seed corpus of the Ogg fuzz target
// (fuzz/corpus/ogg). The output is the same on every run, so the committed
// files only change when this program does.
//
// The game's effects, its two music tracks and the ambient sounds are named
// by data/assets/scripts/common_sounds.lua and sample_sound_environment.lua.
#include "ogg_writer.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
// What the cut copies of the corpus lack: less than a sample's audio, far
// less than its headers.
const size_t kCut = 300;

struct Sample {
    const char* name;   // relative to the sounds folder
    double seconds;
    int rate;
    int channels;
    // The value of channel c at time t, -1..1.
    std::function<double(double t, int c)> wave;
    // Whether the fuzz corpus gets it.
    bool corpus = false;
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

// A sine gliding linearly from one frequency to another over the length.
double Glide(double t, double from, double to, double length)
{
    return std::sin(2.0 * kPi * (from * t + (to - from) * t * t / (2.0 * length)));
}

// Notes one after the other, each a decaying tone with its fifth, so that
// a melody reads as music rather than as a test tone.
double Melody(double t, const std::vector<double>& notes, double step)
{
    double v = 0.0;
    for (size_t i = 0; i < notes.size(); ++i) {
        double start = double(i) * step;
        v += 0.7 * Note(t, start, notes[i], 2.5) + 0.25 * Note(t, start, notes[i] * 1.5, 3.5);
    }
    return v;
}

// Repeatable noise in -1..1 for a sample index.
double Noise(uint32_t index)
{
    uint32_t x = index * 2654435761u + 0x9e3779b9u;
    x ^= x >> 15;
    x *= 0x2c1b3c6du;
    x ^= x >> 12;
    return double(x) / 2147483647.5 - 1.0;
}

// Soft crackle: noise gated by short random bursts.
double Crackle(double t)
{
    uint32_t burst = uint32_t(t * 40.0);
    double inBurst = t * 40.0 - double(burst);
    bool on = Noise(burst) > 0.2;
    return on ? Noise(uint32_t(t * 22050.0)) * std::exp(-inBurst * 8.0) : 0.0;
}

// A breath of wind that loops without a seam every two seconds: partials at
// whole multiples of 0.5 Hz under a swell at 0.5 Hz.
double Wind(double t)
{
    double v = 0.0;
    for (int k = 0; k < 24; ++k) {
        double frequency = 0.5 * double(160 + 37 * k);
        v += std::sin(2.0 * kPi * frequency * t + double(k) * 1.7) / double(k + 4);
    }
    return v * (0.6 + 0.4 * std::sin(2.0 * kPi * 0.5 * t));
}

// A bird's chirp: a quick glide with a trill on top.
double Chirp(double t, double from, double to, double length)
{
    if (t < 0.0 || t >= length)
        return 0.0;
    double trill = 1.0 + 0.3 * std::sin(2.0 * kPi * 30.0 * t);
    return Glide(t, from, to, length) * trill * std::sin(kPi * t / length);
}

// A cartoon voice: syllables of a glide through two vowel-like partials,
// rising and falling like a sentence, with a short gap between words.
double Babble(double t, double length)
{
    const double syllable = 0.16;
    uint32_t index = uint32_t(t / syllable);
    double u = t - double(index) * syllable;
    if (index % 4 == 3 || u > syllable * 0.8)
        return 0.0;
    double pitch = 190.0 + 40.0 * std::sin(kPi * t / length) + 25.0 * Noise(index);
    double envelope = std::sin(kPi * u / (syllable * 0.8));
    double voice = 0.6 * std::sin(2.0 * kPi * pitch * t) + 0.3 * std::sin(2.0 * kPi * pitch * 2.0 * t) +
                   0.2 * std::sin(2.0 * kPi * (700.0 + 300.0 * Noise(index + 7)) * t);
    return voice * envelope * envelope;
}

// C major and A minor, two bars of eighths each.
const std::vector<double> kThemeA = {523.3, 659.3, 784.0, 659.3, 698.5, 880.0, 784.0, 659.3,
                                     587.3, 698.5, 880.0, 698.5, 659.3, 784.0, 1046.5, 784.0};
const std::vector<double> kThemeB = {440.0, 523.3, 659.3, 523.3, 587.3, 698.5, 659.3, 523.3,
                                     493.9, 587.3, 740.0, 587.3, 440.0, 659.3, 880.0, 659.3};

const std::vector<Sample> kSamples = {
    // The start-up sound: two notes a fifth apart.
    {"chime.ogg", 0.8, 22050, 1,
     [](double t, int) { return 0.45 * (Note(t, 0.0, 660.0, 5.0) + Note(t, 0.18, 990.0, 6.0)) * Edges(t, 0.8); },
     true},
    // A button click.
    {"click.ogg", 0.08, 44100, 1,
     [](double t, int) { return 0.6 * Note(t, 0.0, 1800.0, 60.0) * Edges(t, 0.08); }, true},
    // A loop: whole periods of both tones in one second, so it repeats
    // without a seam; the right side a fifth above the left.
    {"hum_loop.ogg", 1.0, 44100, 2,
     [](double t, int c) { return 0.3 * std::sin(2.0 * kPi * (c == 0 ? 110.0 : 165.0) * t); }, true},

    // The game's effects.
    {"click_alt.ogg", 0.1, 22050, 1,
     [](double t, int) { return 0.6 * Note(t, 0.0, 1200.0, 45.0) * Edges(t, 0.1); }},
    {"thud.ogg", 0.12, 22050, 1,
     [](double t, int) { return 0.7 * Note(t, 0.0, 180.0, 30.0) * Edges(t, 0.12); }},
    {"take_a.ogg", 0.18, 22050, 1,
     [](double t, int) { return 0.5 * Glide(t, 700.0, 1100.0, 0.18) * Edges(t, 0.18); }},
    {"take_b.ogg", 0.18, 22050, 1,
     [](double t, int) { return 0.5 * Glide(t, 820.0, 1300.0, 0.18) * Edges(t, 0.18); }},
    {"put.ogg", 0.2, 22050, 1,
     [](double t, int) { return 0.5 * Glide(t, 900.0, 500.0, 0.2) * Edges(t, 0.2); }},
    {"open.ogg", 0.35, 22050, 1,
     [](double t, int) { return 0.4 * Glide(t, 300.0, 900.0, 0.35) * Edges(t, 0.35); }},
    {"close.ogg", 0.35, 22050, 1,
     [](double t, int) { return 0.4 * Glide(t, 900.0, 300.0, 0.35) * Edges(t, 0.35); }},
    {"success.ogg", 0.9, 22050, 1,
     [](double t, int) {
         return 0.3 * (Note(t, 0.0, 523.3, 4.0) + Note(t, 0.12, 659.3, 4.0) + Note(t, 0.24, 784.0, 4.0) +
                       Note(t, 0.36, 1046.5, 4.0)) * Edges(t, 0.9);
     }},
    {"sparks.ogg", 0.5, 22050, 1, [](double t, int) { return 0.5 * Crackle(t) * Edges(t, 0.5); }},
    {"vortex.ogg", 0.9, 22050, 1,
     [](double t, int) {
         return 0.45 * Glide(t, 1200.0, 200.0, 0.9) * (0.8 + 0.2 * std::sin(2.0 * kPi * 12.0 * t)) * Edges(t, 0.9);
     }},
    {"gadget.ogg", 0.45, 22050, 1,
     [](double t, int) { return 0.5 * (Note(t, 0.0, 880.0, 12.0) + Note(t, 0.22, 880.0, 12.0)) * Edges(t, 0.45); }},

    // The time machine: its hum (whole periods in two seconds, so it loops
    // without a seam), a relay's click, the blips of the pointer over its
    // controls and the tooltip's two notes.
    {"hub/machine_hum.ogg", 2.0, 22050, 1,
     [](double t, int) {
         return 0.3 * (0.6 * std::sin(2.0 * kPi * 55.0 * t) + 0.3 * std::sin(2.0 * kPi * 110.0 * t) +
                       0.1 * std::sin(2.0 * kPi * 165.0 * t)) * (0.85 + 0.15 * std::sin(2.0 * kPi * 0.5 * t));
     }},
    {"hub/relay.ogg", 0.06, 22050, 1,
     [](double t, int) { return 0.5 * Noise(uint32_t(t * 22050.0)) * std::exp(-t * 90.0) * Edges(t, 0.06); }},
    {"hub/hover.ogg", 0.09, 22050, 1,
     [](double t, int) { return 0.35 * Glide(t, 900.0, 1400.0, 0.09) * Edges(t, 0.09); }},
    {"hub/hover_low.ogg", 0.12, 22050, 1,
     [](double t, int) { return 0.4 * Glide(t, 300.0, 500.0, 0.12) * Edges(t, 0.12); }},
    {"hub/tooltip.ogg", 0.3, 22050, 1,
     [](double t, int) { return 0.3 * (Note(t, 0.0, 1318.5, 18.0) + Note(t, 0.1, 1760.0, 18.0)) * Edges(t, 0.3); }},

    // Two music tracks.
    {"music/theme_a.ogg", 8.5, 22050, 1,
     [](double t, int) { return 0.35 * Melody(t, kThemeA, 0.5) * Edges(t, 8.5); }},
    {"music/theme_b.ogg", 8.5, 22050, 1,
     [](double t, int) { return 0.35 * Melody(t, kThemeB, 0.5) * Edges(t, 8.5); }},

    // Ambient sounds: a wind that loops, and two birds.
    {"ambient/wind_loop.ogg", 2.0, 22050, 1, [](double t, int) { return 0.35 * Wind(t); }},
    // An airship's engine running: a low drone chugging eight times a
    // second, whole periods of both in one second so that it loops without
    // a seam.
    {"ambient/engine_loop.ogg", 1.0, 11025, 1,
     [](double t, int) {
         double drone = 0.6 * std::sin(2.0 * kPi * 55.0 * t) + 0.3 * std::sin(2.0 * kPi * 110.0 * t);
         return 0.4 * drone * (0.5 + 0.5 * std::fabs(std::sin(2.0 * kPi * 4.0 * t)));
     }},
    // Requester voices of the scene screen: the tasks of a visit with the
    // general advice that follows them, a tutorial in its common and its
    // fixture scene's own recording, and a balloon's voice.
    {"vo/imp_far_description.ogg", 1.6, 22050, 1,
     [](double t, int) { return 0.45 * Babble(t, 1.6) * Edges(t, 1.6); }},
    {"vo/common_imp_tasks.ogg", 1.2, 22050, 1,
     [](double t, int) { return 0.45 * Babble(t + 0.3, 1.5) * Edges(t, 1.2); }},
    {"vo/common_far_tasks.ogg", 1.2, 22050, 1,
     [](double t, int) { return 0.45 * Babble(t + 0.6, 1.8) * Edges(t, 1.2); }},
    {"vo/tutorial_imp_pick_up.ogg", 1.0, 22050, 1,
     [](double t, int) { return 0.45 * Babble(t + 0.2, 1.2) * Edges(t, 1.0); }},
    {"vo/fixture_scene_tutorial_imp_pick_up.ogg", 1.0, 22050, 1,
     [](double t, int) { return 0.45 * Babble(t + 0.9, 1.9) * Edges(t, 1.0); }},
    {"vo/gadget_part_found.ogg", 1.0, 22050, 1,
     [](double t, int) { return 0.45 * Babble(t + 0.5, 1.5) * Edges(t, 1.0); }},
    // The gadget assembly's tutorial.
    {"vo/tutorial_assembly_screen.ogg", 1.4, 22050, 1,
     [](double t, int) { return 0.45 * Babble(t + 0.4, 1.7) * Edges(t, 1.4); }},
    // Grandpa on the album, the first time it opens with a child found.
    {"vo/tutorial_album.ogg", 1.8, 22050, 1,
     [](double t, int) { return 0.45 * Babble(t + 1.4, 3.2) * Edges(t, 1.8); }},
    // The voices of the cinematics' first slides; the later slides have
    // none and wait for the player.
    {"cinematics/intro_1.ogg", 3.0, 22050, 1,
     [](double t, int) { return 0.45 * Babble(t + 0.4, 3.4) * Edges(t, 3.0); }},
    {"cinematics/intro_2.ogg", 2.6, 22050, 1,
     [](double t, int) { return 0.45 * Babble(t + 1.1, 3.7) * Edges(t, 2.6); }},
    {"cinematics/outro_1.ogg", 2.4, 22050, 1,
     [](double t, int) { return 0.45 * Babble(t + 0.7, 3.1) * Edges(t, 2.4); }},
    {"ambient/bird_a.ogg", 0.35, 22050, 1,
     [](double t, int) { return 0.4 * Chirp(t, 2500.0, 3500.0, 0.35) * Edges(t, 0.35); }},
    {"ambient/bird_b.ogg", 0.4, 22050, 1,
     [](double t, int) {
         return 0.4 * (Chirp(t, 3000.0, 2200.0, 0.18) + Chirp(t - 0.2, 3000.0, 2200.0, 0.18)) * Edges(t, 0.4);
     }},
    // A fire in a furnace: a low roar of whole periods in two seconds, so
    // that it loops without a seam, under the crackle of the wood.
    {"ambient/fire_loop.ogg", 2.0, 11025, 1,
     [](double t, int) {
         double roar = 0.5 * std::sin(2.0 * kPi * 41.0 * t) + 0.3 * std::sin(2.0 * kPi * 67.5 * t + 1.0);
         return 0.3 * roar * (0.8 + 0.2 * std::sin(2.0 * kPi * 1.5 * t)) + 0.35 * Crackle(t);
     }},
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
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
        bool ok = !bytes.empty() && kxtools::WriteFile(path, bytes);
        if (ok && argc == 3 && sample.corpus) {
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
