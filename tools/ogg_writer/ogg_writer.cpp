/*
 * Generates a sine as interleaved 16-bit samples, compresses such samples to Ogg Vorbis in memory,
 * and saves bytes to disk. The encoder emits its three header packets first, then takes the audio
 * in chunks, draining finished packets into pages after each one. All pages are appended to a
 * single string, and a zero-length write followed by a flush ends the stream.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kxtools {

namespace {

const int kFeedFrames = 1024;
// Pages of about a kilobyte rather than libogg's four: a file cut short
// then still holds whole audio pages, as damaged files in the wild do.
const int kPageBytes = 1024;

void AppendPage(std::string* out, const ogg_page& page)
{
    out->append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out->append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

// Everything the encoder is holding: blocks to packets to pages.
void Drain(vorbis_dsp_state* dsp, vorbis_block* block, ogg_stream_state* stream, std::string* out)
{
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(dsp, block) == 1) {
        vorbis_analysis(block, nullptr);
        vorbis_bitrate_addblock(block);
        while (vorbis_bitrate_flushpacket(dsp, &packet)) {
            ogg_stream_packetin(stream, &packet);
            // Yields a page only once enough data has gathered; the remainder stays in the stream
            // for a later call or the final flush.
            while (ogg_stream_pageout_fill(stream, &page, kPageBytes))
                AppendPage(out, page);
        }
    }
}

} // namespace

std::vector<int16_t> Tone(double seconds, int rate, int channels, double frequency, double amplitude)
{
    const double pi = std::acos(-1.0);
    size_t frames = size_t(std::lround(seconds * rate));
    std::vector<int16_t> samples(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i) {
        double value = amplitude * std::sin(2.0 * pi * frequency * double(i) / rate);
        // An amplitude of 1 peaks at 32767, the int16_t maximum; a larger one would not fit.
        for (int c = 0; c < channels; ++c)
            samples[i * size_t(channels) + size_t(c)] = int16_t(std::lround(value * 32767.0));
    }
    return samples;
}

std::string EncodeOgg(const std::vector<int16_t>& samples, int rate, int channels, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // The channel test also protects the division by channels further down.
    if (channels < 1 || vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return std::string();
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string out;
    ogg_packet header, commentHeader, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // Flushing puts the headers on their own pages, so audio starts on a fresh page as Vorbis
    // requires.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(&out, page);

    // An incomplete last frame is dropped: 7 stereo samples give 3 frames.
    const size_t frames = samples.size() / size_t(channels);
    for (size_t start = 0; start < frames; start += kFeedFrames) {
        // 2500 frames go in as 1024, 1024 and 452.
        int count = int(std::min<size_t>(kFeedFrames, frames - start));
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = samples[(start + size_t(i)) * size_t(channels) + size_t(c)] / 32768.0f;
        vorbis_analysis_wrote(&dsp, count);
        Drain(&dsp, &block, &stream, &out);
    }
    // Zero marks the end of input, letting the encoder release its last blocks and flag the final
    // packet.
    vorbis_analysis_wrote(&dsp, 0);
    Drain(&dsp, &block, &stream, &out);
    while (ogg_stream_flush(&stream, &page))
        AppendPage(&out, page);

    // Reverse order of setup: the dsp state refers to info, so info goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so the file is closed even after a short write; buffered data can also
    // fail here.
    return fclose(file) == 0 && ok;
}

} // namespace kxtools
