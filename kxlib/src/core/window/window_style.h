#pragma once
// TWindowStyle: the typed reader of a window's Lua description. Every window
// built from a script reads its settings through one: a key missing from the
// description is looked up in the script global gCurrentDefaultStyle and then
// along that table's "parent" chain, so that scripts set shared settings once
// (SetStyle, AppendStyle). Only nil counts as missing; the description's own
// "parent" field is not followed.
//
// The style reads through the description's script state and does not own
// the description. Reads never raise into native code: a failing __index is
// logged by the table reader and counts as missing.

#include "core/base/str.h"

struct lua_State;
class TLuaFunction;
class TLuaTable;

class TWindowStyle {
public:
    // A style over the description (null: every key comes from the default
    // style, or from the script globals of the window script's state).
    explicit TWindowStyle(TLuaTable* description);
    virtual ~TWindowStyle() = default;
    TWindowStyle(const TWindowStyle&) = delete;
    TWindowStyle& operator=(const TWindowStyle&) = delete;

    // Whether the key finds a value (in the description or a default style).
    bool Has(str key);
    // A numeric string converts; any other type reads as 0.
    double GetNumber(str key, double def);
    // GetNumber as a whole number: truncated toward zero, clamped to the
    // int range, not-a-number as 0.
    int GetInt(str key, int def);
    // A number reads as its text; any other type as "".
    str GetString(str key, str def);
    // A number is true unless 0; a string or another type is logged and
    // reads as false.
    bool GetBool(str key, bool def);
    // New readers the caller deletes; null when missing or of another type.
    TLuaTable* GetTable(str key);
    TLuaFunction* GetFunction(str key);

    TLuaTable* GetDescription() const { return mDescription; }

private:
    // Pushes the value the key finds; false, with nothing pushed, when it is
    // missing everywhere or there is no state to read.
    bool PushValue(const char* key);
    bool PushFromDescription(const char* key);
    bool PushFromDefaultStyle(const char* key);
    lua_State* State() const;

    TLuaTable* mDescription;  // not owned
};
