#pragma once
// TSoundCallBack: the receiver of sound completions. A class derived from it
// attaches itself to playing instances (TSoundInstance::SetCompleteAction)
// and hears, on the main thread, of each end of their streams: played out or
// killed, once per stream end. Its destructor detaches it from every
// instance still pointing at it, so no end reaches a destroyed receiver.

#include <memory>
#include <set>

class TSound;
class TSoundInstance;

class TSoundCallBack {
public:
    TSoundCallBack() = default;
    virtual ~TSoundCallBack();
    TSoundCallBack(const TSoundCallBack&) = delete;
    TSoundCallBack& operator=(const TSoundCallBack&) = delete;

    // The instance's stream has ended; next is the chained sound that ended
    // the stream's turn, if any. The receiver may start or kill sounds here.
    virtual void OnComplete(std::shared_ptr<TSoundInstance> instance, std::shared_ptr<TSound> next) = 0;

    // Bookkeeping of the instances the receiver is attached to.
    void AddInstance(const std::shared_ptr<TSoundInstance>& instance);
    void RemoveInstance(const std::shared_ptr<TSoundInstance>& instance);

private:
    std::set<std::weak_ptr<TSoundInstance>, std::owner_less<std::weak_ptr<TSoundInstance>>> mInstances;
};
