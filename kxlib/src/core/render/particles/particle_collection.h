#pragma once
// TParticleCollection: the pool of particle records of one particle system.
// A record is nothing but floats (the members the library and the effect
// script allocated); the pool is one block of equal records with a list of
// live records, newest first, and a list of free ones, next to use first.
//
// The particle system moves records between the two lists itself
// (TakeFree/Expire), so creating and expiring a particle never copies a
// record and never allocates: list nodes are spliced, not made.

#include <list>

class TParticleCollection {
public:
    using TRecordList = std::list<float*>;

    TParticleCollection() = default;
    virtual ~TParticleCollection();
    TParticleCollection(const TParticleCollection&) = delete;
    TParticleCollection& operator=(const TParticleCollection&) = delete;

    // Lays out n records of the given size over the block (owned by the
    // caller) or over a block of its own when none is given. Every record is
    // free afterwards, handed out from the last to the first.
    void InitNumParticles(int n, int floatsPerRecord, float* block);
    // Drops the block and both lists.
    void Reset();

    int GetCount() const { return mLiveCount; }
    int GetCapacity() const { return mCapacity; }
    int GetFloatsPerRecord() const { return int(mStride / sizeof(float)); }
    const TRecordList& GetLive() const { return mLive; }
    const TRecordList& GetFree() const { return mFree; }

    // Moves the first free record to the front of the live list and returns
    // it; null when the pool is exhausted.
    float* TakeFree();
    // Moves a live record to the front of the free list; returns the
    // position after it in the live list.
    TRecordList::const_iterator Expire(TRecordList::const_iterator live);

private:
    float* mRecords = nullptr;
    int mCapacity = 0;
    unsigned mStride = 0;      // bytes per record
    bool mExternal = false;    // the block belongs to the caller
    TRecordList mLive;
    TRecordList mFree;
    int mLiveCount = 0;
};
