/*
 * Executes a compiled stream on particle records, and checks beforehand that a stream's values
 * balance. The constructor turns member sizes into offsets that each run shares. Run then moves a
 * window of slots, base to top, along the value stack while the nodes read and replace what lies
 * in it. ParticleStreamFits does the same counting without running a node.
 */
#include "core/render/particles/particle_machine.h"

#include "core/render/particles/particle_nodes.h"

#include <algorithm>

TParticleStreamRunner::TParticleStreamRunner(TLuaParticleSystem* system, const TParticleStream& stream,
                                             const std::vector<uint8_t>& memberSizes, int recordSize,
                                             uint32_t elapsed)
    : mStream(stream)
{
    int count = std::min(int(memberSizes.size()), kMaxMembers);
    int offset = 0;
    for (int k = 0; k < count; k++) {
        // A running sum: members of 2, 4 and 1 floats get offsets 0, 2 and 6.
        mOffsets[k] = uint16_t(offset);
        offset += memberSizes[k];
    }
    mParticle.recordSize = recordSize;
    mParticle.memberSizes = memberSizes.data();
    mParticle.memberOffsets = mOffsets;
    mParticle.memberCount = count;
    mParticle.elapsed = elapsed;
    mMachine.system = system;
    mMachine.stack = &mStack;
}

bool TParticleStreamRunner::Run(float* record)
{
    mParticle.record = record;
    mParticle.alive = true;
    mMachine.base = 0;
    mMachine.top = 0;
    for (const PInstruction& instruction : mStream) {
        // A stream that reaches for arguments that are not there is refused
        // when it is accumulated; this only guards hand-made streams.
        if (instruction.argc > mMachine.top || !instruction.node)
            break;
        mMachine.base = uint8_t(mMachine.top - instruction.argc);
        mMachine.argc = instruction.argc;
        if (!instruction.node->Process(mParticle, mMachine))
            break;
        // Push has moved base one past the result, so a + b takes top from 2 to 1. FAssign pushes
        // nothing, and its three arguments simply drop off.
        mMachine.top = mMachine.base;
    }
    return mParticle.alive;
}

bool ParticleStreamFits(const TParticleStream& instructions, int* depth, str* why)
{
    int d = *depth;
    for (const PInstruction& instruction : instructions) {
        if (!instruction.node) {
            *why = "a command has no node";
            return false;
        }
        if (instruction.argc > d) {
            *why = str::getFormatted("%s takes %d values where %d are given",
                                     instruction.node->GetTypeName(), instruction.argc, d);
            return false;
        }
        // Must mirror Run: three pushes and an FAssign give depths 1, 2, 3, 0. Only values are
        // counted here; their sizes are checked by the nodes at run time.
        d -= instruction.argc;
        if (!instruction.node->IsKindOf(FAssign::ClassId()))
            d++;
        if (d > TParticleValueStack::kSlots) {
            *why = str::getFormatted("more than %d values", TParticleValueStack::kSlots);
            return false;
        }
    }
    *depth = d;
    return true;
}
