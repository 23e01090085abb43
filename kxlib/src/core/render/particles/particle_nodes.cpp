/*
 * Implements the operations that effect expressions compile to: arithmetic, comparison, member
 * access, random values, fades and expiry. Each Process checks the count and sizes of its
 * arguments, computes into a local buffer and pushes the result over its own arguments; returning
 * false ends the stream for that particle. GetReturnSize answers for the compiler from declared
 * sizes, while Process goes by the sizes really on the stack. Only FAssign and FNewIndex write to
 * the record, and only FExpire ends a particle's life.
 */
#include "core/render/particles/particle_nodes.h"

#include "core/base/random.h"
#include "core/render/particles/lua_particle_system.h"
#include "core/render/particles/particle_number.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The class id is obtained from the address of the class's factory function, so each node class
// needs a factory of its own.
#define KX_PARTICLE_NODE_FACTORY(Class)                                       \
    TParticleFunction* Class##DynamicCreate() { return new Class(); }         \
    TClassId Class::ClassId() { return KxClassIdOf(&Class##DynamicCreate); }

KX_PARTICLE_NODE_FACTORY(FAssign)
KX_PARTICLE_NODE_FACTORY(FAdd)
KX_PARTICLE_NODE_FACTORY(FSub)
KX_PARTICLE_NODE_FACTORY(FMul)
KX_PARTICLE_NODE_FACTORY(FDiv)
KX_PARTICLE_NODE_FACTORY(FLt)
KX_PARTICLE_NODE_FACTORY(FLe)
KX_PARTICLE_NODE_FACTORY(FIndex)
KX_PARTICLE_NODE_FACTORY(FNewIndex)
KX_PARTICLE_NODE_FACTORY(FTimeScale)
KX_PARTICLE_NODE_FACTORY(FAge)
KX_PARTICLE_NODE_FACTORY(FExpire)
KX_PARTICLE_NODE_FACTORY(FVec)
KX_PARTICLE_NODE_FACTORY(FRange)
KX_PARTICLE_NODE_FACTORY(FPick)
KX_PARTICLE_NODE_FACTORY(FFade)
KX_PARTICLE_NODE_FACTORY(F2dRadius)
KX_PARTICLE_NODE_FACTORY(F2dRotation)

namespace {

// The shared generator of the particle systems. Nodes run outside any
// system only in tests; they get a generator of their own then.
float RandomUnit()
{
    static TRandom sFallback;
    return (gRandom ? gRandom : &sFallback)->RandFloat();
}

bool IsScalar(const TParticleMachineState& m, int k)
{
    return m.ArgSize(k) == 1;
}

// a op b componentwise over a's floats.
template <class Op>
bool Componentwise(TParticleMachineState& m, Op op)
{
    if (m.argc != 2)
        return false;
    // The left operand decides the size. A longer right operand has its extra floats ignored, so
    // (1, 2) + (10, 20, 30) gives (11, 22); a shorter one is refused, as reading it would run into
    // whatever follows on the stack.
    int n = m.ArgSize(0);
    if (m.ArgSize(1) < n)
        return false;
    const float* a = m.Arg(0);
    const float* b = m.Arg(1);
    float out[TParticleValueStack::kMaxValueSize];
    for (int i = 0; i < n; i++)
        out[i] = op(a[i], b[i]);
    return m.Push(out, n);
}

// a op k over a's floats, k a scalar.
template <class Op>
bool Scaled(TParticleMachineState& m, Op op)
{
    // The scalar must come second: (1, 2, 3) * 2 works, 2 * (1, 2, 3) is refused. A zero divisor
    // is not refused and yields an infinity or a NaN.
    if (m.argc != 2 || !IsScalar(m, 1))
        return false;
    int n = m.ArgSize(0);
    const float* a = m.Arg(0);
    float k = m.Arg(1)[0];
    float out[TParticleValueStack::kMaxValueSize];
    for (int i = 0; i < n; i++)
        out[i] = op(a[i], k);
    return m.Push(out, n);
}

template <class Op>
bool Compare(TParticleMachineState& m, Op op)
{
    if (m.argc != 2 || !IsScalar(m, 0) || !IsScalar(m, 1))
        return false;
    float result = op(m.Arg(0)[0], m.Arg(1)[0]) ? 1.0f : 0.0f;
    return m.Push(&result, 1);
}

} // namespace

TClassId TParticleFunction::ClassId()
{
    return KxClassIdOf(&TParticleFunctionDynamicCreate);
}

TParticleFunction* TParticleFunctionDynamicCreate()
{
    return nullptr;
}

bool TParticleValueStack::Write(int slot, const float* value, int n)
{
    if (slot < 0 || slot >= kSlots || n < 0 || n > kMaxValueSize)
        return false;
    // Slots have to be written in ascending order, since each write fixes where the next slot
    // starts. When a 1-float result replaces a 3-float value in slot 0, slot 1 moves from float 3
    // to float 1 and its old contents no longer count. The last slot starts at float 1016 at most,
    // so 4 more floats still fit in the 1020.
    memmove(values + offsets[slot], value, sizeof(float) * size_t(n));
    sizes[slot] = uint8_t(n);
    offsets[slot + 1] = offsets[slot] + uint32_t(n);
    used = uint32_t(slot + 1);
    return true;
}

bool FGetParticleParam::Process(TParticleState& particle, TParticleMachineState& machine)
{
    if (!particle.InRecord(Offset(), Size()))
        return false;
    // A member of more than 4 floats passes the record check but is refused by Push, so it cannot
    // be read as one value.
    return machine.Push(particle.record + Offset(), Size());
}

int FAssign::GetReturnSize(int, const uint8_t*)
{
    return 0;
}

bool FAssign::Process(TParticleState& particle, TParticleMachineState& m)
{
    // The arguments are the value, the member's offset in the record and the member's size, in
    // that order.
    if (m.argc != 3 || m.ArgSize(1) < 1)
        return false;
    int n = m.ArgSize(0);
    // The third argument is the member's size: a larger value never spills
    // into the next member.
    if (m.ArgSize(2) >= 1)
        n = std::min(n, std::max(0, ParticleTrunc(m.Arg(2)[0])));
    int base = ParticleTrunc(m.Arg(1)[0]);
    if (!particle.InRecord(base, n))
        return false;
    // A 4-float value for a 3-float member at offset 5 writes floats 5 to 7. A value shorter than
    // the member leaves the member's remaining floats as they were.
    memcpy(particle.record + base, m.Arg(0), sizeof(float) * size_t(n));
    return true;
}

// With no arguments s[0] is still readable: argSizes is a fixed array that starts out as zeros.
int FAdd::GetReturnSize(int, const uint8_t* s) { return s[0]; }
bool FAdd::Process(TParticleState&, TParticleMachineState& m)
{
    return Componentwise(m, [](float a, float b) { return a + b; });
}

int FSub::GetReturnSize(int, const uint8_t* s) { return s[0]; }
bool FSub::Process(TParticleState&, TParticleMachineState& m)
{
    return Componentwise(m, [](float a, float b) { return a - b; });
}

int FMul::GetReturnSize(int, const uint8_t* s) { return s[0]; }
bool FMul::Process(TParticleState&, TParticleMachineState& m)
{
    return Scaled(m, [](float a, float k) { return a * k; });
}

int FDiv::GetReturnSize(int, const uint8_t* s) { return s[0]; }
bool FDiv::Process(TParticleState&, TParticleMachineState& m)
{
    return Scaled(m, [](float a, float k) { return a / k; });
}

int FLt::GetReturnSize(int, const uint8_t*) { return 1; }
bool FLt::Process(TParticleState&, TParticleMachineState& m)
{
    return Compare(m, [](float a, float b) { return a < b; });
}

int FLe::GetReturnSize(int, const uint8_t*) { return 1; }
bool FLe::Process(TParticleState&, TParticleMachineState& m)
{
    return Compare(m, [](float a, float b) { return a <= b; });
}

int FIndex::GetReturnSize(int, const uint8_t*) { return 1; }
bool FIndex::Process(TParticleState& particle, TParticleMachineState& m)
{
    if (m.argc != 2 || !IsScalar(m, 0) || !IsScalar(m, 1))
        return false;
    // The first argument is an offset in the record, unlike in FNewIndex, where it is a member's
    // ordinal. The index counts from 1 as in Lua, so base 4 and j 2 read record[5]. The sum is
    // made in 64 bits so that a huge j cannot wrap round the check.
    int64_t base = ParticleTrunc(m.Arg(0)[0]) & 255;
    int64_t j = ParticleTruncUnsigned(m.Arg(1)[0]);
    if (j < 1 || !particle.InRecord(base + j - 1, 1))
        return false;
    return m.Push(particle.record + base + j - 1, 1);
}

int FNewIndex::GetReturnSize(int, const uint8_t*) { return 1; }
bool FNewIndex::Process(TParticleState& particle, TParticleMachineState& m)
{
    if (m.argc != 3 || !IsScalar(m, 0) || !IsScalar(m, 1) || !IsScalar(m, 2))
        return false;
    int ordinal = ParticleTrunc(m.Arg(0)[0]) & 255;
    if (ordinal >= particle.memberCount)
        return false;
    int64_t j = ParticleTruncUnsigned(m.Arg(1)[0]);
    if (j < 1 || j > particle.memberSizes[ordinal])
        return false;
    // With members of 2, 4 and 1 floats, ordinal 1 and j 3 write record[2 + 3 - 1], which is
    // record[4].
    int64_t index = particle.memberOffsets[ordinal] + j - 1;
    if (!particle.InRecord(index, 1))
        return false;
    float x = m.Arg(2)[0];
    particle.record[index] = x;
    // The stored value stays on the stack as the result, so a statement ending here adds one to
    // the stream's depth, where FAssign adds none.
    return m.Push(&x, 1);
}

int FTimeScale::GetReturnSize(int, const uint8_t* s) { return s[0]; }
bool FTimeScale::Process(TParticleState& particle, TParticleMachineState& m)
{
    if (m.argc != 1)
        return false;
    int n = m.ArgSize(0);
    const float* v = m.Arg(0);
    float out[TParticleValueStack::kMaxValueSize];
    // Turns a rate per second into the change for this step: 50 over 20 ms gives 1. In the init
    // stream elapsed is 0, and so is the result.
    for (int i = 0; i < n; i++)
        out[i] = float(particle.elapsed) * v[i] / 1000.0f;
    return m.Push(out, n);
}

int FAge::GetReturnSize(int, const uint8_t*) { return 1; }
bool FAge::Process(TParticleState& particle, TParticleMachineState& m)
{
    if (m.argc != 0)
        return false;
    // Milliseconds of the current step, not the time since the particle was created.
    float age = float(particle.elapsed);
    return m.Push(&age, 1);
}

int FExpire::GetReturnSize(int, const uint8_t*) { return 1; }
bool FExpire::Process(TParticleState& particle, TParticleMachineState& m)
{
    if (m.argc != 1 || !IsScalar(m, 0))
        return false;
    // Written as "not equal to zero" so that a NaN expires the particle.
    float expired = m.Arg(0)[0] == 0.0f ? 0.0f : 1.0f;
    // The flag is only ever cleared here, so a later FExpire given zero does not revive the
    // particle. The stream also runs on to its end; Run reports the expiry afterwards.
    if (expired != 0.0f)
        particle.alive = false;
    return m.Push(&expired, 1);
}

int FVec::GetReturnSize(int argc, const uint8_t*) { return argc; }
bool FVec::Process(TParticleState&, TParticleMachineState& m)
{
    int n = m.argc;
    if (n == 0 || n > TParticleValueStack::kMaxValueSize)
        return false;
    // The arguments lie back to back: their first n floats are the vector.
    int available = 0;
    // An argument may itself be a vector: a 2-float value followed by two scalars makes n 3, and
    // the result is the pair and the first scalar.
    for (int k = 0; k < n; k++)
        available += m.ArgSize(k);
    if (available < n)
        return false;
    float out[TParticleValueStack::kMaxValueSize];
    memcpy(out, m.Arg(0), sizeof(float) * size_t(n));
    return m.Push(out, n);
}

int FRange::GetReturnSize(int, const uint8_t* s) { return s[0]; }
bool FRange::Process(TParticleState&, TParticleMachineState& m)
{
    if (m.argc != 2 || m.ArgSize(0) != m.ArgSize(1))
        return false;
    int n = m.ArgSize(0);
    const float* a = m.Arg(0);
    const float* b = m.Arg(1);
    float out[TParticleValueStack::kMaxValueSize];
    // Each component gets its own draw: from (0, 10) to (1, 20), draws of 0.5 and 0.25 give (0.5,
    // 12.5).
    for (int i = 0; i < n; i++)
        out[i] = a[i] + RandomUnit() * (b[i] - a[i]);
    return m.Push(out, n);
}

// Yields one argument chosen at random: with three arguments a draw of 0.7 gives 2.1, hence the
// third. The declared size is that of the first argument, while the pushed value has the size of
// the one picked.
int FPick::GetReturnSize(int, const uint8_t* s) { return s[0]; }
bool FPick::Process(TParticleState&, TParticleMachineState& m)
{
    int n = m.argc;
    if (n == 0)
        return false;
    // In double, and clamped: n times the largest float below 1 rounds to n
    // in single precision.
    int k = std::min(n - 1, int(double(n) * double(RandomUnit())));
    float out[TParticleValueStack::kMaxValueSize];
    int size = m.ArgSize(k);
    memcpy(out, m.Arg(k), sizeof(float) * size_t(size));
    return m.Push(out, size);
}

int FFade::GetReturnSize(int argc, const uint8_t* s) { return argc >= 2 ? s[1] : 0; }
bool FFade::Process(TParticleState&, TParticleMachineState& m)
{
    if (m.argc < 2 || m.ArgSize(0) < 1)
        return false;
    // The first key sets the size of the result; later keys may be longer but not shorter.
    const int n = m.ArgSize(1);
    const float* previous = m.Arg(1);
    float out[TParticleValueStack::kMaxValueSize];
    memcpy(out, previous, sizeof(float) * size_t(n));
    float x = m.Arg(0)[0];
    // Pairs of duration and key; a duration without its key is ignored.
    for (int k = 2; k + 1 < m.argc; k += 2) {
        if (m.ArgSize(k) < 1 || m.ArgSize(k + 1) < n)
            return false;
        float d = m.Arg(k)[0];
        const float* key = m.Arg(k + 1);
        // With x 1.5 and the list 0, 1, 10, 2, 30, the first duration is used up, leaving x 0.5
        // and previous 10; then 2 > 0.5 gives 10 + 20 * 0.25 = 15. The strict comparison makes a
        // zero duration jump straight to its key when x is not negative, with no division by zero.
        if (d > x) {
            for (int i = 0; i < n; i++)
                out[i] = previous[i] + (key[i] - previous[i]) * (x / d);
            return m.Push(out, n);
        }
        x -= d;
        previous = key;
    }
    // x has outlasted the durations, so the last key reached holds from here on.
    memcpy(out, previous, sizeof(float) * size_t(n));
    return m.Push(out, n);
}

int F2dRadius::GetReturnSize(int, const uint8_t*) { return 2; }
bool F2dRadius::Process(TParticleState&, TParticleMachineState& m)
{
    if (m.argc < 1 || m.argc > 2 || !IsScalar(m, 0))
        return false;
    // The optional second argument is a centre the point is moved by.
    float cx = 0, cy = 0;
    if (m.argc == 2) {
        if (m.ArgSize(1) < 2)
            return false;
        cx = m.Arg(1)[0];
        cy = m.Arg(1)[1];
    }
    double radius = m.Arg(0)[0];
    // Only the angle is random, so the points lie on the circle and not inside it. Radius 10, a
    // draw of 0.25 and centre (100, 50) give about (100, 60).
    float theta = RandomUnit() * 2.0f * 3.1415927f;
    float out[2] = {float(radius * std::cos(double(theta))) + cx, float(radius * std::sin(double(theta))) + cy};
    return m.Push(out, 2);
}

int F2dRotation::GetReturnSize(int, const uint8_t*) { return 2; }
bool F2dRotation::Process(TParticleState&, TParticleMachineState& m)
{
    if (m.argc < 1 || !IsScalar(m, 0))
        return false;
    // The angle is in radians and becomes a unit vector, 0 giving (1, 0). Further arguments are
    // accepted but not read.
    float angle = m.Arg(0)[0];
    float out[2] = {std::cos(angle), std::sin(angle)};
    return m.Push(out, 2);
}
