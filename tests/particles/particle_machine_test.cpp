// The particle instruction machine: hand-made streams run on one record
// (instructions in, record out), the nodes' refusals and the bounds that
// keep every stream inside its record and its value stack; and the
// compiler, from the library's value trees to instructions.
#include "particle_fixture.h"

#include "core/render/particles/particle_machine.h"
#include "core/render/particles/particle_nodes.h"

#include <cmath>
#include <initializer_list>

namespace {

// --- Building streams by hand ---

PInstruction Op(TParticleFunctionCreator create, int argc)
{
    // The instruction takes ownership of the raw pointer that create returns. argc is narrowed to
    // one byte, so a count above 255 would wrap round; the hand-made streams here use at most 6.
    PInstruction instruction;
    instruction.node.reset(create());
    instruction.argc = uint8_t(argc);
    return instruction;
}

// A push takes nothing from the value stack, so argc keeps its default and only the node is filled
// in.
PInstruction Num(float x)
{
    PInstruction instruction;
    instruction.node = std::make_shared<FPush<float>>(x);
    return instruction;
}

// The list must hold two or four values. Two become a TVec2, while any other length goes on to
// read f[0] to f[3], so a list of three would read past the end of the vector.
PInstruction Vec(std::initializer_list<float> v)
{
    std::vector<float> f(v);
    PInstruction instruction;
    if (f.size() == 2)
        instruction.node = std::make_shared<FPush<TVec2>>(TVec2(f[0], f[1]));
    else
        instruction.node = std::make_shared<FPush<TVec4>>(TVec4(f[0], f[1], f[2], f[3]));
    return instruction;
}

// One word carries both parts: the size in the upper 16 bits and the offset in the lower 16, so
// Member(5, 4) packs to 0x00040005. Nothing is checked here, which lets the bounds test build
// Member(8, 4), a read of floats 8 to 11 in a record of ten.
PInstruction Member(int offset, int size)
{
    PInstruction instruction;
    instruction.node = std::make_shared<FGetParticleParam>(uint32_t(size) << 16 | uint32_t(offset));
    return instruction;
}

// value, then an assignment of it to the floats base .. base + size - 1.
TParticleStream Assign(TParticleStream value, int base, int size)
{
    // Operands go before their operator, so base and size follow the value and FAssign then takes
    // three. This order also fixes the indexes: after a value of one instruction, the base is at
    // stream[1] and the size at stream[2].
    value.push_back(Num(float(base)));
    value.push_back(Num(float(size)));
    value.push_back(Op(FAssignDynamicCreate, 3));
    return value;
}

// The first stream arrives by value, so the caller's own stays as it was. The copied instructions
// still share their nodes through the shared pointers.
TParticleStream Then(TParticleStream a, const TParticleStream& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The standard layout: position, up, scale, colour, frame.
const std::vector<uint8_t> kMembers = {2, 2, 1, 4, 1};
// By offset: position at 0, up at 2, scale at 4, colour at 5 to 8, frame at 9. The four colour
// values differ, so a read or write of the wrong channel shows up in the result.
const std::vector<float> kRecord = {10, 20, 0, -1, 1, 0.1f, 0.2f, 0.3f, 0.4f, 0};

// The defaults describe a particle that lives on and a step of 0 ms, as in an init stream. Cases
// that need a death or a time step give the last two fields themselves.
struct MachineCase {
    const char* what;
    TParticleStream stream;
    std::vector<float> record;   // expected afterwards
    bool alive = true;
    uint32_t elapsed = 0;
};

// Starts from kRecord and replaces the listed floats, so a case names just what it expects to
// change and the remaining floats are still compared with their old values.
std::vector<float> With(std::initializer_list<std::pair<int, float>> changes)
{
    std::vector<float> r = kRecord;
    for (const auto& c : changes)
        r[size_t(c.first)] = c.second;
    return r;
}

// Each case runs one stream on a fresh copy of kRecord, then compares the whole record and the
// returned alive flag. A stream that is refused half-way shows as an unchanged record, because the
// assignment behind the refusal never runs.
TEST(ParticleMachine, StreamsOnOneRecord)
{
    // NaN compares false with everything, so the two nodes given it must come down on a definite
    // side: less gives 0, and expire removes the particle.
    const float nan = std::nanf("");
    // Fade takes the time, a start value, then pairs of duration and value. With time 1500 and
    // keys (1000, 1) and (1000, 3), the first key is used up and the second is half done, giving
    // 2. Time past the last key holds its value, but time before 0 is not clamped: -100 / 1000
    // gives -0.1. Index takes a float offset and a place counted from 1, so 5 and 4 read float 8,
    // the alpha. Newindex takes a member number counted from 0, so member 3 and place 2 write
    // float 6.
    const MachineCase cases[] = {
        {"add", Assign({Vec({1, 2}), Vec({3, 4}), Op(FAddDynamicCreate, 2)}, 0, 2), With({{0, 4}, {1, 6}})},
        {"member minus constant", Assign({Member(0, 2), Vec({1, 5}), Op(FSubDynamicCreate, 2)}, 0, 2),
         With({{0, 9}, {1, 15}})},
        {"colour times scalar", Assign({Member(5, 4), Num(2), Op(FMulDynamicCreate, 2)}, 5, 4),
         With({{5, 0.2f}, {6, 0.4f}, {7, 0.6f}, {8, 0.8f}})},
        {"scalar times colour refuses, and ends the stream",
         Then(Assign({Num(2), Member(5, 4), Op(FMulDynamicCreate, 2)}, 5, 4), Assign({Num(9)}, 4, 1)), kRecord},
        {"divide", Assign({Member(0, 2), Num(4), Op(FDivDynamicCreate, 2)}, 0, 2), With({{0, 2.5f}, {1, 5}})},
        {"time scale", Assign({Vec({4, -8}), Op(FTimeScaleDynamicCreate, 1)}, 0, 2), With({{0, 1}, {1, -2}}),
         true, 250},
        {"time scale in the init stream", Assign({Vec({4, -8}), Op(FTimeScaleDynamicCreate, 1)}, 0, 2),
         With({{0, 0}, {1, 0}})},
        {"age is the step", Assign({Op(FAgeDynamicCreate, 0)}, 9, 1), With({{9, 16}}), true, 16},
        {"less", Assign({Num(1), Num(2), Op(FLtDynamicCreate, 2)}, 9, 1), With({{9, 1}})},
        {"less with NaN", Assign({Num(nan), Num(2), Op(FLtDynamicCreate, 2)}, 9, 1), With({{9, 0}})},
        {"less-equal", Assign({Num(2), Num(2), Op(FLeDynamicCreate, 2)}, 9, 1), With({{9, 1}})},
        {"expire 0 keeps the particle", {Num(0), Op(FExpireDynamicCreate, 1)}, kRecord, true},
        {"expire 2 removes it", {Num(2), Op(FExpireDynamicCreate, 1)}, kRecord, false},
        {"expire NaN removes it", {Num(nan), Op(FExpireDynamicCreate, 1)}, kRecord, false},
        {"vector of scalars", Assign({Num(7), Num(8), Op(FVecDynamicCreate, 2)}, 0, 2), With({{0, 7}, {1, 8}})},
        {"fade inside", Assign({Num(250), Num(0), Num(1000), Num(1), Op(FFadeDynamicCreate, 4)}, 4, 1),
         With({{4, 0.25f}})},
        {"fade past the end", Assign({Num(1500), Num(0), Num(1000), Num(1), Op(FFadeDynamicCreate, 4)}, 4, 1),
         With({{4, 1}})},
        {"fade before 0", Assign({Num(-100), Num(0), Num(1000), Num(1), Op(FFadeDynamicCreate, 4)}, 4, 1),
         With({{4, -0.1f}})},
        {"fade of two keys", Assign({Num(1500), Num(0), Num(1000), Num(1), Num(1000), Num(3),
                                     Op(FFadeDynamicCreate, 6)}, 4, 1), With({{4, 2}})},
        {"rotation", Assign({Num(0), Op(F2dRotationDynamicCreate, 1)}, 2, 2), With({{2, 1}, {3, 0}})},
        {"index reads alpha", Assign({Num(5), Num(4), Op(FIndexDynamicCreate, 2)}, 4, 1), With({{4, 0.4f}})},
        {"newindex writes green", {Num(3), Num(2), Num(0.5f), Op(FNewIndexDynamicCreate, 3)}, With({{6, 0.5f}})},
        {"assign keeps to the member", Assign({Vec({1, 2, 3, 4})}, 4, 1), With({{4, 1}})},
        {"a node short of arguments ends the stream", Then({Num(1), Op(FAddDynamicCreate, 2)},
                                                            Assign({Num(5)}, 4, 1)), kRecord},
    };
    for (const MachineCase& c : cases) {
        std::vector<float> record = kRecord;
        // The runner gets the member sizes as well as the record length, since newindex finds its
        // float by member number. The last argument is the step in milliseconds: with 250, time
        // scale turns 4 into 1.
        TParticleStreamRunner runner(nullptr, c.stream, kMembers, int(record.size()), c.elapsed);
        EXPECT_EQ(c.alive, runner.Run(record.data())) << c.what;
        // Floats are compared with a small tolerance, because results such as 0.3 * 2 need not
        // match the written constant bit for bit.
        for (size_t i = 0; i < record.size(); i++)
            EXPECT_FLOAT_EQ(c.record[i], record[i]) << c.what << ", float " << i;
    }
}

// Every index a script can give is checked against the record: the record
// sits inside a larger block whose guard floats must never change.
TEST(ParticleMachine, NoStreamWritesOutsideItsRecord)
{
    const float nan = std::nanf("");
    // Every one of these streams must leave the record as it was, so a range that is partly inside
    // is refused whole: an assignment to floats 8 to 11 may not write 8 and 9 first. Index 6 from
    // base 5 is float 10, one past the end. For newindex, member 5 does not exist, as the five
    // members count from 0, and member 4 holds a single float, so place 2 is outside it.
    const struct {
        const char* what;
        TParticleStream stream;
    } cases[] = {
        {"assign past the end", Assign({Vec({1, 2, 3, 4})}, 8, 4)},
        {"assign before the start", Assign({Num(1)}, -1, 1)},
        {"assign far away", Assign({Num(1)}, 1e9f, 1)},
        {"assign at NaN", Assign({Num(1)}, 0, 1) /* patched below */},
        {"index 0", Assign({Num(5), Num(0), Op(FIndexDynamicCreate, 2)}, 4, 1)},
        {"negative index", Assign({Num(5), Num(-3), Op(FIndexDynamicCreate, 2)}, 4, 1)},
        {"index past the record", Assign({Num(5), Num(6), Op(FIndexDynamicCreate, 2)}, 4, 1)},
        {"index base past the record", Assign({Num(300), Num(1), Op(FIndexDynamicCreate, 2)}, 4, 1)},
        {"newindex beyond the members", {Num(5), Num(1), Num(7), Op(FNewIndexDynamicCreate, 3)}},
        {"newindex past the member", {Num(4), Num(2), Num(7), Op(FNewIndexDynamicCreate, 3)}},
        {"newindex 0", {Num(0), Num(0), Num(7), Op(FNewIndexDynamicCreate, 3)}},
        {"member past the record", Assign({Member(8, 4)}, 0, 2)},
        {"member of more than 4 floats", Assign({Member(0, 6)}, 0, 2)},
        {"pick of nothing", Assign({Op(FPickDynamicCreate, 0)}, 4, 1)},
    };
    for (const auto& c : cases) {
        // The table is const, so the NaN case is patched in a copy. Replacing the instruction,
        // rather than changing its node, matters because the copy shares its nodes with the table.
        TParticleStream stream = c.stream;
        // Assign put the value at stream[0], so stream[1] is the base offset that becomes NaN.
        if (std::string(c.what) == "assign at NaN")
            stream[1] = Num(nan);
        // Thirty floats in three tens: guard, record, guard. A stray write up to ten floats away
        // on either side changes a 42; one further out would miss the block and go unseen here.
        std::vector<float> block(30, 42.0f);
        float* record = block.data() + 10;
        std::copy(kRecord.begin(), kRecord.end(), record);
        TParticleStreamRunner runner(nullptr, stream, kMembers, 10, 16);
        // The alive flag is left unread, as this test is about memory and not about expiry.
        runner.Run(record);
        for (int i = 0; i < 10; i++) {
            EXPECT_EQ(42.0f, block[size_t(i)]) << c.what << ": guard before, float " << i;
            EXPECT_EQ(42.0f, block[size_t(20 + i)]) << c.what << ": guard after, float " << i;
            EXPECT_FLOAT_EQ(kRecord[size_t(i)], record[i]) << c.what << ": float " << i;
        }
    }
}

// The stack holds 255 values. The stream is tested in two ways: the runner must stop by itself
// when it is full, and ParticleStreamFits must turn the stream down before it is ever run.
TEST(ParticleMachine, ValueStackStopsAtItsLastSlot)
{
    TParticleStream stream;
    for (int i = 0; i < 300; i++)
        stream.push_back(Vec({1, 2, 3, 4}));
    // This assignment marks the end of the stream. Had the runner skipped the refused push and
    // carried on, the scale would become 9.
    stream = Then(stream, Assign({Num(9)}, 4, 1));
    std::vector<float> record = kRecord;
    TParticleStreamRunner runner(nullptr, stream, kMembers, 10, 0);
    // Running out of stack ends the stream but does not kill the particle.
    EXPECT_TRUE(runner.Run(record.data()));
    EXPECT_EQ(kRecord, record) << "the 256th value is refused and the stream ends";

    int depth = 0;
    str why;
    EXPECT_FALSE(ParticleStreamFits(stream, &depth, &why));
    // A refused stream must leave depth untouched, so that a caller adding up statements keeps a
    // correct count.
    EXPECT_EQ(0, depth);
    depth = 0;
    // The depth after this refusal is not looked at here, but the next call starts from it and
    // must end at 0, which would fail if it had moved.
    EXPECT_FALSE(ParticleStreamFits({Num(1), Op(FAddDynamicCreate, 2)}, &depth, &why));
    EXPECT_NE(std::string::npos, std::string(why.c_str()).find("FAdd takes 2 values where 1 are given"));
    // Three values go on and the assignment takes all three, so a finished assignment costs no
    // stack.
    EXPECT_TRUE(ParticleStreamFits(Assign({Num(1)}, 4, 1), &depth, &why));
    EXPECT_EQ(0, depth);
    EXPECT_TRUE(ParticleStreamFits({Num(1), Op(FExpireDynamicCreate, 1)}, &depth, &why));
    EXPECT_EQ(1, depth) << "fExpire leaves its result";
}

// Random results are tested by what must hold for every draw, plus a loose count of how often each
// choice appears.
TEST(ParticleMachine, RandomNodesStayInTheirRange)
{
    const TParticleStream pick = Assign({Num(3), Num(5), Num(7), Op(FPickDynamicCreate, 3)}, 4, 1);
    const TParticleStream radius = Assign({Num(5), Op(F2dRadiusDynamicCreate, 1)}, 0, 2);
    const TParticleStream centred = Assign({Num(5), Vec({100, 200}), Op(F2dRadiusDynamicCreate, 2)}, 0, 2);
    // Indexed by the picked value itself, so it needs a slot 7. The assertion in the loop runs
    // before the count and keeps a wrong value from indexing outside the array.
    int seen[8] = {};
    for (int i = 0; i < 300; i++) {
        std::vector<float> record = kRecord;
        TParticleStreamRunner picker(nullptr, pick, kMembers, 10, 0);
        picker.Run(record.data());
        int k = int(record[4]);
        ASSERT_TRUE(k == 3 || k == 5 || k == 7) << record[4];
        seen[k]++;
        TParticleStreamRunner circle(nullptr, radius, kMembers, 10, 0);
        circle.Run(record.data());
        EXPECT_NEAR(5.0, std::hypot(record[0], record[1]), 1e-4);
        TParticleStreamRunner around(nullptr, centred, kMembers, 10, 0);
        around.Run(record.data());
        // Coordinates near 200 are stored in steps of about 0.000015, so the radius worked back
        // from them is slightly off; the tolerance of 0.0001 allows for that.
        EXPECT_NEAR(5.0, std::hypot(record[0] - 100, record[1] - 200), 1e-4);
    }
    // About 100 of the 300 draws should fall on each value. The limit of 50 is some six standard
    // deviations lower, so a fair pick practically never fails.
    EXPECT_GT(seen[3], 50);
    EXPECT_GT(seen[5], 50);
    EXPECT_GT(seen[7], 50);
}

// --- The compiler ---

using Compiler = ParticleFixture;

// Constants and member reads both report TParticleFunction, so these lists show the order and the
// operators but cannot tell a constant from a member.
std::vector<std::string> Names(const TParticleStream& stream)
{
    std::vector<std::string> names;
    for (const PInstruction& instruction : stream)
        names.push_back(instruction.node ? instruction.node->GetTypeName() : "(none)");
    return names;
}

// Operands are compiled before the operator that uses them, so pPosition + fTimeScale(pVelocity)
// becomes position, velocity, FTimeScale, FAdd. CompileParam returns the number of floats in the
// result and leaves the instructions in the pending stream.
TEST_F(Compiler, ValueTreesBecomePostfixStreams)
{
    TLuaParticleSystem system(nullptr);
    Run(system, "RequireVelocity(); size = CompileParam(pPosition + fTimeScale(pVelocity))");
    EXPECT_EQ((std::vector<std::string>{"TParticleFunction", "TParticleFunction", "FTimeScale", "FAdd"}),
              Names(system.GetPendingStream()));
    EXPECT_EQ(2, Eval(system, "size"));
    // The first call moves the four pending instructions to the anim stream. The statement then
    // adds seven more: the same four, the base, the size and FAssign.
    Run(system, "AccumulateAnimStream(); pPosition:Anim(pPosition + fTimeScale(pVelocity))");
    EXPECT_EQ((std::vector<std::string>{"TParticleFunction", "TParticleFunction", "FTimeScale", "FAdd",
                                        "TParticleFunction", "TParticleFunction", "FTimeScale", "FAdd",
                                        "TParticleFunction", "TParticleFunction", "FAssign"}),
              Names(system.GetAnimStream()));
    // Four moved instructions and four of the new value come first, so the base is at 8 and the
    // size at 9. The casts are needed because the type name would not show that these are float
    // constants.
    const auto* base = dynamic_cast<FPush<float>*>(system.GetAnimStream()[8].node.get());
    const auto* size = dynamic_cast<FPush<float>*>(system.GetAnimStream()[9].node.get());
    ASSERT_TRUE(base && size);
    EXPECT_EQ(0, base->GetValue());
    EXPECT_EQ(2, size->GetValue());
    // Instruction 3 is FAdd, and both its arguments are vectors of two floats.
    EXPECT_EQ(2, system.GetAnimStream()[3].argSizes[0]);
    EXPECT_EQ(2, system.GetAnimStream()[3].argSizes[1]);
}

// Three outcomes are kept apart: a size with instructions, 0 with none, and no value at all. A
// table of two to four plain numbers becomes one constant, but {pScale, 2} has to be put together
// at run time by FVec.
TEST_F(Compiler, WhatEachValueCompilesTo)
{
    const struct {
        const char* value;
        const char* result;    // what CompileParam returns, "none" for no value
        std::vector<std::string> names;
    } cases[] = {
        {"5", "1", {"TParticleFunction"}},
        {"'2.5'", "1", {"TParticleFunction"}},
        {"{1, 2, 3}", "3", {"TParticleFunction"}},
        {"{7}", "none", {}},
        {"{1, 2, 3, 4, 5}", "none", {}},
        {"'x'", "0", {}},
        {"true", "0", {}},
        {"pScale", "1", {"TParticleFunction"}},
        {"{pScale, 2}", "2", {"TParticleFunction", "TParticleFunction", "FVec"}},
        {"{cmd = '', 4, 5, 6}", "3", {"TParticleFunction", "TParticleFunction", "TParticleFunction", "FVec"}},
        {"fVec(1, 2)", "2", {"TParticleFunction", "TParticleFunction", "FVec"}},
        {"pColor[4]", "1", {"TParticleFunction", "TParticleFunction", "FIndex"}},
        {"pColor * 0.5", "4", {"TParticleFunction", "TParticleFunction", "FMul"}},
        {"fFade(1, Vec2(0, 1), 2, Vec2(1, 0))", "2",
         {"TParticleFunction", "TParticleFunction", "TParticleFunction", "TParticleFunction", "FFade"}},
        {"{cmd = 'fAge'}", "1", {"FAge"}},
    };
    for (const auto& c : cases) {
        // A new system for each case, because CompileParam leaves its instructions pending and
        // they would run into the next case's list.
        TLuaParticleSystem system(nullptr);
        Run(system, std::string("result = CompileParam(") + c.value + ")");
        // Eval reads nil as 0, which would look the same as a size of 0, so nil is turned into -1
        // first.
        std::string result = Eval(system, "result == nil and -1 or result") == -1
                                 ? "none"
                                 : std::to_string(int(Eval(system, "result")));
        EXPECT_EQ(c.result, result) << c.value;
        EXPECT_EQ(c.names, Names(system.GetPendingStream())) << c.value;
    }
}

// A statement that cannot be compiled must log its reason, leave both streams empty and not
// disturb the next one. The bad input covers an unknown operator, quotes inside a command name,
// too many arguments, a huge claimed count, a missing value and a table that contains itself.
TEST_F(Compiler, StatementsThatCannotRunAreLeftOut)
{
    const struct {
        const char* statement;
        const char* logged;
    } cases[] = {
        {"Anim(-pScale)", "Lua error: Type not found: unm"},
        {"Anim(CreateValue(\"x') error('injected') --\", {}))", "Type not found: x') error('injected') --"},
        {"pScale:Anim(CreateValue('fVec', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}))",
         "ERROR: particle command fVec takes 12 arguments; at most 11"},
        {"Anim({n = 1000000000})", "ERROR: particle command fVec takes 1000000000 arguments"},
        {"Anim(CreateValue('assign', {nil, 4, 1}))", "ERROR: particle statement left out of the anim stream: "
                                                     "FAssign takes 3 values where 2 are given"},
        {"local t = {cmd = 'add'}; t.params = {t, 1}; Anim(t)", "nested deeper than 64"},
    };
    for (const auto& c : cases) {
        TLuaParticleSystem system(nullptr);
        testing::internal::CaptureStderr();
        Run(system, c.statement);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, log.find(c.logged)) << c.statement << "\n" << log;
        // The log may well quote the name, error('injected') included. The colon and space appear
        // only if Lua really raised the error, since it puts the position in front of the message.
        EXPECT_EQ(std::string::npos, log.find(": injected")) << "a command name never runs as code";
        EXPECT_TRUE(system.GetAnimStream().empty()) << c.statement;
        EXPECT_TRUE(system.GetPendingStream().empty()) << c.statement;
        // Four instructions are the constant, the base, the size and FAssign; anything left over
        // from the refused statement would raise the count.
        Run(system, "pScale:Anim(3)");
        EXPECT_EQ(4u, system.GetAnimStream().size()) << "the next statement compiles on its own: " << c.statement;
    }
}

// Reading an absent key of the second argument raises an error in the middle of the statement,
// after the constant 1 in front of it. What was compiled by then must not stay pending, or it
// would end up at the head of the next statement.
TEST_F(Compiler, AnErrorWhileCompilingDropsTheHalfMadeStatement)
{
    TLuaParticleSystem system(nullptr);
    testing::internal::CaptureStderr();
    Run(system, "pScale:Anim(fVec(1, setmetatable({}, {__index = function() error('no cmd') end})))");
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("no cmd"));
    EXPECT_TRUE(system.GetPendingStream().empty());
    Run(system, "pScale:Anim(3)");
    EXPECT_EQ(4u, system.GetAnimStream().size());
}

// Each fExpire statement is two instructions and leaves one value behind, so depth adds up across
// the statements of a stream. The first 255 fit, making 510 instructions, and the other 45 are
// refused.
TEST_F(Compiler, StreamsStayWithinTheValueStack)
{
    TLuaParticleSystem system(nullptr);
    testing::internal::CaptureStderr();
    Run(system, "for i = 1, 300 do Anim(fExpire(0)) end");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(2u * 255u, system.GetAnimStream().size()) << "each statement leaves one value";
    EXPECT_NE(std::string::npos, log.find("ERROR: particle statement left out of the anim stream: more than 255"));
    // Running the filled stream shows that the compiler's limit agrees with the runner's: the
    // particle goes through all 255 expire tests with 0 and stays alive.
    Run(system, "SetNumParticles(2)");
    system.CreateParticles(1);
    system.Update(16);
    EXPECT_EQ(1, system.GetCollection().GetCount());
}

} // namespace
