#include "core/sound/sound_data.h"

#include "core/sound/sound.h"
#include "core/sound/sound_callback.h"
#include "core/sound/sound_instance.h"
#include "core/sound/sound_manager.h"
#include "core/sound/sound_stream.h"
#include "sdl/audio_mixer.h"

bool TSoundData::HasSamples() const
{
    return mPcm != nullptr;
}

int TSoundData::GetSampleRate() const
{
    return mPcm ? mPcm->rate : 0;
}

int TSoundData::GetChannels() const
{
    return mPcm ? mPcm->channels : 0;
}

int TSoundData::GetFilled() const
{
    return mPcm ? int(mPcm->filled) : 0;
}

void TSoundData::StreamFinished(TSoundStream* stream)
{
    // The sound stays while its completion actions run, even if one of them
    // lets go of the last handle to it.
    std::shared_ptr<TAsset> owner = mOwner ? mOwner->weak_from_this().lock() : nullptr;
    std::shared_ptr<TSoundInstance> instance = stream->GetInstance();
    if (!instance)
        return;
    std::shared_ptr<TSound> next = instance->GetPendingNext();
    instance->SetPendingNext(nullptr);
    if (TSoundCallBack* receiver = instance->GetReceiver()) {
        // An instance that has already moved on to its chained stream keeps
        // its receiver, which hears of that stream's end too.
        TSoundStream* current = instance->GetStream();
        if (!current || current == stream)
            receiver->RemoveInstance(instance);
        TSoundManager* manager = TSoundManager::GetInstance();
        if (!manager || !manager->IsShuttingDown())
            receiver->OnComplete(instance, next);
    }
    if (!next)
        mPlaying.erase(instance);
}
