#pragma once
// TScript: a script task. It owns a script state with the engine's libraries,
// runs script files and script text, and, when a script file returns a
// function, runs that function as the state's main coroutine, resumed once
// per tick until it ends.
//
// Every error of a call made through a TScript goes to the script global
// _ALERT, which writes "Lua error: %s" to the debug log.

#include "core/base/str.h"
#include "core/task/anim_task.h"

#include <vector>

struct lua_State;
class TLuaTable;

class TScript : public TAnimTask {
public:
    // Uses L when given, else opens a state of its own; created paused.
    explicit TScript(lua_State* L);
    ~TScript() override;
    TScript(const TScript&) = delete;
    TScript& operator=(const TScript&) = delete;

    // The search path of script files: "assets/?;?;../?;../../?".
    static str mLuaPath;

    // The script that owns a state, or null. Kept natively: the script global
    // _SCRIPT is writable by scripts and is never trusted.
    static TScript* FromState(lua_State* L);

    void LuaInit();
    // Runs a script file (compiled once and cached while held). False when it
    // is missing, does not compile or fails.
    bool RunScript(str file);
    // Runs script text (length -1: all of it). One value stays on the stack:
    // the result, the load error, or nil after a run-time error.
    void DoLuaString(str text, int length = -1);
    // Calls the function under its nargs arguments, with _ALERT as the error
    // handler; while the main coroutine is suspended the call is injected
    // into it. A returned function becomes the main coroutine.
    int RunFunction(int nargs, int nresults);
    int Resume(int nargs);

    bool Animate() override;
    // Called with a closure on top while the main coroutine is suspended;
    // true when the closure was taken off the stack and run.
    virtual bool InjectFunction();

    bool CoroutineActive(int = 0);
    str PopString();
    void SetGlobalString(str name, str value);
    TLuaTable* GetGlobalTable(str name);
    void DeferDeleteTable(TLuaTable* table);

    lua_State* GetState() const { return mState; }

private:
    // Table arguments of bound calls are deleted when the next call into
    // the script starts; a call made while another is running (native code
    // called from the script that runs script itself) leaves them, since the
    // outer calls may still use theirs.
    void DeleteDeferredTables();
    class RunScope;
    friend class RunScope;
    void StartCoroutine();
    void PushAlertAtBase();

    lua_State* mState;
    std::vector<TLuaTable*> mDeferredTables;
    unsigned mRunDepth = 0;
};

// The _ALERT function: logs "Lua error: %s" with its first argument.
int LuaError(lua_State* L);
void LuaDebugOut(str text);
