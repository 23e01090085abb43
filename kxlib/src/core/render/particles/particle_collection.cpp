/*
 * Keeps a pool's records in one block and tracks them through two lists of pointers, whose nodes
 * change lists as particles come and go.
 */
#include "core/render/particles/particle_collection.h"

#include <cstddef>
#include <iterator>

TParticleCollection::~TParticleCollection()
{
    Reset();
}

void TParticleCollection::InitNumParticles(int n, int floatsPerRecord, float* block)
{
    // mExternal still describes the old block here, so that block has to go before the flag is
    // overwritten below.
    if (mRecords) {
        if (!mExternal)
            delete[] mRecords;
        mRecords = nullptr;
        mLive.clear();
        mFree.clear();
    }
    mStride = unsigned(4 * floatsPerRecord);
    mExternal = block != nullptr;
    mCapacity = n < 0 ? 0 : n;
    mRecords = block ? block : new float[size_t(mCapacity) * size_t(floatsPerRecord)]();
    mLiveCount = 0;
    // Inserted at the front, so the last record is handed out first.
    for (int i = 0; i < mCapacity; i++)
        mFree.push_front(mRecords + size_t(i) * size_t(floatsPerRecord));
}

void TParticleCollection::Reset()
{
    if (!mExternal)
        delete[] mRecords;
    mRecords = nullptr;
    mLiveCount = 0;
    mCapacity = 0;
    mStride = 0;
    mExternal = false;
    mLive.clear();
    mFree.clear();
}

float* TParticleCollection::TakeFree()
{
    if (mFree.empty())
        return nullptr;
    // Nothing here clears the record: it still holds the floats of the last particle that used it.
    mLive.splice(mLive.begin(), mFree, mFree.begin());
    mLiveCount++;
    return mLive.front();
}

TParticleCollection::TRecordList::const_iterator TParticleCollection::Expire(TRecordList::const_iterator live)
{
    // Taken before the splice: afterwards the node belongs to mFree, and stepping from it would
    // walk the free list.
    auto next = std::next(live);
    mFree.splice(mFree.begin(), mLive, live);
    mLiveCount--;
    return next;
}
