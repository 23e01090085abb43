#include "core/sound/sound_manager.h"

#include "core/sound/sound_data.h"
#include "core/sound/sound_stream.h"
#include "sdl/audio_device.h"
#include "sdl/audio_mixer.h"

#include <algorithm>

namespace {

TSoundManager* gInstance = nullptr;

// A stream's volume is written twice, a step beside the target first and
// then the target itself; the voice ends at the target either way.
const float kVolumeStep = 0.05f;

} // namespace

TSoundManager::TSoundManager() : mData(new TSoundManagerData)
{
    gInstance = this;
}

TSoundManager::~TSoundManager()
{
    mShuttingDown = true;
    mData->typeVolumes.clear();
    // The pulls stop before the voices go.
    mDevice.reset();
    // Each stream destroyed here tells its sound, which forgets the instance
    // without running a completion action. The list is emptied first, so a
    // stream going meanwhile never sees half of it.
    std::vector<std::shared_ptr<TSoundStream>> streams;
    streams.swap(mData->streams);
    for (auto& stream : streams)
        stream.reset();
    mMixer.reset();
    if (gInstance == this)
        gInstance = nullptr;
}

TSoundManager* TSoundManager::GetInstance()
{
    return gInstance;
}

bool TSoundManager::Init(EOutput output)
{
    if (!mStarted) {
        mStarted = true;
        mMixer.reset(new TAudioMixer());
        if (output != kOutputNone)
            mDevice.reset(new TAudioDevice(mMixer.get(), output == kOutputDevice));
    }
    return true;
}

bool TSoundManager::HasSystemDevice() const
{
    return mDevice && mDevice->HasSystemDevice();
}

void TSoundManager::SetVolume(float master)
{
    mData->masterVolume = master;
    UpdateAllVolumes();
}

void TSoundManager::SetTypeVolume(int type, float volume)
{
    mData->typeVolumes[type] = volume;
    UpdateAllVolumes();
}

float TSoundManager::GetVolume(int type) const
{
    auto found = mData->typeVolumes.find(type);
    if (found == mData->typeVolumes.end())
        return mData->masterVolume;
    return mData->masterVolume * found->second;
}

void TSoundManager::SetStreamVolume(const std::shared_ptr<TSoundStream>& stream)
{
    float volume = GetVolume(stream->GetType());
    stream->SetVolume(volume >= 0.5f ? volume - kVolumeStep : volume + kVolumeStep);
    stream->SetVolume(volume);
}

// The loops below go by index and read the size each turn: the calls they
// make never add or remove streams, but an index stays valid if one did.
void TSoundManager::UpdateAllVolumes()
{
    for (size_t i = 0; i < mData->streams.size(); ++i)
        SetStreamVolume(mData->streams[i]);
}

void TSoundManager::PauseAllSounds(bool pause, int type)
{
    for (size_t i = 0; i < mData->streams.size(); ++i) {
        std::shared_ptr<TSoundStream> stream = mData->streams[i];
        if (type == -1 || stream->GetType() == type)
            stream->Pause(pause);
    }
    if (!pause)
        UpdateAllVolumes();
}

void TSoundManager::AppActivate(bool active)
{
    if (active == mActive)
        return;
    mActive = active;
    for (size_t i = 0; i < mData->streams.size(); ++i) {
        std::shared_ptr<TSoundStream> stream = mData->streams[i];
        stream->SystemPause(!active);
        if (active)
            UpdateAllVolumes();
    }
}

void TSoundManager::RegisterStream(const std::shared_ptr<TSoundStream>& stream)
{
    mData->streams.push_back(stream);
}

void TSoundManager::StopStream(std::shared_ptr<TSoundStream> stream)
{
    auto& streams = mData->streams;
    auto found = std::find(streams.begin(), streams.end(), stream);
    if (found != streams.end())
        streams.erase(found);
}

bool TSoundManager::IsRegistered(const TSoundStream* stream) const
{
    for (const auto& entry : mData->streams)
        if (entry.get() == stream)
            return true;
    return false;
}

void TSoundManager::HandleNotifications()
{
    InternalHandleNotifications(false);
}

void TSoundManager::InternalHandleNotifications(bool)
{
    if (!mStarted)
        return;
    auto& streams = mData->streams;
    if (std::none_of(streams.begin(), streams.end(),
                     [](const std::shared_ptr<TSoundStream>& s) { return s->IsFinished(); }))
        return;
    // Completion actions may start or kill any stream, this one included.
    // The pass walks a snapshot, last registered first, and handles a stream
    // only while it is still listed. The snapshot holds no stream alive, so a
    // stream killed meanwhile is destroyed (and reports its end) inside its
    // kill, as always.
    std::vector<std::weak_ptr<TSoundStream>> snapshot(streams.begin(), streams.end());
    for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry) {
        std::shared_ptr<TSoundStream> stream = entry->lock();
        if (!stream || !IsRegistered(stream.get()) || !stream->IsFinished())
            continue;
        if (stream->IsLooping())
            stream->Play(true);
        else
            FinishStream(stream);
    }
}

// A stream that played out: its chained stream starts first, then its sound
// hears of the end, and the stream leaves the list (and goes, once the
// caller lets go of it).
void TSoundManager::FinishStream(const std::shared_ptr<TSoundStream>& stream)
{
    if (std::shared_ptr<TSoundStream> next = stream->GetNext())
        next->Play(true);
    if (std::shared_ptr<TStreamNotify> notify = stream->GetNotify().lock()) {
        notify->StreamFinished(stream.get());
        stream->ClearNotify();
    }
    StopStream(stream);
}
