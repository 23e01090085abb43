#pragma once
// TNullAudioSink: the silent stand-in for an audio device. A thread of its
// own pulls the mixer at the output rate in real time and throws the samples
// away, so voices end when they would have ended on a speaker and the game,
// which waits on sound completions (voice-overs, slide shows), runs on the
// same with no sound card at all (CI, a machine without an audio server).

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class TAudioMixer;

class TNullAudioSink {
public:
    explicit TNullAudioSink(TAudioMixer* mixer);
    ~TNullAudioSink();   // stops and joins the thread
    TNullAudioSink(const TNullAudioSink&) = delete;
    TNullAudioSink& operator=(const TNullAudioSink&) = delete;

private:
    void Run();

    TAudioMixer* mMixer;
    std::mutex mLock;
    std::condition_variable mWake;
    bool mStop = false;
    std::thread mThread;
};
