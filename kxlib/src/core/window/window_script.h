#pragma once
// TWindowScript: the script that runs the built-in window-script library and
// the screen flow, in a script state of its own, as a platform task.
//
// First cut: the state with the platform functions scripts read the
// configuration through ("GetConfig", "IsEnabled", "GetTimer",
// "StringToClipboard") and the message metatable; the window API and its
// library come with the window system.

#include "core/base/classid.h"
#include "core/script/lua_binding.h"
#include "core/script/script.h"

class TLuaFunction;
class TMessage;
class TModalWindow;
class TWindow;

class TWindowScript : public TScript, public TLuaBindTarget {
public:
    // With a null state, opens its own.
    explicit TWindowScript(lua_State* state = nullptr);
    ~TWindowScript() override;

    // While a movie plays: stop it and resume the script. Otherwise nothing.
    void CloseRequested();
    bool EnableStringTable(bool on);
    bool IsStringTableEnabled() const { return mStringTable; }

    // Resumes the suspended main coroutine with (nil, closure): the
    // library's loop receives the closure as its yield's results and runs it.
    bool InjectFunction() override;

    // What the window manager tells the script. The script's window API
    // (window types by name, the current-window stack, messages for the
    // waiting coroutine) builds on these; for now they keep only their
    // ownership contracts.
    void AddWindowType(str name, TClassId classId);
    void PushWindow(TWindow* window);
    // A modal window was pushed or popped to the top (null: none is left).
    void NewModalWindow(TModalWindow* modal);
    // A message no window handled, and an optional command to run with it.
    // The script takes both; true when the waiting coroutine took them.
    virtual bool OnMessage(TMessage* message, TLuaFunction* command);

private:
    void RegisterPlatformFunctions();
    void CreateMessageMetatable();

    bool mStringTable = false;
};
