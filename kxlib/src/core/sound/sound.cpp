#include "core/sound/sound.h"

#include "core/asset/asset_manager.h"
#include "core/base/debug.h"
#include "core/sound/ogg_decoder.h"
#include "core/sound/sound_callback.h"
#include "core/sound/sound_data.h"
#include "core/sound/sound_instance.h"
#include "core/sound/sound_manager.h"
#include "core/sound/sound_stream.h"
#include "core/sound/spooler.h"
#include "sdl/audio_mixer.h"

#include <vector>

namespace {

// Streams of every sound are 16-bit.
const int kBitsPerSample = 16;
// Sounds shorter than this that do not loop are started as short sounds.
const double kShortSoundSeconds = 1.0;

void DetachReceiver(const std::shared_ptr<TSoundInstance>& instance)
{
    if (TSoundCallBack* receiver = instance->GetReceiver())
        receiver->RemoveInstance(instance);
    instance->SetReceiver(nullptr);
    instance->SetPendingNext(nullptr);
}

// A stream for the data, registered with the manager and given a voice;
// null when the stream cannot play (the data is gone or the manager has not
// started), in which case the attempt leaves nothing behind.
std::shared_ptr<TSoundStream> NewStream(const std::shared_ptr<TSoundData>& data, bool loop)
{
    auto stream = TSoundStream::Create(TSoundManager::GetInstance(), new TMemSpooler(data), loop,
                                       data->mGroup, data);
    if (stream && !stream->Init(data->GetSampleRate(), data->GetChannels(), kBitsPerSample, 2.0f)) {
        stream->Kill(false);
        return nullptr;
    }
    return stream;
}

} // namespace

TSound::TSound() : mData(std::make_shared<TSoundData>()) {}

TSound::~TSound()
{
    std::vector<std::shared_ptr<TSoundInstance>> playing(mData->mPlaying.begin(), mData->mPlaying.end());
    for (const auto& instance : playing)
        DetachReceiver(instance);
    mData->mOwner = nullptr;
    Kill();
    mData.reset();
}

TClassId TSound::ClassId()
{
    return KxClassIdOf(&TSound::ClassId);
}

const char* TSound::GetTypeName() const
{
    return "TSound";
}

bool TSound::IsKindOf(TClassId classId) const
{
    return classId == ClassId() || TAsset::IsKindOf(classId);
}

str TSound::CacheKey(const str& name, int group)
{
    return str::getFormatted("%s;%d;%d", name.c_str(), 1, group);
}

std::shared_ptr<TSound> TSound::InternalGet(str key)
{
    TAssetManager* assets = TAssetManager::GetInstance();
    return assets ? assets->GetAssetAs<TSound>(key) : nullptr;
}

std::shared_ptr<TSound> TSound::InternalNew(str key)
{
    std::shared_ptr<TSound> sound(new TSound());
    sound->mData->mOwner = sound.get();
    if (TAssetManager* assets = TAssetManager::GetInstance())
        assets->AddAsset(key, sound);
    return sound;
}

std::shared_ptr<TSound> TSound::Get(str name, bool, int group)
{
    if (name.length() == 0)
        return nullptr;
    unsigned query = name.find('?');
    if (query != str::npos) {
        static const char kGroup[] = "group=";
        unsigned at = name.find(str(kGroup), 0, query);
        if (at != str::npos)
            group = name.substr(at + sizeof kGroup - 1).to_int();
        name = name.substr(0, int(query));
    }
    str key = CacheKey(name, group);
    if (std::shared_ptr<TSound> cached = InternalGet(key))
        return cached;

    // A failure below drops the new sound at once: its cache entry expires
    // and the next request tries the file again.
    std::shared_ptr<TSound> sound = InternalNew(key);
    TSoundData& data = *sound->mData;
    data.mName = name;
    data.mGroup = group;
    if (name.find(str(".ogg"), kStrNoCase) == str::npos)
        return nullptr;
    TOggSound decoded;
    if (!KxLoadOgg(name, &decoded))
        return nullptr;
    data.mPcm = decoded.pcm;
    data.mLength = decoded.length;
    data.mBufferSize = decoded.bufferSize;
    return sound;
}

std::shared_ptr<TSound> TSound::Self()
{
    return std::static_pointer_cast<TSound>(shared_from_this());
}

std::shared_ptr<TSoundInstance> TSound::Play(bool loop)
{
    if (!mData->HasSamples()) {
        WriteDbg("Play of uninitialized sound");
        return nullptr;
    }
    if (!TSoundManager::GetInstance()) {
        WriteDbg("TSound error: No Sound Manager");
        return nullptr;
    }
    std::shared_ptr<TSoundStream> stream = NewStream(mData, loop);
    if (!stream)
        return nullptr;
    auto instance = std::make_shared<TSoundInstance>(stream.get());
    instance->SetSound(Self());
    mData->mPlaying.insert(instance);
    stream->Play(!loop && mData->mLength < kShortSoundSeconds);
    stream->SetInstance(instance);
    return instance;
}

bool TSound::KillInstance(std::shared_ptr<TSoundInstance> instance)
{
    if (!instance)
        return false;
    mData->mPlaying.erase(instance);
    TSoundStream* stream = instance->GetStream();
    if (stream && stream->GetNotify().lock() == mData)
        stream->Kill(false);
    return true;
}

bool TSound::Kill()
{
    // Each kill reports an end, and a completion action may kill or start
    // other instances of this sound: the walk goes over a copy and skips
    // what has left the set meanwhile.
    std::vector<std::shared_ptr<TSoundInstance>> playing(mData->mPlaying.begin(), mData->mPlaying.end());
    bool killed = false;
    for (const auto& instance : playing) {
        if (mData->mPlaying.count(instance) && KillInstance(instance))
            killed = true;
    }
    return killed;
}

void TSound::SetCompleteAction(std::shared_ptr<TSoundInstance> instance, TSoundCallBack* receiver,
                               std::shared_ptr<TSound> next)
{
    if (!instance)
        return;
    if (!next && !receiver) {
        DetachReceiver(instance);
        return;
    }
    // An instance that has ended takes neither a receiver nor a next sound.
    if (!instance->GetStream())
        return;
    if (next && !ChainNext(instance, next))
        next.reset();
    TSoundCallBack* previous = instance->GetReceiver();
    if (previous && previous != receiver)
        previous->RemoveInstance(instance);
    if (receiver)
        receiver->AddInstance(instance);
    if (!next)
        instance->SetSound(Self());
    instance->SetReceiver(receiver);
    instance->SetPendingNext(next);
}

// Makes the stream the next sound starts on when the instance's stream ends.
bool TSound::ChainNext(const std::shared_ptr<TSoundInstance>& instance, const std::shared_ptr<TSound>& next)
{
    if (!next->mData->HasSamples())
        return false;
    std::shared_ptr<TSoundStream> chained = NewStream(next->mData, false);
    if (!chained)
        return false;
    instance->GetStream()->SetNextSoundInfo(chained.get());
    chained->SetInstance(instance);
    return true;
}

float TSound::GetSoundLength() const
{
    return mData ? float(mData->mLength) : 0.0f;
}

str TSound::GetName() const
{
    return mData ? mData->mName : str();
}
