#pragma once
// The particle instruction machine's pieces. An effect's expressions are
// compiled into streams of instructions in postfix order, each holding one
// node (a TParticleFunction); a stream runs natively on one particle record
// at a time over a small stack of values of 1 to 4 floats.
//
// A node finds its arguments in the slots base .. base + argc - 1 and, when
// it yields a value, writes it into slot base (Push); the machine then
// drops everything above. A node that refuses its arguments returns false
// and the rest of the stream is skipped for that particle only.
//
// Every limit is enforced where a value is written or a record is touched,
// so no stream, however it was built, writes outside the value stack or
// outside the particle's record.

#include "core/base/classid.h"

#include <cstdint>
#include <memory>
#include <vector>

class TLuaParticleSystem;
class TParticleFunction;

// The values of one stream run: 255 slots of at most 4 floats each, stored
// back to back.
struct TParticleValueStack {
    static constexpr int kSlots = 255;
    static constexpr int kMaxValueSize = 4;
    static constexpr int kFloats = kSlots * kMaxValueSize;

    uint8_t sizes[kSlots] = {};
    // offsets[i + 1] = offsets[i] + sizes[i] once slot i is written; a
    // slot never holds more than 4 floats, so offsets[i] <= 4 i.
    uint32_t offsets[kSlots + 1] = {};
    float values[kFloats] = {};
    uint32_t used = 0;
    uint32_t capacity = kSlots;

    // False (nothing written) for a slot past the last or a value of more
    // than 4 floats.
    bool Write(int slot, const float* value, int n);
    const float* Value(int slot) const { return values + offsets[slot]; }
    int Size(int slot) const { return sizes[slot]; }
};

// What a node knows about the particle it runs on.
struct TParticleState {
    float* record = nullptr;
    int recordSize = 0;                     // floats
    const uint8_t* memberSizes = nullptr;   // one per member, in allocation order
    const uint16_t* memberOffsets = nullptr;
    int memberCount = 0;
    uint32_t elapsed = 0;                   // ms of this step; 0 in the init stream
    bool alive = true;

    // Whether floats first .. first + count - 1 lie inside the record.
    bool InRecord(int64_t first, int64_t count) const
    {
        return first >= 0 && count >= 0 && first + count <= recordSize;
    }
};

// The machine's registers.
struct TParticleMachineState {
    TLuaParticleSystem* system = nullptr;
    TParticleValueStack* stack = nullptr;
    uint8_t base = 0;    // first argument of the current node, and its result
    uint8_t top = 0;     // first free slot
    uint8_t slotLimit = TParticleValueStack::kSlots;
    uint8_t argc = 0;

    const float* Arg(int k) const { return stack->Value(base + k); }
    int ArgSize(int k) const { return stack->Size(base + k); }
    // Writes the node's result into slot base and moves past it.
    bool Push(const float* value, int n)
    {
        if (!stack->Write(base, value, n))
            return false;
        base++;
        return true;
    }
};

// One instruction of a stream.
struct PInstruction {
    static constexpr int kMaxArgs = 11;

    std::shared_ptr<TParticleFunction> node;
    uint8_t argc = 0;
    // The declared sizes of the arguments, recorded when compiling; the
    // running machine reads the sizes from the value stack instead.
    uint8_t argSizes[kMaxArgs] = {};
};

using TParticleStream = std::vector<PInstruction>;

// The abstract node.
class TParticleFunction {
public:
    virtual const char* GetTypeName() const { return "TParticleFunction"; }
    virtual bool IsKindOf(TClassId id) const { return id == ClassId(); }
    virtual ~TParticleFunction() = default;
    // Never called by the machine; kept for nodes that might keep per-frame
    // state.
    virtual void InitFrame() {}
    // The declared size of the result in floats, from the argument count
    // and the arguments' declared sizes.
    virtual int GetReturnSize(int argc, const uint8_t* argSizes) = 0;
    virtual bool Process(TParticleState& particle, TParticleMachineState& machine) = 0;

    static TClassId ClassId();
};

// The base's factory makes nothing: the base is abstract.
TParticleFunction* TParticleFunctionDynamicCreate();

// A factory of nodes, as registered under a command name.
using TParticleFunctionCreator = TParticleFunction* (*)();
