#pragma once
// Running instruction streams on particle records, and checking a stream
// before it joins the init or anim stream.

#include "core/base/str.h"
#include "core/render/particles/particle_function.h"

#include <vector>

// Runs one stream on one record after another. The member layout is built
// once for the batch and the value stack lives in the runner, so running
// allocates nothing; make the runner on the stack around a batch. The
// stream and the member sizes must outlive it.
class TParticleStreamRunner {
public:
    // Members past the 256th cannot be named by an ordinal and are left out
    // of the layout.
    static constexpr int kMaxMembers = 256;

    TParticleStreamRunner(TLuaParticleSystem* system, const TParticleStream& stream,
                          const std::vector<uint8_t>& memberSizes, int recordSize, uint32_t elapsed);
    TParticleStreamRunner(const TParticleStreamRunner&) = delete;
    TParticleStreamRunner& operator=(const TParticleStreamRunner&) = delete;

    // Runs the stream on the record; false when it expired the particle. A
    // node that refuses ends the stream for this particle only.
    bool Run(float* record);

private:
    const TParticleStream& mStream;
    uint16_t mOffsets[kMaxMembers];
    TParticleState mParticle;
    TParticleMachineState mMachine;
    TParticleValueStack mStack;
};

// Whether the instructions can follow a stream that leaves depth values on
// the value stack: each finds its arguments, has a node, and the stack stays
// within its slots. On success depth becomes the depth after them; on
// failure why says what is wrong.
bool ParticleStreamFits(const TParticleStream& instructions, int* depth, str* why);
