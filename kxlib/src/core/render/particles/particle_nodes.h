#pragma once
// The nodes of the particle instruction machine, one class per command.
// Scripts reach them by command name ("add", "assign", ...) or through the
// library's generator functions (fRange, fFade, ...); see TLuaParticleSystem
// for the names.
//
// Every node refuses (returns false) arguments it cannot use: a wrong
// count, a size it does not take, or an index outside the particle's
// record. A value is at most 4 floats, which the value stack enforces.

#include "core/base/vec.h"
#include "core/render/particles/particle_function.h"

// The boilerplate of a node class with a factory: its class id (the
// factory's address), its name and the two operations.
#define KX_PARTICLE_NODE(Class)                                                         \
public:                                                                                 \
    static TClassId ClassId();                                                          \
    const char* GetTypeName() const override { return #Class; }                         \
    bool IsKindOf(TClassId id) const override                                           \
    {                                                                                   \
        return id == ClassId() || TParticleFunction::IsKindOf(id);                      \
    }                                                                                   \
    int GetReturnSize(int argc, const uint8_t* argSizes) override;                      \
    bool Process(TParticleState& particle, TParticleMachineState& machine) override;

// A constant of 1 to 4 floats (float, TVec2, TVec3 or TVec4).
template <class T>
class FPush : public TParticleFunction {
public:
    static constexpr int kSize = int(sizeof(T) / sizeof(float));

    explicit FPush(const T& value) : mValue(value) {}
    int GetReturnSize(int, const uint8_t*) override { return kSize; }
    bool Process(TParticleState&, TParticleMachineState& machine) override
    {
        return machine.Push(reinterpret_cast<const float*>(&mValue), kSize);
    }
    const T& GetValue() const { return mValue; }

private:
    T mValue;
};

// Reads a member of the record: the handle holds the member's offset in its
// low 16 bits and its size in floats in the byte above.
class FGetParticleParam : public TParticleFunction {
public:
    explicit FGetParticleParam(uint32_t member) : mMember(member) {}
    int GetReturnSize(int, const uint8_t*) override { return Size(); }
    bool Process(TParticleState& particle, TParticleMachineState& machine) override;
    uint32_t GetMember() const { return mMember; }

private:
    int Offset() const { return int16_t(mMember & 0xFFFF) & 255; }
    int Size() const { return int((mMember >> 16) & 0xFF); }

    uint32_t mMember;
};

// value, base, member size: writes the value into the record at base (no
// more floats than the member holds); yields nothing.
class FAssign : public TParticleFunction { KX_PARTICLE_NODE(FAssign) };
// a, b: componentwise; b must have at least a's floats.
class FAdd : public TParticleFunction { KX_PARTICLE_NODE(FAdd) };
class FSub : public TParticleFunction { KX_PARTICLE_NODE(FSub) };
// a, k: a times (divided by) the scalar k.
class FMul : public TParticleFunction { KX_PARTICLE_NODE(FMul) };
class FDiv : public TParticleFunction { KX_PARTICLE_NODE(FDiv) };
// a, b scalars: 1 when a < b (a <= b), else 0; 0 with a NaN.
class FLt : public TParticleFunction { KX_PARTICLE_NODE(FLt) };
class FLe : public TParticleFunction { KX_PARTICLE_NODE(FLe) };
// record offset, i: the float i (from 1) of the member at that offset.
class FIndex : public TParticleFunction { KX_PARTICLE_NODE(FIndex) };
// member ordinal, i, x: sets float i (from 1) of that member to x; yields x.
class FNewIndex : public TParticleFunction { KX_PARTICLE_NODE(FNewIndex) };
// v: v times the step in seconds.
class FTimeScale : public TParticleFunction { KX_PARTICLE_NODE(FTimeScale) };
// The step's milliseconds.
class FAge : public TParticleFunction { KX_PARTICLE_NODE(FAge) };
// c: a non-zero c (NaN included) expires the particle; yields 1, else 0.
class FExpire : public TParticleFunction { KX_PARTICLE_NODE(FExpire) };
// 1 to 4 values: one value of that many floats from their floats in order.
class FVec : public TParticleFunction { KX_PARTICLE_NODE(FVec) };
// a, b of equal size: a random point between them, each component drawn
// on its own.
class FRange : public TParticleFunction { KX_PARTICLE_NODE(FRange) };
// x1 .. xn: one of them at random.
class FPick : public TParticleFunction { KX_PARTICLE_NODE(FPick) };
// t, y0, d1, y1, ..., dm, ym: piecewise-linear keys y over durations d;
// extrapolates before 0 and holds the last key after the end.
class FFade : public TParticleFunction { KX_PARTICLE_NODE(FFade) };
// radius [, centre]: a random point on the circle.
class F2dRadius : public TParticleFunction { KX_PARTICLE_NODE(F2dRadius) };
// angle in radians: (cos, sin).
class F2dRotation : public TParticleFunction { KX_PARTICLE_NODE(F2dRotation) };

// The factories, named after the classes.
TParticleFunction* FAssignDynamicCreate();
TParticleFunction* FAddDynamicCreate();
TParticleFunction* FSubDynamicCreate();
TParticleFunction* FMulDynamicCreate();
TParticleFunction* FDivDynamicCreate();
TParticleFunction* FLtDynamicCreate();
TParticleFunction* FLeDynamicCreate();
TParticleFunction* FIndexDynamicCreate();
TParticleFunction* FNewIndexDynamicCreate();
TParticleFunction* FTimeScaleDynamicCreate();
TParticleFunction* FAgeDynamicCreate();
TParticleFunction* FExpireDynamicCreate();
TParticleFunction* FVecDynamicCreate();
TParticleFunction* FRangeDynamicCreate();
TParticleFunction* FPickDynamicCreate();
TParticleFunction* FFadeDynamicCreate();
TParticleFunction* F2dRadiusDynamicCreate();
TParticleFunction* F2dRotationDynamicCreate();

#undef KX_PARTICLE_NODE
