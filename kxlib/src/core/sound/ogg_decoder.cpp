#include "core/sound/ogg_decoder.h"

#include "core/base/debug.h"
#include "core/file/file.h"
#include "sdl/audio_mixer.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

const double kMaxSeconds = 600.0;
const long kMaxRate = 192000;
// ov_read reports a hole or a damaged packet once and then goes on; the same
// error again and again with nothing decoded in between means it is stuck.
const int kMaxErrorsInARow = 8;

bool IsSane(const vorbis_info* info, double length)
{
    return info && length > 0.0 && length <= kMaxSeconds && info->channels >= 1 &&
           info->channels <= 2 && info->rate >= 1 && info->rate <= kMaxRate;
}

// Fills the buffer from the open decoder; false when the stream is refused.
bool Decode(OggVorbis_File* decoder, TOggSound* sound)
{
    vorbis_info* info = ov_info(decoder, -1);
    double length = ov_time_total(decoder, -1);
    if (!IsSane(info, length))
        return false;
    auto pcm = std::make_shared<TAudioPcm>();
    pcm->rate = int(info->rate);
    pcm->channels = info->channels;
    int size = KxOggBufferSize(length, info->channels, info->rate);
    pcm->bytes.assign(size_t(size) + 4, 0);

    char* samples = reinterpret_cast<char*>(pcm->bytes.data());
    int bitstream = -1;
    int filled = KxReadPcm(samples, size, [&](char* to, int bytes) {
        return ov_read(decoder, to, bytes, 0, 2, 1, &bitstream);
    });
    pcm->filled = unsigned(filled);
    sound->pcm = pcm;
    sound->length = length;
    sound->bufferSize = size;
    return true;
}

} // namespace

int KxReadPcm(char* samples, int size, const std::function<long(char* to, int bytes)>& read)
{
    int filled = 0;
    int errors = 0;
    while (filled < size) {
        long got = read(samples + filled, size - filled);
        if (got == 0)
            break;
        if (got < 0) {
            if (++errors >= kMaxErrorsInARow)
                break;
            continue;
        }
        errors = 0;
        filled += int(std::min<long>(got, size - filled));
    }
    return filled;
}

int KxOggBufferSize(double length, int channels, long rate)
{
    // The tenth is the single-precision constant, as the stored sizes have
    // always been computed.
    return int(2.0 * ((length + double(0.1f)) * channels * double(rate)));
}

bool KxLoadOgg(const str& name, TOggSound* sound)
{
    TFile* file = kx_open(name.c_str(), kFileRead);
    if (!file) {
        WriteDbg("OGG file not found: %s", name.c_str());
        return false;
    }
    OggVorbis_File decoder;
    memset(&decoder, 0, sizeof decoder);
    ov_callbacks callbacks = {kx_read_func, kx_seek_func, kx_close_func, kx_tell_func};
    bool loaded = false;
    // A failed open leaves the file to its caller; ov_clear closes it through
    // the close callback, which leaves the handle itself: it goes last.
    if (ov_open_callbacks(file, &decoder, nullptr, 0, callbacks) >= 0) {
        loaded = Decode(&decoder, sound);
        ov_clear(&decoder);
    }
    kx_close(file);
    if (!loaded)
        WriteDbg("OGG file could not be opened");
    return loaded;
}

size_t kx_read_func(void* buffer, size_t size, size_t count, void* source)
{
    if (size == 0 || count == 0)
        return 0;
    TFile* file = static_cast<TFile*>(source);
    unsigned long wanted = count > ULONG_MAX / size ? ULONG_MAX / size * size : size * count;
    unsigned long got = kx_read(file, buffer, wanted);
    // Whole items only: a partial one is read again next time.
    unsigned long rest = got % size;
    if (rest)
        kx_seek(file, -long(rest), kSeekCurrent);
    return got / size;
}

int kx_seek_func(void* source, int64_t offset, int whence)
{
    // The file layer numbers its origins its own way; only the low 32 bits
    // of the offset are passed on.
    eFileSeek origin = whence == SEEK_CUR ? kSeekCurrent : whence == SEEK_END ? kSeekEnd : kSeekStart;
    static_cast<TFile*>(source)->Seek(long(int32_t(offset)), origin);
    return 0;
}

int kx_close_func(void* source)
{
    static_cast<TFile*>(source)->Close();
    return 0;
}

long kx_tell_func(void* source)
{
    return static_cast<TFile*>(source)->Tell();
}
