// The compiler half of TLuaParticleSystem: value trees built by the particle
// library become instructions of the pending stream, which the accumulate
// functions check and append to the init or anim stream.
#include "core/render/particles/lua_particle_system.h"

#include "core/base/debug.h"
#include "core/render/particles/particle_machine.h"
#include "core/render/particles/particle_nodes.h"
#include "core/script/script.h"
#include "script/lua.h"

#include <algorithm>

namespace {

// Deep enough for any expression a person writes; a value tree that holds
// itself would otherwise recurse until the native stack runs out.
const int kMaxCompileDepth = 64;

// Counts nesting, and throws the pending statement away when a script error
// unwinds the outermost compile: its instructions would otherwise be taken
// for the start of the next statement.
class TCompileScope {
public:
    TCompileScope(int& depth, TParticleStream& pending, bool& broken)
        : mDepth(depth), mPending(pending), mBroken(broken)
    {
        mDepth++;
    }
    ~TCompileScope()
    {
        if (--mDepth == 0 && !mFinished) {
            mPending.clear();
            mBroken = false;
        }
    }
    void Finish() { mFinished = true; }

private:
    int& mDepth;
    TParticleStream& mPending;
    bool& mBroken;
    bool mFinished = false;
};

template <class T>
void AppendPush(TParticleStream& stream, const T& value)
{
    PInstruction instruction;
    instruction.node = std::make_shared<FPush<T>>(value);
    stream.push_back(instruction);
}

float Element(lua_State* L, int table, int i)
{
    lua_rawgeti(L, table, i);
    float value = float(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return value;
}

} // namespace

int TLuaParticleSystem::CompileParam(lua_State* L)
{
    TCompileScope scope(mCompileDepth, mPendingStream, mPendingBroken);
    int result = 0;
    int type = lua_type(L, 1);
    if (mCompileDepth > kMaxCompileDepth) {
        WriteDbg("ERROR: particle expression nested deeper than %d", kMaxCompileDepth);
        mPendingBroken = true;
    } else if (type == LUA_TNUMBER || (type == LUA_TSTRING && lua_isnumber(L, 1))) {
        AppendPush(mPendingStream, float(lua_tonumber(L, 1)));
        result = 1;
    } else if (lua_isuserdata(L, 1)) {
        ParticleMember member = ParticleMember(reinterpret_cast<uintptr_t>(lua_touserdata(L, 1)));
        PInstruction instruction;
        instruction.node = std::make_shared<FGetParticleParam>(member);
        mPendingStream.push_back(instruction);
        result = int((member >> 16) & 0xFF);
    } else if (type == LUA_TTABLE) {
        result = CompileTable(L, 1);
    }
    scope.Finish();
    if (result < 0)
        return 0;
    lua_pushnumber(L, result);
    return 1;
}

// The declared size of the table's value, or -1 for the lists that compile
// to nothing (no result).
int TLuaParticleSystem::CompileTable(lua_State* L, int v)
{
    int n = lua_getn(L, v);
    bool numeric = true;
    for (int i = 1; i <= n && numeric; i++) {
        lua_rawgeti(L, v, i);
        numeric = lua_isnumber(L, -1) != 0;
        lua_pop(L, 1);
    }
    lua_pushstring(L, "cmd");
    lua_gettable(L, v);
    int cmd = lua_gettop(L);

    if (lua_isnil(L, cmd) && numeric) {
        lua_pop(L, 1);
        switch (n) {
        case 2: AppendPush(mPendingStream, TVec2(Element(L, v, 1), Element(L, v, 2))); return 2;
        case 3: AppendPush(mPendingStream, TVec3(Element(L, v, 1), Element(L, v, 2), Element(L, v, 3))); return 3;
        case 4:
            AppendPush(mPendingStream,
                       TVec4(Element(L, v, 1), Element(L, v, 2), Element(L, v, 3), Element(L, v, 4)));
            return 4;
        default: return -1;
        }
    }

    const char* text = lua_type(L, cmd) == LUA_TSTRING || lua_type(L, cmd) == LUA_TNUMBER ? lua_tostring(L, cmd)
                                                                                        : nullptr;
    str name;
    int argc = 0;
    if (!text || !*text) {
        name = "fVec";
        lua_pushvalue(L, v);
        argc = n;
    } else {
        name = text;
        lua_pushstring(L, "params");
        lua_gettable(L, v);
        // A command without a parameter list takes no arguments.
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_newtable(L);
        }
        argc = lua_getn(L, -1);
    }
    int params = lua_gettop(L);

    if (argc < 0 || argc > PInstruction::kMaxArgs) {
        WriteDbg("ERROR: particle command %s takes %d arguments; at most %d are allowed", name.c_str(), argc,
                 PInstruction::kMaxArgs);
        mPendingBroken = true;
        lua_settop(L, cmd - 1);
        return -1;
    }

    lua_getglobal(L, "CompileParameters");
    lua_pushvalue(L, params);
    lua_call(L, 1, 1);
    int sizes = lua_gettop(L);

    PInstruction instruction;
    instruction.node = GetParticleFunction(name);
    instruction.argc = uint8_t(argc);
    bool sizeList = lua_istable(L, sizes);
    for (int i = 0; i < argc; i++) {
        double size = 0;
        if (sizeList) {
            lua_rawgeti(L, sizes, i + 1);
            size = lua_tonumber(L, -1);
            lua_pop(L, 1);
        }
        instruction.argSizes[i] = uint8_t(size > 0 ? std::min(size, 255.0) : 0);
    }
    lua_settop(L, cmd - 1);

    if (!instruction.node) {
        mPendingBroken = true;
        return 0;
    }
    int result = instruction.node->GetReturnSize(argc, instruction.argSizes);
    mPendingStream.push_back(instruction);
    return result;
}

std::shared_ptr<TParticleFunction> TLuaParticleSystem::GetParticleFunction(str name)
{
    auto found = mCreators.find(name);
    if (found != mCreators.end() && found->second)
        return std::shared_ptr<TParticleFunction>(found->second());
    // Reported through the script's own _ALERT, as every script error is;
    // called rather than run as text, so that no name can become code.
    lua_State* L = mScript->GetState();
    int top = lua_gettop(L);
    lua_getglobal(L, "_ALERT");
    lua_pushstring(L, str::getFormatted("Type not found: %s", name.c_str()).c_str());
    lua_pcall(L, 1, 0, 0);
    lua_settop(L, top);
    return nullptr;
}

void TLuaParticleSystem::AccumulateInitStream()
{
    Accumulate(mInitStream, mInitDepth, "init");
}

void TLuaParticleSystem::AccumulateAnimStream()
{
    Accumulate(mAnimStream, mAnimDepth, "anim");
}

void TLuaParticleSystem::Accumulate(TParticleStream& stream, int& depth, const char* which)
{
    str why;
    int after = depth;
    if (mPendingBroken)
        WriteDbg("ERROR: particle statement left out of the %s stream: it did not compile", which);
    else if (!ParticleStreamFits(mPendingStream, &after, &why))
        WriteDbg("ERROR: particle statement left out of the %s stream: %s", which, why.c_str());
    else {
        stream.insert(stream.end(), mPendingStream.begin(), mPendingStream.end());
        depth = after;
    }
    mPendingStream.clear();
    mPendingBroken = false;
}
