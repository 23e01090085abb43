#include "sdl/null_audio_sink.h"

#include "sdl/audio_mixer.h"

#include <algorithm>
#include <vector>

namespace {

// How often the sink wakes; it then mixes whatever time has passed, so the
// period only sets how late an end is seen, never how fast sound plays.
const std::chrono::milliseconds kPeriod(5);
// At most this many frames in one pull, so a sink that woke late (a paused
// process, a loaded machine) catches up in bounded steps.
const unsigned kMaxPull = 4096;

} // namespace

TNullAudioSink::TNullAudioSink(TAudioMixer* mixer) : mMixer(mixer)
{
    mThread = std::thread(&TNullAudioSink::Run, this);
}

TNullAudioSink::~TNullAudioSink()
{
    {
        std::lock_guard<std::mutex> hold(mLock);
        mStop = true;
    }
    mWake.notify_all();
    mThread.join();
}

void TNullAudioSink::Run()
{
    using Clock = std::chrono::steady_clock;
    std::vector<int16_t> discard(size_t(kMaxPull) * TAudioMixer::kChannels);
    const Clock::time_point start = Clock::now();
    const double rate = mMixer->GetRate();
    unsigned long long mixed = 0;
    std::unique_lock<std::mutex> hold(mLock);
    while (!mStop) {
        hold.unlock();
        std::chrono::duration<double> elapsed = Clock::now() - start;
        auto due = static_cast<unsigned long long>(elapsed.count() * rate);
        while (mixed < due) {
            unsigned frames = unsigned(std::min<unsigned long long>(due - mixed, kMaxPull));
            mMixer->Mix(discard.data(), frames);
            mixed += frames;
        }
        hold.lock();
        mWake.wait_for(hold, kPeriod, [this] { return mStop; });
    }
}
