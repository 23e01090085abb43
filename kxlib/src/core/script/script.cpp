/*
 * Runs Lua files and text in a state the task closes when destroyed, even one passed in. Source is
 * loaded as a function on the stack and handed to RunFunction, which calls it with _ALERT as
 * handler or, while the main coroutine is suspended, first offers it to InjectFunction. A function
 * returned by that call is started with lua_resume, and Animate resumes it until it ends or fails.
 * All these paths share one Lua stack, so each step relies on what the last one left there.
 */
#include "core/script/script.h"

#include "core/base/debug.h"
#include "core/file/file.h"
#include "core/script/lua_binding.h"
#include "core/script/lua_object_wrapper.h"
#include "core/script/script_code.h"
#include "script/lauxlib.h"
#include "script/lua.h"
#include "script/lualib.h"

str TScript::mLuaPath = "assets/?;?;../?;../../?";

namespace {

// The registry key under which a state keeps its owning script.
char gOwnerKey;

// The indent limit also ends the dump of a table that contains itself. DumpTable starts at 2 and
// each level adds 2, so levels at 2, 4, 6, 8 and 10 are printed and a sixth, at 12, becomes '...'.
const char* const kDumpTableText =
    "function _Internal_DumpEntry(key, value, indent)\n"
    "  local pad = string.rep(' ', indent)\n"
    "  if type(value) == 'table' then\n"
    "    return pad .. tostring(key) .. ' -> {\\n' .. _Internal_DumpTable(value, indent + 2) .. pad .. '}\\n'\n"
    "  end\n"
    "  return pad .. tostring(key) .. ' -> ' .. tostring(value) .. '\\n'\n"
    "end\n"
    "function _Internal_DumpTable(t, indent)\n"
    "  indent = indent or 0\n"
    "  if indent > 10 then return string.rep(' ', indent) .. '...\\n' end\n"
    "  local text = ''\n"
    "  table.foreach(t, function(k, v) text = text .. _Internal_DumpEntry(k, v, indent) end)\n"
    "  return text\n"
    "end\n"
    "function DumpTable(t)\n"
    "  DebugOut('Dump Table: \\n' .. _Internal_DumpTable(t, 2))\n"
    "  _accumulated_table_data = ''\n"
    "end\n";

// The inner function is not variadic, so its arg is the outer call's table, kept as an upvalue. At
// most six arguments reach f.
const char* const kGetClosureText =
    "function GetClosure( f, ... ) return function() return f( arg[1], arg[2], arg[3], arg[4], "
    "arg[5], arg[6] ); end; end";

} // namespace

// Any error value is named: tables and the like by their type, wide
// messages as UTF-8.
int LuaError(lua_State* L)
{
    WriteDbg("Lua error: %s", luaL_errortext(L, 1).c_str());
    // With no result from the handler, lua_pcall leaves nil as the error value, so DoLuaString
    // does not report the same error twice.
    return 0;
}

void LuaDebugOut(str)
{
}

TScript::TScript(lua_State* L) : TAnimTask(nullptr), mState(L ? L : lua_open())
{
    Pause();
    LuaInit();
}

TScript::~TScript()
{
    DeleteDeferredTables();
    // Finalizers run by lua_close can still reach native code; with this entry cleared, FromState
    // gives them null instead of a script being destroyed.
    lua_pushlightuserdata(mState, &gOwnerKey);
    lua_pushnil(mState);
    lua_rawset(mState, LUA_REGISTRYINDEX);
    lua_close(mState);
}

TScript* TScript::FromState(lua_State* L)
{
    if (!L)
        return nullptr;
    // Coroutines share their state's registry, so a coroutine's L finds the same script. A missing
    // entry reads as nil, which lua_touserdata turns into null.
    lua_pushlightuserdata(L, &gOwnerKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    TScript* script = static_cast<TScript*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return script;
}

void TScript::LuaInit()
{
    lua_State* L = mState;
    luaopen_base(L);
    luaopen_string(L);
    luaopen_table(L);
    lua_settop(L, 0);

    lua_pushstring(L, "_ALERT");
    lua_pushcfunction(L, LuaError);
    lua_settable(L, LUA_GLOBALSINDEX);

    lua_pushstring(L, "DebugOut");
    lua_pushdirectclosure(L, LuaDebugOut, 0);
    lua_settable(L, LUA_GLOBALSINDEX);

    lua_dobuffer(L, kDumpTableText, strlen(kDumpTableText), "DumpTable");
    lua_settop(L, 0);

    lua_pushstring(L, "_SCRIPT");
    lua_pushlightuserdata(L, this);
    lua_settable(L, LUA_GLOBALSINDEX);

    lua_pushlightuserdata(L, &gOwnerKey);
    lua_pushlightuserdata(L, this);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

// Counts the calls into the script in progress; the outermost one deletes
// the table arguments left from before.
class TScript::RunScope {
public:
    explicit RunScope(TScript& script) : mScript(script)
    {
        // A first call takes the depth from 0 to 1 and deletes; a call nested inside it goes from
        // 1 to 2 and deletes nothing.
        if (mScript.mRunDepth++ == 0)
            mScript.DeleteDeferredTables();
    }
    ~RunScope() { --mScript.mRunDepth; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    TScript& mScript;
};

void TScript::DeleteDeferredTables()
{
    // The member is emptied before the deletes, so a table deferred during them waits for the next
    // round and cannot disturb the loop.
    std::vector<TLuaTable*> tables;
    tables.swap(mDeferredTables);
    for (TLuaTable* table : tables)
        delete table;
}

void TScript::DeferDeleteTable(TLuaTable* table)
{
    // Takes ownership: pass a table once and do not delete it elsewhere.
    mDeferredTables.push_back(table);
}

bool TScript::CoroutineActive(int)
{
    return kx::MainThreadSuspended(mState);
}

void TScript::PushAlertAtBase()
{
    // Index 1 gives lua_pcall a fixed handler position however deep the stack is. Absolute indices
    // of everything else move up by one until the caller removes it.
    lua_getglobal(mState, "_ALERT");
    lua_insert(mState, 1);
}

int TScript::RunFunction(int nargs, int nresults)
{
    lua_State* L = mState;
    RunScope scope(*this);

    if (CoroutineActive() && nresults <= 1) {
        PushAlertAtBase();
        lua_getglobal(L, "GetClosure");
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            lua_dostring(L, kGetClosureText);
            lua_getglobal(L, "GetClosure");
        }
        // GetClosure(f, args...) -> a closure calling f with those arguments.
        lua_insert(L, -(nargs + 2));
        // With two arguments, index -4 held f and now holds GetClosure, followed by f and both
        // arguments; f therefore counts as one more argument.
        if (lua_pcall(L, nargs + 1, 1, 1) != 0) {
            lua_remove(L, 1);
            return LUA_ERRRUN;
        }
        TLuaFunction closure(L);
        closure.Push();
        // The resume has replaced the frame that held _ALERT: index 1 now
        // belongs to the coroutine's next yield (and may not exist), so it
        // is left alone; the next resume discards it.
        if (InjectFunction())
            return 0;
        // The closure was taken off the stack by the refused injection, so it is pushed again for
        // a direct call. Its arguments are already bound, hence nargs becomes 0.
        closure.Push();
        lua_remove(L, 1);
        nargs = 0;
    }

    PushAlertAtBase();
    int status = lua_pcall(L, nargs, nresults, 1);
    lua_remove(L, 1);
    if (status != 0) {
        if (nresults >= 2)
            WriteDbg("TScript::RunFunction failure. Too many return results? (%d, FAILURE CODE %d)",
                     nresults, status);
        return status;
    }
    // lua_resume would now continue the suspended coroutine, not start a returned function, so
    // such a function just stays on the stack as the result.
    if (CoroutineActive())
        return 0;
    if (nresults == 1 && lua_isfunction(L, -1))
        StartCoroutine();
    return 0;
}

void TScript::StartCoroutine()
{
    if (GetTimeUntilReady() == -1)
        SetDelay(0, true, true, false);
    if (lua_resume(mState, 0) != 0) {
        WriteDbg("lua_resume error: %s", luaL_errortext(mState, -1).c_str());
    }
}

int TScript::Resume(int nargs)
{
    RunScope scope(*this);
    int status = lua_resume(mState, nargs);
    // lua_resume takes no error handler, so the message is logged here and then popped, not passed
    // to _ALERT.
    if (status != 0) {
        WriteDbg("lua_resume ERROR: %s", luaL_errortext(mState, -1).c_str());
        lua_pop(mState, 1);
    }
    return status;
}

bool TScript::Animate()
{
    if (Resume(0) != 0)
        Pause();
    // Status 0 covers both a yield and a normal return, so only this check notices that the
    // coroutine has finished.
    if (!CoroutineActive())
        Pause();
    return true;
}

bool TScript::InjectFunction()
{
    lua_pop(mState, 1);
    return false;
}

bool TScript::RunScript(str file)
{
    lua_State* L = mState;
    int top = lua_gettop(L);
    if (file.length() == 0 || !TFile::Exists(file))
        return false;

    str error;
    std::shared_ptr<TScriptCode> code = TScriptCode::Get(file, mLuaPath, &error);
    bool loaded = code && luaL_loadbuffer(L, code->GetCode(), code->GetLength(), file.c_str()) == 0;
    if (loaded) {
        int status = RunFunction(0, 1);
        lua_settop(L, top);
        if (status == 0)
            return true;
        WriteDbg("Failed to run script %s: %d", file.c_str(), status);
        return false;
    }
    if (!code && error.length() == 0)
        error = str::getFormatted("cannot compile %s", file.c_str());
    // Without compiled code, error holds the text to push. If loading the compiled chunk failed,
    // error is empty and Lua's message is on top, so _ALERT is moved beneath it.
    lua_getglobal(L, "_ALERT");
    if (error.length())
        lua_pushstring(L, error.c_str());
    else
        lua_insert(L, -2);
    lua_call(L, 1, 0);
    lua_settop(L, top);
    return false;
}

void TScript::DoLuaString(str text, int length)
{
    lua_State* L = mState;
    unsigned size = length < 0 ? text.length() : unsigned(length);
    const char* word = "parsing";
    if (luaL_loadbuffer(L, text.c_str(), size, text.c_str()) == 0) {
        if (RunFunction(0, 1) == 0)
            return;
        word = "running";
    }
    int top = lua_gettop(L);
    int type = lua_type(L, -1);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        str message = str::getFormatted("Lua Error: %s\n\twhen %s", lua_tostring(L, -1), word);
        WriteDbg("DoLuaString %s %s", message.c_str(), text.c_str());
        lua_getglobal(L, "LuaErrorMessage");
        if (!lua_isnil(L, -1)) {
            lua_pushstring(L, message.c_str());
            lua_call(L, 1, 0);
        }
    }
    // Drops whatever the LuaErrorMessage lookup left but keeps the error value below it, the one
    // value callers expect.
    lua_settop(L, top);
}

str TScript::PopString()
{
    const char* text = lua_tostring(mState, -1);
    str result = text ? str(text) : str();
    lua_pop(mState, 1);
    return result;
}

void TScript::SetGlobalString(str name, str value)
{
    lua_pushstring(mState, name.c_str());
    lua_pushstring(mState, value.c_str());
    lua_settable(mState, LUA_GLOBALSINDEX);
}

TLuaTable* TScript::GetGlobalTable(str name)
{
    lua_getglobal(mState, name.c_str());
    // The caller owns the returned object.
    if (lua_istable(mState, -1))
        return new TLuaTable(mState);
    lua_pop(mState, 1);
    return nullptr;
}
