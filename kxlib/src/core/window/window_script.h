#pragma once
// TWindowScript: the script that runs the built-in window-script library and
// the screen flow, in a script state of its own, as a platform task.
//
// First cut: the state with the platform functions scripts read the
// configuration through ("GetConfig", "IsEnabled", "GetTimer",
// "StringToClipboard") and the message metatable; the window API and its
// library come with the window system.

#include "core/script/lua_binding.h"
#include "core/script/script.h"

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

private:
    void RegisterPlatformFunctions();
    void CreateMessageMetatable();

    bool mStringTable = false;
};
