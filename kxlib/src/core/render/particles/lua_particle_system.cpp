/*
 * Runs a particle effect described by a Lua script. The script lays out the particle record, sizes
 * the pool and fills two instruction streams: one is run once on each new particle, the other on
 * the live particles at every update. NewScript prepares a fresh Lua state, Init then runs the
 * effect in it, and the script calls back through the functions that BindGlobals exposes. Members
 * have to be allocated before the pool is sized, because the record size fixes the memory layout
 * that the collection, the stream runner and the renderer share.
 */
#include "core/render/particles/lua_particle_system.h"

#include "core/base/debug.h"
#include "core/base/random.h"
#include "core/file/file.h"
#include "core/render/animated_texture.h"
#include "core/render/particles/particle_collection.h"
#include "core/render/particles/particle_library.h"
#include "core/render/particles/particle_machine.h"
#include "core/render/particles/particle_nodes.h"
#include "core/render/particles/particle_renderer.h"
#include "core/render/texture.h"
#include "core/script/lua_binding.h"
#include "core/script/script.h"
#include "core/script/script_code.h"
#include "script/lauxlib.h"
#include "script/lua.h"
#include "script/lualib.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// One generator serves all particle systems. gRandomCount counts the living ones: the first
// creates the generator and the destructor of the last deletes it.
TRandom* gRandom = nullptr;
int gRandomCount = 0;

TLuaParticleSystem::TLuaParticleSystem(TParticleRenderer* renderer) : mRenderer(renderer)
{
    if (!mRenderer) {
        // A renderer passed in stays the caller's; mOwnsRenderer makes the destructor delete only
        // one created here.
        mRenderer = new T2dParticleRenderer();
        mOwnsRenderer = true;
    }
    mCollection = new TParticleCollection();
    if (!gRandom) {
        uint32_t words[4];
        kxGenerateGUID(words);
        gRandom = new TRandom();
        gRandom->SeedArray(words, 4);
    }
    gRandomCount++;
    // Has to come last: it resets mCollection and binds gRandom into the script, so both must
    // exist by now.
    NewScript();
}

TLuaParticleSystem::~TLuaParticleSystem()
{
    if (--gRandomCount == 0) {
        delete gRandom;
        gRandom = nullptr;
    }
    delete mScript;
    delete mCollection;
    delete[] mRecords;
    if (mOwnsRenderer)
        delete mRenderer;
}

// Drops everything the previous script built, pool included, and starts over with an empty record
// layout. The result is the status of running the built-in particle library.
int TLuaParticleSystem::NewScript()
{
    delete mScript;
    mPendingStream.clear();
    mAnimStream.clear();
    mInitStream.clear();
    mInitDepth = mAnimDepth = 0;
    mPendingBroken = false;
    mMemberSizes.clear();
    // The collection lets go of the records before their memory is freed. Setting mRecords to null
    // also reopens Allocate, which refuses to work while a pool exists.
    mCollection->Reset();
    delete[] mRecords;
    mRecords = nullptr;

    mScript = new TScript(nullptr);
    lua_State* L = mScript->GetState();
    luaopen_math(L);
    lua_settop(L, 0);
    mRecordSize = 0;

    mCreators.clear();
    mCreators["assign"] = FAssignDynamicCreate;
    mCreators["lt"] = FLtDynamicCreate;
    mCreators["le"] = FLeDynamicCreate;
    mCreators["add"] = FAddDynamicCreate;
    mCreators["mul"] = FMulDynamicCreate;
    mCreators["div"] = FDivDynamicCreate;
    mCreators["sub"] = FSubDynamicCreate;
    mCreators["index"] = FIndexDynamicCreate;
    mCreators["newindex"] = FNewIndexDynamicCreate;

    // Unlike the entries above, these also get a Lua function of the same name. fLess and
    // fLessEqual share their creators with lt and le.
    RegisterFunction("fTimeScale", FTimeScaleDynamicCreate);
    RegisterFunction("fAge", FAgeDynamicCreate);
    RegisterFunction("fPick", FPickDynamicCreate);
    RegisterFunction("fFade", FFadeDynamicCreate);
    RegisterFunction("f2dRadius", F2dRadiusDynamicCreate);
    RegisterFunction("f2dRotation", F2dRotationDynamicCreate);
    RegisterFunction("fVec", FVecDynamicCreate);
    RegisterFunction("fRange", FRangeDynamicCreate);
    RegisterFunction("fExpire", FExpireDynamicCreate);
    RegisterFunction("fLess", FLtDynamicCreate);
    RegisterFunction("fLessEqual", FLeDynamicCreate);

    BindGlobals();

    // Runs after the bindings and creators are in place, so the library's top-level code can
    // already use them.
    int status = lua_dobuffer(L, kParticleLibraryText, strlen(kParticleLibraryText), "particles.lua");
    lua_settop(L, 0);
    return status;
}

void TLuaParticleSystem::BindGlobals()
{
    lua_State* L = mScript->GetState();
    // lua_setglobal pops the value it stores, so each push below is paired with one name and the
    // stack stays level.
    auto global = [L](const char* name) { lua_setglobal(L, name); };

    // Starts out empty; LuaAllocate looks it up by name and attaches it as the metatable of each
    // member handle.
    lua_newtable(L);
    global("ParticleMemberMT");
    lua_pushdirectclosure(L, this, &TLuaParticleSystem::SetRendererOption1, 0);
    global("SetRendererOption1");
    lua_pushdirectclosure(L, this, &TLuaParticleSystem::SetNumParticles, 0);
    global("SetNumParticles");
    lua_pushdirectclosure(L, this, &TLuaParticleSystem::SetTexture, 0);
    global("_SetTexture");
    lua_pushdirectclosure(L, this, &TLuaParticleSystem::CreateParticles, 0);
    global("CreateParticles");
    lua_pushdirectclosure(L, this, &TLuaParticleSystem::LuaAllocate, 0);
    global("Allocate");
    lua_pushdirectclosure(L, gRandom, &TRandom::RandRange, 0);
    global("RandomRange");
    lua_pushdirectclosure(L, gRandom, &TRandom::RandFloat, 0);
    global("RandomFloat");
    lua_pushdirectclosure(L, this, &TLuaParticleSystem::CompileParam, 0);
    global("CompileParam");
    lua_pushdirectclosure(L, this, &TLuaParticleSystem::GetParticleMemberParts, 0);
    global("GetParticleMemberParts");
    lua_pushdirectclosure(L, this, &TLuaParticleSystem::AccumulateInitStream, 0);
    global("AccumulateInitStream");
    lua_pushdirectclosure(L, this, &TLuaParticleSystem::AccumulateAnimStream, 0);
    global("AccumulateAnimStream");
    lua_pushdirectclosure(L, this, &TLuaParticleSystem::SetDone, 0);
    global("Done");
}

// For fAge this defines "function fAge(...) return CreateValue('fAge',arg); end", where arg is the
// table in which Lua 5.0 collects the arguments. CreateValue is looked up only when the function
// is called, so it need not exist at registration.
void TLuaParticleSystem::RegisterFunction(str name, TParticleFunctionCreator creator)
{
    mCreators[name] = creator;
    lua_State* L = mScript->GetState();
    int top = lua_gettop(L);
    mScript->DoLuaString(
        str::getFormatted("function %s(...) return CreateValue('%s',arg); end", name.c_str(), name.c_str()));
    lua_settop(L, top);
}

// A name containing ".lua" is loaded as a file; any other string is itself run as Lua source. True
// means that the code was found and handed to the script, not that it ran without errors.
bool TLuaParticleSystem::Init(str name)
{
    mSpawnAccumulator = 0;
    lua_State* L = mScript->GetState();
    int top = lua_gettop(L);
    if (name.find(".lua") != str::npos) {
        if (!TFile::Exists(name))
            return false;
        // "fx/smoke/a.lua" gives the folder "fx/smoke/". The slash is kept because SetTexture puts
        // the folder directly in front of the texture name.
        unsigned slash = name.find('/', kStrBackward);
        mFolder = slash == str::npos ? str() : name.substr(0, int(slash + 1));
        mScriptCode = TScriptCode::Get(name, mFolder + "?;assets/?;assets/fx/?", nullptr);
        if (!mScriptCode)
            return false;
        mScript->DoLuaString(str(mScriptCode->GetCode(), mScriptCode->GetLength()),
                             int(mScriptCode->GetLength()));
    } else {
        mScript->DoLuaString(name, -1);
    }
    lua_settop(L, top);
    mDone = false;
    return true;
}

void TLuaParticleSystem::Update(int ms)
{
    // The seconds pass through their six-decimal text so that the script
    // sees exactly the number "Update(%f);" would give it (16 ms: 0.016),
    // without compiling that text every frame.
    char seconds[64];
    snprintf(seconds, sizeof seconds, "%f", double(float(ms) / 1000.0f));
    lua_State* L = mScript->GetState();
    int top = lua_gettop(L);
    lua_getglobal(L, "Update");
    lua_pushnumber(L, strtod(seconds, nullptr));
    mScript->RunFunction(1, 0);
    lua_settop(L, top);
    ProcessParticles(ms);
}

void TLuaParticleSystem::ProcessParticles(int ms)
{
    if (mCollection->GetCount() == 0)
        return;
    // A negative time counts as 0: cast to unsigned, -1 would become more than four billion
    // milliseconds.
    TParticleStreamRunner runner(this, mAnimStream, mMemberSizes, mRecordSize, uint32_t(std::max(ms, 0)));
    const TParticleCollection::TRecordList& live = mCollection->GetLive();
    // A false result from Run ends the particle. Expire then supplies the iterator to go on with,
    // so the loop steps forward itself only when the particle stays.
    for (auto it = live.begin(); it != live.end();) {
        if (runner.Run(*it))
            ++it;
        else
            it = mCollection->Expire(it);
    }
}

// n may be a fraction, and the remainder carries over between calls. With 0.5 per call from 0, the
// first call spawns one and leaves -0.5, the second reaches 0 and spawns none, and the third
// spawns again.
void TLuaParticleSystem::CreateParticles(float n)
{
    if (mCollection->GetCapacity() == 0)
        return;
    // A NaN would stop all spawning for good, an infinity would never be
    // spent.
    if (!std::isfinite(n))
        return;
    mSpawnAccumulator += n;
    if (!(mSpawnAccumulator > 0))
        return;
    TParticleStreamRunner runner(this, mInitStream, mMemberSizes, mRecordSize, 0);
    const int prototypeSize = std::min(mRenderer->GetPrototypeParticleSize(), mRecordSize);
    const float* prototype = mRenderer->GetPrototypeParticle();
    while (mSpawnAccumulator > 0) {
        mSpawnAccumulator -= 1;
        // A full pool ends the loop and the rest stays owed: 5 due with 2 free records spawns 2
        // and leaves 2, since the failed attempt is deducted too.
        float* record = mCollection->TakeFree();
        if (!record)
            return;
        // A reused record still holds its last particle's values, so it is zeroed first. The
        // prototype then fills the leading members, and the init stream runs last so that the
        // script's values win.
        std::fill(record, record + mRecordSize, 0.0f);
        std::copy(prototype, prototype + prototypeSize, record);
        runner.Run(record);
    }
}

void TLuaParticleSystem::SetNumParticles(int n)
{
    if (n < 1 || n > kMaxParticles) {
        WriteDbg("ERROR: SetNumParticles(%d): a pool holds 1 to %d particles", n, kMaxParticles);
        return;
    }
    // The renderer reads the standard members of every record.
    if (mRecordSize < mRenderer->GetPrototypeParticleSize()) {
        WriteDbg("ERROR: SetNumParticles: records of %d floats lack the standard members", mRecordSize);
        return;
    }
    // The collection receives the new block right after the old one is freed, so it is not left
    // with pointers into released memory.
    delete[] mRecords;
    // The product is formed in size_t, and the trailing () sets every float to zero.
    mRecords = new float[size_t(mRecordSize) * size_t(n)]();
    mCollection->InitNumParticles(n, mRecordSize, mRecords);
}

// Packs the size into the high half and the offset into the low half: 3 floats after 4 already
// taken give 3 << 16 | 4 = 0x30004. Once a pool exists the call is refused, because its records
// have no room for another member.
ParticleMember TLuaParticleSystem::Allocate(unsigned char n)
{
    if (mRecords) {
        WriteDbg("ERROR: Allocate(%d) after SetNumParticles: allocate every member before sizing the pool", n);
        return kNoMember;
    }
    if (mRecordSize + n > kMaxRecordSize) {
        WriteDbg("ERROR: Allocate(%d): a particle record holds at most %d floats", n, kMaxRecordSize);
        return kNoMember;
    }
    ParticleMember member = ParticleMember(n) << 16 | ParticleMember(mRecordSize);
    mRecordSize += n;
    mMemberSizes.push_back(n);
    return member;
}

int TLuaParticleSystem::LuaAllocate(lua_State* L)
{
    unsigned char n = static_cast<unsigned char>(luaL_num2int(lua_tonumber(L, 1)) & 255);
    ParticleMember member = Allocate(n);
    if (member == kNoMember)
        return 0;
    // The pointer carries the packed handle itself, not an address, so it must not be
    // dereferenced; GetParticleMemberParts casts it back to a number.
    lua_newuserdatabox(L, reinterpret_cast<void*>(uintptr_t(member)));
    lua_getglobal(L, "ParticleMemberMT");
    if (lua_istable(L, -1))
        lua_setmetatable(L, -2);
    else
        lua_pop(L, 1);
    return 1;
}

int TLuaParticleSystem::GetParticleMemberParts(lua_State* L)
{
    ParticleMember member = ParticleMember(reinterpret_cast<uintptr_t>(lua_touserdata(L, 1)));
    // Undoes the packing of Allocate, offset first: 0x30004 gives 4, then 3.
    lua_pushnumber(L, int16_t(member & 0xFFFF));
    lua_pushnumber(L, member >> 16);
    return 2;
}

void TLuaParticleSystem::SetTexture(str name)
{
    name = mFolder + name;
    std::shared_ptr<TTexture> texture;
    // Only a name that ends in ".xml" is an animated texture: "spark.xml" has it at 5, and 5 + 4
    // is the length 9. "a.xml.png" is loaded as a plain texture.
    unsigned xml = name.find(".xml");
    if (xml != str::npos && xml + 4 == name.length())
        texture = TAnimatedTexture::Get(name, "", "");
    else
        texture = TTexture::Get(name, 0);
    if (!texture)
        WriteDbg("ERROR: particle texture %s not found", name.c_str());
    mRenderer->SetTexture(texture);
}

void TLuaParticleSystem::SetRendererOption1(str name, float value)
{
    // The renderer option takes four floats; the script's single value goes first and the others
    // are 0.
    const float values[4] = {value, 0, 0, 0};
    mRenderer->SetRendererOption(name, values);
}

void TLuaParticleSystem::Draw(const TVec3& position)
{
    if (mCollection->GetCount() == 0)
        return;
    mRenderer->Draw(position, mAlpha, mCollection->GetLive(), mCollection->GetCapacity());
}

// Keeps the value within 0 to 1: 1.5 gives 1 and -0.5 gives 0. It takes effect at the next Draw,
// which passes it to the renderer.
void TLuaParticleSystem::SetAlpha(float alpha)
{
    // Written so that a NaN gives 0.
    mAlpha = alpha > 1 ? 1 : (alpha > 0 ? alpha : 0);
}
