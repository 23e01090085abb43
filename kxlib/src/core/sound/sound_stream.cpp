/*
 * Runs one mixer voice from creation to end report. Create registers the stream, Init takes the
 * voice, and Play queues the whole buffer or, while the manager is inactive, leaves a pending
 * start. SystemPause goes through Pause, where mBufferQueued and mStartPending decide what a
 * resume queues. The destructor still uses the raw manager pointer, so the manager must outlive
 * the stream.
 */
#include "core/sound/sound_stream.h"

#include "core/sound/sound_data.h"
#include "core/sound/sound_instance.h"
#include "core/sound/sound_manager.h"
#include "core/sound/spooler.h"
#include "sdl/audio_mixer.h"

#include <algorithm>

std::shared_ptr<TSoundStream> TSoundStream::Create(TSoundManager* manager, TStreamSpooler* spooler, bool loop,
                                                   int type, std::shared_ptr<TStreamNotify> notify)
{
    if (!manager) {
        if (spooler)
            spooler->Destroy();
        return nullptr;
    }
    std::shared_ptr<TSoundStream> stream(new TSoundStream(manager, spooler, loop, type, std::move(notify)));
    manager->RegisterStream(stream);
    return stream;
}

TSoundStream::TSoundStream(TSoundManager* manager, TStreamSpooler* spooler, bool loop, int type,
                           std::shared_ptr<TStreamNotify> notify)
    : mManager(manager), mSpooler(spooler), mNotify(notify), mType(type), mLoop(loop)
{
}

TSoundStream::~TSoundStream()
{
    if (mSpooler)
        mSpooler->Destroy();
    if (mVoice && mManager->GetMixer())
        mManager->GetMixer()->RemoveVoice(mVoice);
    // The instance lets go of this stream before its receiver hears of the
    // end, so a completion action that kills or asks the instance finds it
    // ended rather than reaching a stream half destroyed.
    std::shared_ptr<TSoundInstance> instance = mInstance.lock();
    // An instance that has moved on to a chained stream keeps that one.
    if (instance && instance->GetStream() == this)
        instance->SetStream(nullptr);
    if (std::shared_ptr<TStreamNotify> notify = mNotify.lock())
        notify->StreamFinished(this);
}

bool TSoundStream::Init(int sampleRate, int channels, int bitsPerSample, float)
{
    TAudioMixer* mixer = mManager->GetMixer();
    if (!mManager->IsInitialised() || !mixer)
        return false;
    // A repeated Init keeps the first voice. One taken here stays even if a check below fails,
    // until the destructor removes it.
    if (!mVoice)
        mVoice = mixer->NewVoice();
    if (!mSpooler || !mSpooler->GetPcm())
        return false;
    return bitsPerSample == 16 && (channels == 1 || channels == 2) && sampleRate > 0;
}

void TSoundStream::Play(bool isShort)
{
    mShort = isShort;
    // While inactive nothing is queued, so a finished flag left standing would make each
    // notification pass handle this stream as ended again.
    if (mVoice)
        mManager->GetMixer()->ClearFinished(mVoice);
    if (!mManager->IsActive()) {
        // Both flags are needed: activation's SystemPause(false) tests mSystemPaused, then
        // Pause(false) returns early unless mPaused is set.
        mPaused = true;
        mSystemPaused = true;
        mStartPending = true;
    } else {
        QueueBuffer();
    }
    MoveChainedInstance();
}

// Play's start: the manager's volume for the type, then the whole buffer.
void TSoundStream::QueueBuffer()
{
    SetVolume(mManager->GetVolume(mType));
    std::shared_ptr<const TAudioPcm> pcm = mSpooler ? mSpooler->GetPcm() : nullptr;
    if (!pcm || !mVoice)
        return;
    mBufferQueued = true;
    mStartPending = false;
    mManager->GetMixer()->Queue(mVoice, pcm, mLoop);
}

// A chained stream's start: the instance moves over to it and now belongs to
// the chained sound.
void TSoundStream::MoveChainedInstance()
{
    std::shared_ptr<TSoundInstance> instance = mInstance.lock();
    // A looping stream played again already has its instance, whose pending next must stay for
    // later.
    if (!instance || instance->GetStream() == this)
        return;
    auto next = instance->GetPendingNext();
    if (!next)
        return;
    TSoundStream* before = instance->GetStream();
    instance->SetStream(this);
    // With the old stream still there, the pending sound is used up here, so the old sound's
    // StreamFinished finds no next and drops the instance from its playing set.
    if (before) {
        instance->SetSound(next);
        instance->SetPendingNext(nullptr);
    }
}

void TSoundStream::Pause(bool pause)
{
    if (pause == mPaused)
        return;
    mPaused = pause;
    if (pause) {
        mSystemPaused = false;
        if (mBufferQueued)
            mManager->GetMixer()->Stop(mVoice);
    } else if (mBufferQueued) {
        std::shared_ptr<const TAudioPcm> pcm = mSpooler ? mSpooler->GetPcm() : nullptr;
        mManager->GetMixer()->Queue(mVoice, pcm, mLoop);
    } else if (mStartPending) {
        QueueBuffer();
    }
}

void TSoundStream::SystemPause(bool pause)
{
    if (pause) {
        if (!mPaused) {
            Pause(true);
            // Set after Pause(true), which clears this flag to mark a user's pause.
            mSystemPaused = true;
        }
    } else if (mSystemPaused) {
        Pause(false);
        mSystemPaused = false;
    }
}

void TSoundStream::Kill(bool delayed)
{
    if (mBufferQueued)
        mManager->GetMixer()->Stop(mVoice);
    // Keeps the stream alive while the manager erases its list entry; the members stay valid until
    // this reference goes.
    std::shared_ptr<TSoundStream> self = weak_from_this().lock();
    if (!self)
        return;
    if (delayed)
        mManager->StopStreamDelayed(self);
    else
        mManager->StopStream(self);
}

int TSoundStream::VolumeLevel(float volume)
{
    float v = std::min(1.0f, std::max(0.0f, volume));
    float squared = v * v;
    // Truncates: 0.5 gives 0.0625 × 256 = 16, and 0.9 gives 167.96, so 167.
    return int(squared * squared * 256.0f);
}

void TSoundStream::SetVolume(float volume)
{
    mVolume = std::min(1.0f, std::max(0.0f, volume));
    if (mVoice)
        mManager->GetMixer()->SetGain(mVoice, float(VolumeLevel(mVolume)) / 256.0f);
}

bool TSoundStream::SetNextSoundInfo(TSoundStream* next)
{
    mNext = next ? next->weak_from_this() : std::weak_ptr<TSoundStream>();
    return true;
}

bool TSoundStream::IsFinished() const
{
    // Without a voice a stream never counts as finished, so the notification pass skips it.
    return mVoice && mManager->GetMixer()->IsFinished(mVoice);
}
