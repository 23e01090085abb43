/*
 * Turns a script file into a binary Lua chunk that TScript::RunScript can load into its own state.
 * Get asks the asset cache first; on a miss it compiles in a temporary state, collects the dump
 * through writer, and offers the result to the cache.
 */
#include "core/script/script_code.h"

#include "core/asset/asset_manager.h"
#include "script/lauxlib.h"
#include "script/lua.h"

#include <vector>

namespace {

// The chunk writer: appends each block of the dump.
int writer(lua_State*, const void* p, size_t size, void* ud)
{
    auto* bytes = static_cast<std::vector<char>*>(ud);
    const char* block = static_cast<const char*>(p);
    bytes->insert(bytes->end(), block, block + size);
    return 1;
}

} // namespace

TClassId TScriptCode::ClassId()
{
    return KxClassIdOf(&TScriptCode::ClassId);
}

std::shared_ptr<TScriptCode> TScriptCode::Get(str file, str path, str* error)
{
    if (file.length() == 0)
        return nullptr;
    TAssetManager* assets = TAssetManager::GetInstance();
    if (assets) {
        // The file name alone is the key, so path matters only on a miss. An asset of another kind
        // under that name counts as a miss.
        std::shared_ptr<TAsset> cached = assets->GetAsset(file);
        if (cached && cached->IsKindOf(ClassId()))
            return std::static_pointer_cast<TScriptCode>(cached);
    }

    lua_State* L = lua_open();
    if (path.length() == 0)
        path = "assets/?;../?;?";
    // Set directly rather than by running text made from the path, so no
    // path can ever run as code.
    lua_pushstring(L, path.c_str());
    lua_setglobal(L, "LUA_PATH");

    std::shared_ptr<TScriptCode> code;
    if (luaL_loadfile(L, file.c_str()) != 0) {
        if (error) {
            // The text is taken before lua_close, which frees the message.
            const char* text = lua_tostring(L, -1);
            *error = text ? str(text) : str();
        }
    } else {
        std::vector<char> bytes;
        lua_dump(L, writer, &bytes);
        code = std::make_shared<TScriptCode>(str(bytes.data(), bytes.size()), unsigned(bytes.size()));
    }
    lua_close(L);

    if (assets)
        assets->AddAsset(file, code);
    return code;
}
