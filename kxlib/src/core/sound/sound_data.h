#pragma once
// TStreamNotify: what a sound stream tells when it ends. TSoundData: the
// decoded samples of one sound and the set of its playing instances; it is
// the notify receiver of every stream made from the sound.
//
// A sound (TSound) is the one owner of its data; the data's fields are its
// sound's record, filled by the loader and read by the streams, spoolers and
// instances of that sound.

#include "core/base/str.h"

#include <memory>
#include <set>

struct TAudioPcm;
class TSound;
class TSoundInstance;
class TSoundStream;

class TStreamNotify {
public:
    virtual ~TStreamNotify() = default;
    // Main thread only: from the manager's notification pass or from the
    // stream's destructor.
    virtual void StreamFinished(TSoundStream* stream) = 0;
};

class TSoundData : public TStreamNotify {
public:
    TSoundData() = default;
    ~TSoundData() override = default;
    TSoundData(const TSoundData&) = delete;
    TSoundData& operator=(const TSoundData&) = delete;

    // The end report of one of this sound's streams: the instance's pending
    // next sound is taken, its completion receiver hears of the end (unless
    // the manager is shutting down), and an instance with nothing to go on
    // with leaves the playing set.
    void StreamFinished(TSoundStream* stream) override;

    bool HasSamples() const;
    int GetSampleRate() const;
    int GetChannels() const;
    int GetFilled() const;

    // Strong references: an instance lives at least until it ends or is
    // killed.
    std::set<std::shared_ptr<TSoundInstance>> mPlaying;
    int mGroup = 0;                   // the volume type of the sound's streams
    std::shared_ptr<TAudioPcm> mPcm;  // the decoded samples, shared with the voices playing them
    double mLength = 0;               // seconds
    int mBufferSize = 0;              // bytes set aside for the samples
    str mName;                        // the file name, without a query
    TSound* mOwner = nullptr;         // cleared by the sound's destructor
};
