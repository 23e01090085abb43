#pragma once
// TAudioMixer: the software mixer behind the engine's sound streams. It keeps
// one voice per stream and sums the playing voices into 16-bit stereo at the
// output rate when pulled through Mix. The audio device's callback pulls it,
// the null sink pulls it in real time when there is no device, and tests pull
// it directly, so the mixer itself knows no device and no thread.
//
// Rate and channel conversion is SDL's (an audio stream per voice, which
// resamples and copies mono to both sides); the mixer only applies the gain,
// sums and clips.
//
// Threads: Mix runs on the device's thread, everything else on the main
// thread. Both take the mixer's lock, which is the audio lock: no voice
// changes while a buffer is being mixed. The one thing the main thread reads
// without the lock is a voice's finished flag (an atomic, stored with release
// order by Mix and read with acquire order by IsFinished).

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// A decoded sound as the mixer plays it: 16-bit signed little-endian samples
// with the channels interleaved. Sounds share theirs with the voices playing
// them, so a voice can never read freed memory.
struct TAudioPcm {
    std::vector<uint8_t> bytes;   // the samples, plus spare zero bytes
    unsigned filled = 0;          // bytes decoded, at most bytes.size()
    int rate = 0;                 // frames per second
    int channels = 0;             // 1 or 2

    unsigned Frames() const { return channels > 0 ? filled / 2u / unsigned(channels) : 0; }
};

class TAudioVoice;

class TAudioMixer {
public:
    static const int kChannels = 2;
    static const int kDefaultRate = 44100;

    explicit TAudioMixer(int rate = kDefaultRate);
    ~TAudioMixer();
    TAudioMixer(const TAudioMixer&) = delete;
    TAudioMixer& operator=(const TAudioMixer&) = delete;

    int GetRate() const { return mRate; }

    // A new, silent voice. The caller keeps the handle and gives it back to
    // RemoveVoice; the mixer keeps its own reference until then.
    std::shared_ptr<TAudioVoice> NewVoice();
    // Silences the voice at once and forgets it. Its buffer is let go here,
    // on the caller's thread, never inside Mix.
    void RemoveVoice(const std::shared_ptr<TAudioVoice>& voice);

    // Plays the whole buffer from its first frame (again, if it was playing)
    // and clears the finished flag. A looping voice starts over at its end
    // without a gap and never finishes; any other voice stops at its end and
    // sets its finished flag; an empty buffer ends at the next pull, looping
    // or not. False for a buffer the mixer cannot play (not 1 or 2 channels
    // at a positive rate), which stops the voice.
    bool Queue(const std::shared_ptr<TAudioVoice>& voice, std::shared_ptr<const TAudioPcm> pcm,
               bool loop);
    // Silences the voice at once and drops its buffer; the finished flag is
    // cleared, so a stopped voice reports no end.
    void Stop(const std::shared_ptr<TAudioVoice>& voice);
    // The same gain on both sides, 0 (silent) to 1 (unchanged).
    void SetGain(const std::shared_ptr<TAudioVoice>& voice, float gain);
    bool IsFinished(const std::shared_ptr<TAudioVoice>& voice) const;
    void ClearFinished(const std::shared_ptr<TAudioVoice>& voice);
    // Whether the voice has a buffer it is still playing.
    bool IsPlaying(const std::shared_ptr<TAudioVoice>& voice);

    // The pull function: writes frames stereo frames (2 × frames samples) of
    // the sum of the playing voices, clipped to 16 bits.
    void Mix(int16_t* out, unsigned frames);

private:
    std::shared_ptr<const TAudioPcm> Silence(TAudioVoice& voice);
    void MixBlock(int16_t* out, unsigned frames);
    unsigned Render(TAudioVoice& voice, unsigned frames);

    const int mRate;
    mutable std::mutex mLock;
    std::vector<std::shared_ptr<TAudioVoice>> mVoices;
    std::vector<float> mSum;       // one block of the sum, before clipping
    std::vector<float> mScratch;   // one block of one voice
};
