/*
 * Builds Ogg Vorbis tones in memory, rewrites the length stored in a stream's last page, and
 * captures what a call writes to stderr.
 */
#include "sound_fixture.h"

#include "ogg_writer.h"

namespace soundtest {

namespace {

// The Ogg page checksum: CRC-32 with the polynomial 0x04c11db7, not
// reflected, starting from 0, over the page with its checksum field zero.
uint32_t PageChecksum(const std::string& page)
{
    uint32_t crc = 0;
    for (unsigned char byte : page) {
        crc ^= uint32_t(byte) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

} // namespace

std::string OggTone(double seconds, int rate, int channels)
{
    return kxtools::EncodeOgg(kxtools::Tone(seconds, rate, channels, 440.0, 0.5), rate, channels);
}

std::string WithLastGranule(std::string ogg, int64_t granule)
{
    size_t start = ogg.rfind("OggS");
    EXPECT_NE(std::string::npos, start);
    if (start == std::string::npos)
        return ogg;
    // The granule position fills bytes 6 to 13 of the page header, low byte first: 4410 (0x113A)
    // is stored as 3A 11 and six zeros.
    for (int i = 0; i < 8; ++i)
        ogg[start + 6 + size_t(i)] = char(uint64_t(granule) >> (8 * i));
    for (int i = 0; i < 4; ++i)
        ogg[start + 22 + size_t(i)] = 0;
    // The last page runs to the end of the file, so everything from its start is the page.
    uint32_t crc = PageChecksum(ogg.substr(start));
    for (int i = 0; i < 4; ++i)
        ogg[start + 22 + size_t(i)] = char(crc >> (8 * i));
    return ogg;
}

std::string LogOf(const std::function<void()>& call)
{
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

} // namespace soundtest
