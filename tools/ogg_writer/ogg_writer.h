#pragma once
// Ogg Vorbis files for the sample data, the tests and the benchmark, encoded
// with libvorbisenc from generated samples. Not part of the program, which
// only decodes.

#include <cstdint>
#include <string>
#include <vector>

namespace kxtools {

// Interleaved 16-bit samples: a sine at the frequency and amplitude (0..1),
// the same on every channel.
std::vector<int16_t> Tone(double seconds, int rate, int channels, double frequency, double amplitude);

// The samples as an Ogg Vorbis file (variable bit rate at the quality, -0.1
// to 1), or an empty string when the encoder refuses the format.
std::string EncodeOgg(const std::vector<int16_t>& samples, int rate, int channels, float quality = 0.3f);

// Writes bytes to a file; false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);

} // namespace kxtools
