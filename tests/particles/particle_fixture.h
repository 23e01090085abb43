#pragma once
// Shared set-up of the particle tests: a working folder with an assets/
// tree scanned as the resource map, an asset manager, and helpers that run
// Lua in a particle system's state and read its particles.

#include "core/asset/asset_manager.h"
#include "core/file/file.h"
#include "core/render/particles/lua_particle_system.h"
#include "core/render/particles/particle_collection.h"
#include "core/script/script.h"
#include "script/lua.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ParticleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder.MakeFolder("assets");
        mFolder.MakeFolder("assets/fx");
        if (!mFolder.Enter())
            FAIL() << "cannot enter " << mFolder.Path();
        mAssets = new TAssetManager();
        TFile::ScanForResources();
    }

    void TearDown() override
    {
        delete mAssets;
        TFile::ShutDownFileSystem();
    }

    void WriteAsset(const std::string& name, const std::string& text)
    {
        mFolder.Write("assets/" + name, text);
        TFile::ShutDownFileSystem();
        TFile::ScanForResources();
    }

    // Runs Lua text in the system's state, leaving the stack as it was.
    static void Run(TLuaParticleSystem& system, const std::string& text)
    {
        lua_State* L = system.GetScript()->GetState();
        int top = lua_gettop(L);
        system.GetScript()->DoLuaString(text.c_str());
        lua_settop(L, top);
    }

    // The number an expression gives in the system's state.
    static double Eval(TLuaParticleSystem& system, const std::string& expression)
    {
        lua_State* L = system.GetScript()->GetState();
        int top = lua_gettop(L);
        system.GetScript()->DoLuaString(("return " + expression).c_str());
        double value = lua_tonumber(L, -1);
        lua_settop(L, top);
        return value;
    }

    // The live records, newest first, as copies of their first n floats.
    static std::vector<std::vector<float>> Live(const TLuaParticleSystem& system, int n)
    {
        std::vector<std::vector<float>> out;
        for (const float* record : system.GetCollection().GetLive())
            out.emplace_back(record, record + n);
        return out;
    }

    KxTempFolder mFolder{"kx-particles"};
    TAssetManager* mAssets = nullptr;
};
