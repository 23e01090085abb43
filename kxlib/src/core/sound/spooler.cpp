#include "core/sound/spooler.h"

#include "core/sound/sound_data.h"
#include "sdl/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool TMemSpooler::StreamToBuffer(int bytes, void* destination, unsigned* written, bool loop)
{
    std::shared_ptr<TSoundData> data = mData.lock();
    if (!data)
        return false;
    if (bytes <= 0)
        return true;
    memset(destination, 0, size_t(bytes));
    const TAudioPcm* pcm = data->mPcm.get();
    // An empty sound has nothing to start over with: a loop would never
    // fill the request.
    if (!pcm || pcm->filled == 0)
        return true;
    // Each turn copies what is left of the request from the position; a
    // looping request that runs past the end starts over from the first
    // byte, as often as it takes.
    const int filled = int(pcm->filled);
    char* out = static_cast<char*>(destination);
    int left = bytes;
    *written = 0;
    for (;;) {
        int position = std::min(mPosition, filled);
        int count = std::min(left, filled - position);
        memcpy(out, pcm->bytes.data() + position, size_t(count));
        mPosition = position + count;
        *written += unsigned(count);
        if (position + left <= filled)
            return true;
        if (!loop)
            return false;
        mPosition = 0;
        out += count;
        left -= count;
    }
}

void TMemSpooler::SetPosition(float seconds)
{
    std::shared_ptr<TSoundData> data = mData.lock();
    if (!data || !data->mPcm)
        return;
    const TAudioPcm& pcm = *data->mPcm;
    double frame = std::floor(double(seconds) * pcm.rate);
    double last = pcm.Frames();
    frame = std::max(0.0, std::min(frame, last));
    mPosition = int(frame) * 2 * pcm.channels;
}

float TMemSpooler::GetLength()
{
    std::shared_ptr<TSoundData> data = mData.lock();
    return data ? float(data->mLength) : 0.0f;
}

std::shared_ptr<const TAudioPcm> TMemSpooler::GetPcm() const
{
    std::shared_ptr<TSoundData> data = mData.lock();
    return data ? data->mPcm : nullptr;
}
