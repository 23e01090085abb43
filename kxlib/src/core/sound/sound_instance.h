#pragma once
// TSoundInstance: the handle of one playing sound, made by TSound::Play. It
// sets the volume, stops the sound and attaches a completion receiver. The
// sound's playing set holds it while it plays, so dropping the handle never
// stops a sound; after the end its stream is null and every call on it does
// nothing.

#include <memory>

class TSound;
class TSoundCallBack;
class TSoundStream;

class TSoundInstance : public std::enable_shared_from_this<TSoundInstance> {
public:
    explicit TSoundInstance(TSoundStream* stream) : mStream(stream) {}
    virtual ~TSoundInstance() = default;
    TSoundInstance(const TSoundInstance&) = delete;
    TSoundInstance& operator=(const TSoundInstance&) = delete;

    // The stream's volume as given, without the manager's master and type
    // volumes.
    void SetVolume(float volume);
    void SetPosition(float seconds);
    // Stops at once; the receiver hears of it before Kill returns.
    void Kill();
    // See TSound::SetCompleteAction.
    void SetCompleteAction(TSoundCallBack* receiver, std::shared_ptr<TSound> next);

    TSoundStream* GetStream() const { return mStream; }
    void SetStream(TSoundStream* stream) { mStream = stream; }
    std::shared_ptr<TSound> GetSound() const { return mSound.lock(); }
    void SetSound(const std::shared_ptr<TSound>& sound) { mSound = sound; }
    std::shared_ptr<TSound> GetPendingNext() const { return mPendingNext.lock(); }
    void SetPendingNext(const std::shared_ptr<TSound>& next) { mPendingNext = next; }
    TSoundCallBack* GetReceiver() const { return mReceiver; }
    void SetReceiver(TSoundCallBack* receiver) { mReceiver = receiver; }

private:
    TSoundStream* mStream;              // not owned; cleared by the stream's destructor
    std::weak_ptr<TSound> mSound;
    std::weak_ptr<TSound> mPendingNext; // the chained sound until its start
    TSoundCallBack* mReceiver = nullptr;
};
