#pragma once
// TWindowScript: the Lua window layer. It owns the script state in which the
// game's window descriptions, dialog scripts and main-loop script run, and
// runs as a platform task that resumes the script's main coroutine. It
// registers the Lua window API, keeps the window types by name (each with a
// Lua constructor), builds windows from description tables into the current
// window, and hands window messages to the coroutine that waits for them.
// Its constructor ends by running the built-in window-script library
// (screen_init.lua, compiled into the program), which builds the Lua side on
// top: DoWindow, DoModal, WaitForMessage and the rest.
//
// A message no window handled comes here, with an optional command to run:
// - the coroutine waits in HandleGetMessage: it is resumed with (message,
//   command) at once;
// - the coroutine is suspended elsewhere (a plain yield): the command runs
//   at once, outside it, and the message waits in gMessageQueue for the
//   coroutine's next wait;
// - Lua is running (a description being read): both wait, in gMessageQueue
//   and gCommandQueue; the library takes waiting messages newest first;
// - there is no coroutine (none started yet, or it ended or failed): the
//   message is deleted with a logged line, so that nothing piles up.
//
// Names and texts reach the script state through the stack, never through
// generated source, so they may hold any character.
//
// The class is split over three sources: window_script.cpp (life cycle,
// window types, the current-window stack, building windows),
// window_script_messages.cpp (the coroutine and messages) and
// window_script_api.cpp (the Lua functions).

#include "core/base/classid.h"
#include "core/script/lua_binding.h"
#include "core/script/script.h"

#include <map>
#include <vector>

class TFlashHost;
class TLuaFunction;
class TMessage;
class TModalWindow;
class TWindow;
class TWindowStyle;

class TWindowScript : public TScript, public TLuaBindTarget {
public:
    // Where the coroutine is, as HandleGetMessage and the resumes leave it.
    enum EWaitState {
        kWaitFailed = 0,         // the last resume failed
        kNotWaiting = 1,
        kWaitingForMessage = 3,  // suspended in HandleGetMessage
    };

    // With a null state, opens its own.
    explicit TWindowScript(lua_State* state = nullptr);
    ~TWindowScript() override;

    // The task's resume: a wait whose delay ran out gets no values.
    bool Animate() override;
    // Resumes the suspended coroutine with (nil, the function on top of the
    // stack): a coroutine waiting for a message receives the function as
    // its command. True when the resume succeeded.
    bool InjectFunction() override;
    // The user asks to close the application: a playing movie stops and the
    // coroutine, which waits for it, resumes. Otherwise nothing.
    void CloseRequested();
    // Whether text windows read their labels as string-table ids. Returns
    // the previous setting.
    bool EnableStringTable(bool on);
    bool IsStringTableEnabled() const { return mStringTable; }
    int GetWaitState() const { return mWaitState; }

    // Window types by script name: Name{...} in a description creates a
    // window of the class. A second registration of a name replaces it.
    void AddWindowType(str name, TClassId classId);
    // 0 for a name never registered.
    TClassId GetWindowType(str name) const;
    // Runs the chunk, which returns a function maker, and calls the maker
    // with the argument: a value reaches the new function without becoming
    // source text. True with the function on top of the stack; otherwise
    // the stack holds what went wrong (an error message, or another value).
    bool PushMadeFunction(const char* maker, const char* chunkName, str argument);

    // The current-window stack: new windows go into its last entry.
    void PushWindow(TWindow* window);
    // The top modal window changed (null: none is left): building starts
    // afresh in it.
    void NewModalWindow(TModalWindow* modal);
    TWindow* GetCurrentWindow() const;
    // The window was queued for destruction: it and everything inside it
    // leave the stack.
    void ForgetWindowTree(TWindow* window);
    // The window is being deleted (only its address is still good).
    void ForgetWindow(TWindow* window);

    // Creates the window the description's "typename" names and makes it
    // current (InitWindow). False, with a logged line, when the type is
    // unknown or cannot be created.
    bool GenericCreate(TLuaTable* description);
    // The current window adopts the window, which then reads its style and
    // becomes the current window; gDialogWidth and gDialogHeight get its
    // size. A window that no current window takes is deleted: false.
    bool InitWindow(TWindow* window, TWindowStyle& style);

    // Takes the message (null: a kLuaAction without name) and the command;
    // see the class comment. True when the script kept the message.
    virtual bool OnMessage(TMessage* message, TLuaFunction* command);

    // gDialogTable.body and gDialogTable.title, for a dialog's script.
    void SetDialogTexts(str body, str title);

    // Movies: the movie host plays one at a time.
    bool StartMovie(str file, bool translate, bool allowInput);
    bool IsMoviePlaying();
    void StopMovie();

private:
    // window_script.cpp
    void RegisterEngineWindowTypes();
    void CreateMessageMetatable();
    void RunLibrary();
    void SetGlobalNumber(const char* name, double value);

    // window_script_api.cpp: the Lua functions, and those of them that work
    // on the current-window stack.
    void RegisterFunctions();
    void PostCreate(TLuaTable* description, str typeName);
    void SetWindowName(str name);
    void DoSelectLayer(int layer);
    void PopWindow();
    void RealSetFocus(str name);
    TMessage* CreateCloseMessage();
    void DestroyWindow(str name);
    void DoFitToChildren();

    // window_script_messages.cpp
    int HandleGetMessage(lua_State* L);
    // Pushes the message as a script value; the script owns it from then on.
    void PushMessage(TMessage* message);
    // Pushes the command's function and deletes the handle.
    void PushCommand(TLuaFunction* command);
    // Appends the value on top of the stack to the named global table.
    void AppendToQueue(const char* queue);
    void RunCommandNow(TLuaFunction* command);
    // Resumes the coroutine with the n values on top of the stack.
    bool ResumeCoroutine(int nargs);
    // Whether Lua code runs on the script's state right now.
    bool IsLuaRunning();

    bool mStringTable = false;
    int mWaitState = kNotWaiting;
    // Not owning; the window manager reports the windows it destroys.
    std::vector<TWindow*> mCurrentWindows;
    std::map<str, TClassId> mWindowTypes;
    TFlashHost* mMovie = nullptr; // the movie being played, owned
};
