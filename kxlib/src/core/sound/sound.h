#pragma once
// TSound: a sound asset, one Ogg Vorbis file decoded whole into 16-bit PCM
// the first time it is asked for and shared through the asset cache under
// its name and group ("%s;1;%d"). The group is the volume type of every
// stream made from the sound. Playing makes one stream on the mixer and one
// instance handle; any number of instances of a sound play at once.
//
// A sound lives while somebody outside the cache holds it. When it goes, its
// instances are detached from their receivers and stopped: no completion
// runs for a sound that is destroyed.

#include "core/asset/asset.h"
#include "core/base/str.h"

#include <memory>

class TSoundCallBack;
class TSoundData;
class TSoundInstance;

class TSound : public TAsset {
public:
    ~TSound() override;

    static TClassId ClassId();
    const char* GetTypeName() const override;
    bool IsKindOf(TClassId classId) const override;

    // The cached or newly loaded sound, or empty. A name may end in a query
    // ("sounds/a.ogg?group=3"): a "group=" in it replaces the group argument,
    // and the name is cut at the "?" in any case. Names without ".ogg" (in
    // any case) fail silently. The flag is not read.
    static std::shared_ptr<TSound> Get(str name, bool flag, int group);
    static std::shared_ptr<TSound> InternalGet(str key);
    static std::shared_ptr<TSound> InternalNew(str key);
    // The cache key of a file and group.
    static str CacheKey(const str& name, int group);

    // Starts one instance on the sound manager; empty on failure.
    std::shared_ptr<TSoundInstance> Play(bool loop);
    // Stops one instance of this sound at once; false only for an empty one.
    bool KillInstance(std::shared_ptr<TSoundInstance> instance);
    // Stops every playing instance; true when there was one.
    bool Kill();
    // Attaches a completion receiver to an instance of this sound, detaches
    // it (null receiver), or chains a next sound to start the moment the
    // instance's stream ends. An instance that has ended takes nothing.
    void SetCompleteAction(std::shared_ptr<TSoundInstance> instance, TSoundCallBack* receiver,
                           std::shared_ptr<TSound> next);

    float GetSoundLength() const;
    str GetName() const;
    const std::shared_ptr<TSoundData>& GetData() const { return mData; }

private:
    TSound();
    std::shared_ptr<TSound> Self();
    bool ChainNext(const std::shared_ptr<TSoundInstance>& instance, const std::shared_ptr<TSound>& next);

    std::shared_ptr<TSoundData> mData;
};
