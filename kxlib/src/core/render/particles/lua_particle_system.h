#pragma once
// TLuaParticleSystem: one running particle effect. The effect is a particle
// script (a file found through "?;assets/?;assets/fx/?" beside the effect's
// folder, or a string of Lua text) run once in the system's own script
// state, on top of the built-in particle library. The script declares
// per-particle members, sizes the pool, chooses a texture and a blend mode,
// and states as expressions how a particle starts and how it changes each
// step; those expressions are compiled into the init and anim streams,
// which run natively on every particle record (particle_machine.h).
//
// The owner creates a system per running effect, calls Init with the
// effect, then Update with the elapsed milliseconds and Draw with a
// position every frame, and polls IsDone.

#include "core/base/str.h"
#include "core/base/vec.h"
#include "core/render/particles/particle_function.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct lua_State;
class TParticleCollection;
class TParticleRenderer;
class TRandom;
class TScript;
class TScriptCode;

// A member's handle: its size in floats in the high 16 bits, its offset in
// the record (in floats) in the low 16 bits.
using ParticleMember = uint32_t;

// The generator every particle system draws from (fRange, fPick,
// f2dRadius, RandomRange, RandomFloat), made and seeded by the first system
// and deleted with the last.
extern TRandom* gRandom;
extern int gRandomCount;

class TLuaParticleSystem {
public:
    using PInstruction = ::PInstruction;

    // Floats a record may hold, and records a pool may hold (the renderer's
    // 16-bit indices reach no further).
    static constexpr int kMaxRecordSize = 255;
    static constexpr int kMaxParticles = 8192;
    static constexpr ParticleMember kNoMember = 0xFFFFFFFFu;

    // Null makes a 2D renderer that the system owns.
    explicit TLuaParticleSystem(TParticleRenderer* renderer);
    virtual ~TLuaParticleSystem();
    TLuaParticleSystem(const TLuaParticleSystem&) = delete;
    TLuaParticleSystem& operator=(const TLuaParticleSystem&) = delete;

    // A name containing ".lua" is an effect file, anything else Lua text.
    // False when the file is missing or does not compile; errors the script
    // raises while it runs are logged and do not count.
    virtual bool Init(str name);
    // Calls the script's Update with the seconds, then runs the anim stream
    // on every live particle.
    virtual void Update(int ms);
    // Draws the live particles offset by the position.
    void Draw(const TVec3& position);
    // Clamped to 0..1; multiplies every particle's alpha.
    void SetAlpha(float alpha);
    bool IsDone() const { return mDone; }

    // --- Bound as script globals ---

    void SetRendererOption1(str name, float value);
    // A new empty pool of n records; refused (logged) below 1 or above
    // kMaxParticles.
    void SetNumParticles(int n);
    void SetTexture(str name);
    // Creates particles, rounding up and carrying the difference.
    void CreateParticles(float n);
    // A new member of n floats after the last; kNoMember (logged) once the
    // pool is sized or when the record would pass kMaxRecordSize floats.
    ParticleMember Allocate(unsigned char n);
    int CompileParam(lua_State* L);
    int GetParticleMemberParts(lua_State* L);
    void AccumulateInitStream();
    void AccumulateAnimStream();
    void SetDone() { mDone = true; }

    // --- Internal ---

    // A fresh script state with the library run in it; every stream, member
    // and particle goes. Returns the library's status (0 when it ran).
    int NewScript();
    void RegisterFunction(str name, TParticleFunctionCreator creator);
    // A new node for the command, or empty (logged) when there is none.
    std::shared_ptr<TParticleFunction> GetParticleFunction(str name);
    void ProcessParticles(int ms);

    // --- For the owner's tools and tests ---

    TScript* GetScript() const { return mScript; }
    TParticleRenderer* GetRenderer() const { return mRenderer; }
    const TParticleCollection& GetCollection() const { return *mCollection; }
    int GetRecordSize() const { return mRecordSize; }
    const std::vector<uint8_t>& GetMemberSizes() const { return mMemberSizes; }
    const TParticleStream& GetInitStream() const { return mInitStream; }
    const TParticleStream& GetAnimStream() const { return mAnimStream; }
    const TParticleStream& GetPendingStream() const { return mPendingStream; }
    float GetAlpha() const { return mAlpha; }
    float GetSpawnAccumulator() const { return mSpawnAccumulator; }
    str GetFolder() const { return mFolder; }

private:
    void BindGlobals();
    int LuaAllocate(lua_State* L);
    void Accumulate(TParticleStream& stream, int& depth, const char* which);
    int CompileTable(lua_State* L, int index);
    void RunStream(const TParticleStream& stream, float* record, uint32_t elapsed);

    bool mOwnsRenderer = false;
    TParticleRenderer* mRenderer;
    TParticleCollection* mCollection;
    TScript* mScript = nullptr;
    std::shared_ptr<TScriptCode> mScriptCode;
    str mFolder;
    float* mRecords = nullptr;
    int mRecordSize = 0;
    std::vector<uint8_t> mMemberSizes;
    std::map<str, TParticleFunctionCreator> mCreators;
    TParticleStream mInitStream, mAnimStream, mPendingStream;
    float mAlpha = 1;
    bool mDone = false;
    float mSpawnAccumulator = 0;

    // Values each stream leaves on the value stack, so that an accumulated
    // statement is checked against what runs before it.
    int mInitDepth = 0, mAnimDepth = 0;
    // The pending statement met a command it cannot compile.
    bool mPendingBroken = false;
    int mCompileDepth = 0;
};
