#pragma once
// Native handles on script values. A wrapper keeps one value alive in its
// state's registry, under a light userdata key that is the wrapper's own
// address, so a wrapper never moves and a copy takes a slot of its own.
// Wrappers always hold the state's main thread, never the coroutine that
// happened to create them: a coroutine may be collected before the wrapper.
//
// TLuaTable reads configuration and description tables with typed getters
// that fall back to the caller's default. The getters never raise: a value
// that is not a table, or an __index that fails, is logged and answered with
// the default.

#include "core/base/color.h"
#include "core/base/str.h"

struct lua_State;

class TLuaObjectWrapper {
public:
    // Pops the value on top of L's stack into the new wrapper.
    explicit TLuaObjectWrapper(lua_State* L);
    TLuaObjectWrapper(TLuaObjectWrapper& other);
    TLuaObjectWrapper& operator=(const TLuaObjectWrapper&) = delete;
    virtual ~TLuaObjectWrapper();

    void Push();
    // The value as lua_tostring gives it; empty for anything but strings and
    // numbers.
    str AsString();
    lua_State* GetState() const { return mState; }

protected:
    lua_State* mState;
};

class TLuaTable : public TLuaObjectWrapper {
public:
    explicit TLuaTable(lua_State* L) : TLuaObjectWrapper(L) {}
    explicit TLuaTable(TLuaObjectWrapper& w) : TLuaObjectWrapper(w) {}

    // Pushes t[key] (metamethods apply); false, with nothing pushed, for nil.
    bool PushValue(const char* key);
    bool PushValue(double index);

    str GetString(const char* key, str def);
    str GetString(double index, str def);
    double GetNumber(const char* key, double def);
    double GetNumber(double index, double def);
    bool GetBoolean(const char* key, bool def);
    // A new wrapper (the caller deletes it) when the value is a table.
    TLuaTable* GetTable(const char* key);
    TLuaTable* GetTable(double index);
    // Entries 1..4 of the sub-table are red, green, blue and alpha; a missing
    // entry keeps the default's component.
    TColor GetColor(str key, const TColor& def);
    TColor GetColor(double index, const TColor& def);
    // Iteration in next order. Start with *key null; each call returns a new
    // value wrapper (the caller deletes it) and replaces *key (deleted by the
    // next call); null at the end.
    TLuaObjectWrapper* GetNext(TLuaObjectWrapper** key);
    int GetSize();

    // Hands the table to the script that owns its state, which deletes it
    // before its next entry into Lua.
    static void DeferDelete(TLuaTable* table);

private:
    template <class Key>
    bool PushField(Key key);
    template <class Key>
    TColor ReadColor(Key key, const TColor& def);
};

class TLuaFunction : public TLuaObjectWrapper {
public:
    explicit TLuaFunction(lua_State* L) : TLuaObjectWrapper(L) {}
};

namespace kx {

// The main thread of the state L belongs to.
lua_State* MainThread(lua_State* L);
// Whether the main thread is suspended in a yield.
bool MainThreadSuspended(lua_State* L);

} // namespace kx
