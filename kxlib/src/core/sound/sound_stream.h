#pragma once
// TSoundStream: one sound playing on one voice of the mixer. Play hands the
// voice the sound's whole buffer; the voice's finished flag, set by the
// mixer when the buffer has been played, is turned by the sound manager's
// notification pass (main thread) into a loop, a chained start or the end of
// the stream. Pause stops the voice and resume queues the buffer again from
// its start; kill stops it and leaves the manager's list. The volume follows
// a fourth-power curve in 1/256 steps.
//
// The manager's list owns the streams (std::shared_ptr); Create makes and
// registers one. A stream's destruction reports its end to its sound's data
// unless the notification pass already did.

#include <memory>

struct TAudioPcm;
class TAudioVoice;
class TSoundInstance;
class TSoundManager;
class TStreamNotify;
class TStreamSpooler;

class TSoundStream : public std::enable_shared_from_this<TSoundStream> {
public:
    // Makes a stream and hands it to the manager, which becomes its owner.
    // Takes the spooler in every case; null without a manager.
    static std::shared_ptr<TSoundStream> Create(TSoundManager* manager, TStreamSpooler* spooler, bool loop,
                                                int type, std::shared_ptr<TStreamNotify> notify);
    virtual ~TSoundStream();
    TSoundStream(const TSoundStream&) = delete;
    TSoundStream& operator=(const TSoundStream&) = delete;

    // Takes a voice and checks the format: 1 or 2 channels of 16 bits at a
    // positive rate. False before the manager has started, for another
    // format, and when the spooler's data is gone. The float is not read.
    bool Init(int sampleRate, int channels, int bitsPerSample, float unused);
    // Plays the whole buffer from the start at the manager's volume for the
    // stream's type. While the application is inactive nothing plays: the
    // stream is marked paused by the system and starts when activation
    // returns. A chained stream's start moves its instance over.
    void Play(bool isShort);
    // A paused stream is silent at once and reports no end; resuming plays
    // the sound again from its beginning.
    void Pause(bool pause);
    // Pause on the application's behalf: pausing skips a stream the user
    // paused, resuming only resumes what the system paused.
    void SystemPause(bool pause);
    // Stops at once and leaves the manager's list; without delay the stream
    // is destroyed (and its end reported) before Kill returns. The delayed
    // kill stops the voice but keeps the list entry.
    void Kill(bool delayed);
    // Clamps to 0..1 and sets the voice's gain to trunc(v⁴ × 256) / 256.
    void SetVolume(float volume);
    // Has no effect: the whole buffer always plays.
    void SetPosition(float) {}
    bool SetNextSoundInfo(TSoundStream* next);

    // The voice level of a volume: trunc(clamp(v)⁴ × 256), 256 being full.
    static int VolumeLevel(float volume);

    bool IsFinished() const;
    bool IsLooping() const { return mLoop; }
    bool IsPaused() const { return mPaused; }
    bool IsSystemPaused() const { return mSystemPaused; }
    int GetType() const { return mType; }
    float GetVolume() const { return mVolume; }
    std::shared_ptr<TSoundStream> GetNext() const { return mNext.lock(); }
    std::weak_ptr<TStreamNotify> GetNotify() const { return mNotify; }
    // The notification pass reported the end: the destructor must not again.
    void ClearNotify() { mNotify.reset(); }
    std::shared_ptr<TSoundInstance> GetInstance() const { return mInstance.lock(); }
    void SetInstance(const std::shared_ptr<TSoundInstance>& instance) { mInstance = instance; }

private:
    TSoundStream(TSoundManager* manager, TStreamSpooler* spooler, bool loop, int type,
                 std::shared_ptr<TStreamNotify> notify);
    void QueueBuffer();
    void MoveChainedInstance();

    TSoundManager* mManager;
    TStreamSpooler* mSpooler;            // owned; ended with Destroy
    std::weak_ptr<TStreamNotify> mNotify;
    std::weak_ptr<TSoundInstance> mInstance;
    std::shared_ptr<TAudioVoice> mVoice; // null until Init
    std::weak_ptr<TSoundStream> mNext;   // the chained stream started at this one's end
    float mVolume = 1.0f;
    int mType;
    bool mLoop;
    bool mShort = false;                 // stored; the mixer plays every sound alike
    bool mPaused = false;
    bool mSystemPaused = false;
    bool mBufferQueued = false;          // the voice has been handed the buffer
    bool mStartPending = false;          // Play came while the application was inactive
};
