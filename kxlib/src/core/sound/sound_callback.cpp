#include "core/sound/sound_callback.h"

#include "core/sound/sound_instance.h"

TSoundCallBack::~TSoundCallBack()
{
    // Only instances still pointing here are detached: one attached to
    // another receiver since then belongs to that one.
    auto instances = std::move(mInstances);
    for (const auto& entry : instances) {
        std::shared_ptr<TSoundInstance> instance = entry.lock();
        if (instance && instance->GetReceiver() == this) {
            instance->SetReceiver(nullptr);
            instance->SetPendingNext(nullptr);
        }
    }
}

void TSoundCallBack::AddInstance(const std::shared_ptr<TSoundInstance>& instance)
{
    mInstances.insert(instance);
}

void TSoundCallBack::RemoveInstance(const std::shared_ptr<TSoundInstance>& instance)
{
    mInstances.erase(instance);
}
