#include "sdl/audio_mixer.h"

#include "core/base/debug.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Frames mixed per pass over the voices: bounds the scratch buffers whatever
// the caller pulls.
const unsigned kBlockFrames = 1024;
// Source frames handed to a voice's converter at a time.
const unsigned kFeedFrames = 1024;

bool IsPlayable(const std::shared_ptr<const TAudioPcm>& pcm)
{
    return pcm && (pcm->channels == 1 || pcm->channels == 2) && pcm->rate > 0 &&
           pcm->filled <= pcm->bytes.size();
}

int16_t Clip(float sample)
{
    float scaled = sample * 32768.0f;
    if (scaled >= 32767.0f)
        return 32767;
    if (scaled <= -32768.0f)
        return -32768;
    return int16_t(lrintf(scaled));
}

} // namespace

// One voice: the buffer it plays and the converter that turns the buffer's
// rate and channels into the mixer's. Every field but the finished flag is
// touched only under the mixer's lock, except the converter's format, which
// only the main thread reads and writes.
class TAudioVoice {
public:
    ~TAudioVoice()
    {
        if (converter)
            SDL_FreeAudioStream(converter);
    }

    std::shared_ptr<const TAudioPcm> pcm;
    SDL_AudioStream* converter = nullptr;
    int converterRate = 0;
    int converterChannels = 0;
    unsigned position = 0;   // the next source frame for the converter
    float gain = 1.0f;
    bool loop = false;
    bool playing = false;
    bool flushed = false;    // the whole buffer is in the converter
    std::atomic<uint8_t> finished{0};
};

TAudioMixer::TAudioMixer(int rate)
    : mRate(rate > 0 ? rate : kDefaultRate),
      mSum(kBlockFrames * kChannels),
      mScratch(kBlockFrames * kChannels)
{
}

TAudioMixer::~TAudioMixer() = default;

std::shared_ptr<TAudioVoice> TAudioMixer::NewVoice()
{
    auto voice = std::make_shared<TAudioVoice>();
    std::lock_guard<std::mutex> hold(mLock);
    mVoices.push_back(voice);
    return voice;
}

// Under the lock: the voice stops and forgets its end. Its buffer is handed
// back for the caller to release once the lock is let go.
std::shared_ptr<const TAudioPcm> TAudioMixer::Silence(TAudioVoice& voice)
{
    voice.playing = false;
    voice.finished.store(0, std::memory_order_release);
    if (voice.converter)
        SDL_AudioStreamClear(voice.converter);
    return std::move(voice.pcm);
}

void TAudioMixer::RemoveVoice(const std::shared_ptr<TAudioVoice>& voice)
{
    if (!voice)
        return;
    std::shared_ptr<const TAudioPcm> released;
    std::lock_guard<std::mutex> hold(mLock);
    mVoices.erase(std::remove(mVoices.begin(), mVoices.end(), voice), mVoices.end());
    released = Silence(*voice);
}

bool TAudioMixer::Queue(const std::shared_ptr<TAudioVoice>& voice,
                        std::shared_ptr<const TAudioPcm> pcm, bool loop)
{
    if (!voice)
        return false;
    if (!IsPlayable(pcm)) {
        Stop(voice);
        return false;
    }
    // A converter for another format is made before the lock is taken and
    // the old one freed after it is let go, so Mix never waits on either.
    SDL_AudioStream* fresh = nullptr;
    if (!voice->converter || voice->converterRate != pcm->rate ||
        voice->converterChannels != pcm->channels) {
        fresh = SDL_NewAudioStream(AUDIO_S16LSB, Uint8(pcm->channels), pcm->rate, AUDIO_F32SYS,
                                   kChannels, mRate);
        if (!fresh) {
            WriteDbg("ERROR: no audio conversion from %d Hz, %d channels: %s", pcm->rate,
                     pcm->channels, SDL_GetError());
            Stop(voice);
            return false;
        }
        voice->converterRate = pcm->rate;
        voice->converterChannels = pcm->channels;
    }
    SDL_AudioStream* old = nullptr;
    std::shared_ptr<const TAudioPcm> released;
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (fresh) {
            old = voice->converter;
            voice->converter = fresh;
        } else {
            SDL_AudioStreamClear(voice->converter);
        }
        released.swap(voice->pcm);
        voice->pcm = std::move(pcm);
        voice->position = 0;
        voice->loop = loop;
        voice->flushed = false;
        voice->playing = true;
        voice->finished.store(0, std::memory_order_release);
    }
    if (old)
        SDL_FreeAudioStream(old);
    return true;
}

void TAudioMixer::Stop(const std::shared_ptr<TAudioVoice>& voice)
{
    if (!voice)
        return;
    std::shared_ptr<const TAudioPcm> released;
    std::lock_guard<std::mutex> hold(mLock);
    released = Silence(*voice);
}

void TAudioMixer::SetGain(const std::shared_ptr<TAudioVoice>& voice, float gain)
{
    if (!voice)
        return;
    std::lock_guard<std::mutex> hold(mLock);
    voice->gain = std::min(1.0f, std::max(0.0f, gain));
}

bool TAudioMixer::IsFinished(const std::shared_ptr<TAudioVoice>& voice) const
{
    return voice && voice->finished.load(std::memory_order_acquire) != 0;
}

void TAudioMixer::ClearFinished(const std::shared_ptr<TAudioVoice>& voice)
{
    if (voice)
        voice->finished.store(0, std::memory_order_release);
}

bool TAudioMixer::IsPlaying(const std::shared_ptr<TAudioVoice>& voice)
{
    if (!voice)
        return false;
    std::lock_guard<std::mutex> hold(mLock);
    return voice->playing;
}

void TAudioMixer::Mix(int16_t* out, unsigned frames)
{
    std::lock_guard<std::mutex> hold(mLock);
    while (frames > 0) {
        unsigned block = std::min(frames, kBlockFrames);
        MixBlock(out, block);
        out += size_t(block) * kChannels;
        frames -= block;
    }
}

void TAudioMixer::MixBlock(int16_t* out, unsigned frames)
{
    const unsigned samples = frames * kChannels;
    std::fill(mSum.begin(), mSum.begin() + samples, 0.0f);
    for (const auto& voice : mVoices) {
        if (!voice->playing)
            continue;
        unsigned got = Render(*voice, frames);
        for (unsigned i = 0; i < got * kChannels; ++i)
            mSum[i] += mScratch[i] * voice->gain;
        // The converter was given everything and flushed, and still came up
        // short: the buffer has been played out.
        if (got < frames) {
            voice->playing = false;
            voice->finished.store(1, std::memory_order_release);
        }
    }
    for (unsigned i = 0; i < samples; ++i)
        out[i] = Clip(mSum[i]);
}

// Fills the scratch block with up to frames converted frames of the voice and
// returns how many it got; fewer only once the buffer is used up.
unsigned TAudioMixer::Render(TAudioVoice& voice, unsigned frames)
{
    const int wanted = int(frames * kChannels * sizeof(float));
    const TAudioPcm& pcm = *voice.pcm;
    const unsigned total = pcm.Frames();
    const unsigned frameBytes = 2u * unsigned(pcm.channels);
    while (SDL_AudioStreamAvailable(voice.converter) < wanted) {
        if (voice.position < total) {
            unsigned count = std::min(total - voice.position, kFeedFrames);
            const uint8_t* from = pcm.bytes.data() + size_t(voice.position) * frameBytes;
            if (SDL_AudioStreamPut(voice.converter, from, int(count * frameBytes)) != 0) {
                // A converter that refuses data ends the voice rather than
                // leaving it stuck.
                voice.position = total;
                voice.loop = false;
                continue;
            }
            voice.position += count;
        } else if (voice.loop && total > 0) {
            voice.position = 0;
        } else if (!voice.flushed) {
            SDL_AudioStreamFlush(voice.converter);
            voice.flushed = true;
        } else {
            break;
        }
    }
    int got = SDL_AudioStreamGet(voice.converter, mScratch.data(), wanted);
    return got > 0 ? unsigned(got) / unsigned(kChannels * sizeof(float)) : 0;
}
