#pragma once
// TSoundManager: the engine's one sound manager, owned by the platform. It
// holds every live sound stream, keeps the master volume and one volume per
// stream type, applies master × type volume to the streams whenever a volume
// changes, pauses and resumes streams for the user and when the application
// loses or regains activation, and, polled from the main thread, turns the
// finished flags the mixer sets into loops, chained starts and completion
// notifications.
//
// Init starts the mixer and its output: the system's audio device, or the
// null sink pulling in real time when there is none. A manager without
// output is for tests, which pull the mixer themselves.
//
// The newest manager is the instance (the sounds play through it) until it
// is destroyed.

#include <map>
#include <memory>
#include <vector>

class TAudioDevice;
class TAudioMixer;
class TSoundStream;

// The manager's record: what keeps the streams alive and the volumes.
struct TSoundManagerData {
    std::vector<std::shared_ptr<TSoundStream>> streams;   // in registration order
    float masterVolume = 1.0f;
    std::map<int, float> typeVolumes;
};

class TSoundManager {
public:
    enum EOutput {
        kOutputDevice,     // the system's device, else the null sink
        kOutputNullSink,   // the null sink even when there is a device
        kOutputNone,       // nothing pulls the mixer but its caller
    };

    TSoundManager();
    virtual ~TSoundManager();
    TSoundManager(const TSoundManager&) = delete;
    TSoundManager& operator=(const TSoundManager&) = delete;

    static TSoundManager* GetInstance();

    // The first call starts the mixer and its output; always true, with or
    // without a device.
    bool Init(EOutput output = kOutputDevice);
    void SetVolume(float master);
    void SetTypeVolume(int type, float volume);
    // Master × the type's volume, or the master volume for a type never set.
    float GetVolume(int type) const;
    // Pauses or resumes every stream (type -1) or the streams of one type.
    // A resume applies every volume again, whatever matched.
    void PauseAllSounds(bool pause, int type);
    // Deactivation pauses the streams the user has not paused; activation
    // resumes what it paused.
    void AppActivate(bool active);
    // The main thread's poll, before each event is handed out.
    void HandleNotifications();

    // Streams register from Create and leave through StopStream.
    void RegisterStream(const std::shared_ptr<TSoundStream>& stream);
    void StopStream(std::shared_ptr<TSoundStream> stream);
    // Does nothing: a delayed kill keeps the list entry.
    void StopStreamDelayed(std::shared_ptr<TSoundStream>) {}
    void SetStreamVolume(const std::shared_ptr<TSoundStream>& stream);
    void UpdateAllVolumes();

    bool IsInitialised() const { return mStarted; }
    bool IsShuttingDown() const { return mShuttingDown; }
    bool IsActive() const { return mActive; }
    // Null before Init.
    TAudioMixer* GetMixer() const { return mMixer.get(); }
    bool HasSystemDevice() const;
    size_t GetStreamCount() const { return mData->streams.size(); }

private:
    void InternalHandleNotifications(bool unused);
    void FinishStream(const std::shared_ptr<TSoundStream>& stream);
    bool IsRegistered(const TSoundStream* stream) const;

    std::unique_ptr<TSoundManagerData> mData;
    bool mStarted = false;
    bool mShuttingDown = false;
    bool mActive = true;
    std::unique_ptr<TAudioMixer> mMixer;
    std::unique_ptr<TAudioDevice> mDevice;
};
