// TWindowScript: life cycle, window types, the current-window stack and
// building windows from descriptions.

#include "core/window/window_script.h"

#include "core/base/debug.h"
#include "core/movie/flash_host.h"
#include "core/script/lua_object_wrapper.h"
#include "core/window/message.h"
#include "core/window/modal_window.h"
#include "core/window/screen_init.h"
#include "core/window/widget_access.h"
#include "core/window/window.h"
#include "core/window/window_manager.h"
#include "core/window/window_style.h"
#include "script/lauxlib.h"
#include "script/lua.h"

#include <algorithm>
#include <cstring>

namespace {

// Makes the constructor of one window type: Name{...} tells Creating, marks
// the description with its type name and returns the function that creates
// the window. The name comes in as an argument, never as source text.
const char kConstructorMaker[] =
    "return function(name)\n"
    "  return function(t)\n"
    "    Creating(name, t)\n"
    "    t.typename = name\n"
    "    return function() DoWindow(t) end\n"
    "  end\n"
    "end\n";

// __gc of a message box: the message belongs to its box.
void DeleteMessage(TMessage* message)
{
    delete message;
}

// __index of a message box: its type and name; every other key is nil.
int IndexMessage(lua_State* L)
{
    TMessage* message = LPCD::Arg<TMessage*>::Get(L, 1);
    const char* field = lua_tostring(L, 2);
    // lua_tostring gives null for a key that is neither a string nor a number, so a table or
    // boolean key reads as nil. A number key becomes text first: message[1] compares "1" with both
    // names and ends as nil too.
    if (!message || !field) {
        lua_pushnil(L);
        return 1;
    }
    if (strcmp(field, "type") == 0)
        lua_pushnumber(L, message->mType);
    else if (strcmp(field, "name") == 0)
        lua_pushstring(L, message->mName.c_str());
    else
        lua_pushnil(L);
    return 1;
}

} // namespace

// The library text runs last because it builds on the registered functions. The window types can
// come before it, since their constructors look up Creating and DoWindow as globals only when a
// description calls them.
TWindowScript::TWindowScript(lua_State* state) : TScript(state)
{
    RegisterFunctions();
    RegisterEngineWindowTypes();
    CreateMessageMetatable();
    RunLibrary();
}

TWindowScript::~TWindowScript()
{
    StopMovie();
    TWindowManager* manager = TWindowManager::GetInstance();
    // The manager is told only while it still holds this script; a script attached in its place
    // has to stay attached.
    if (manager && manager->GetScript() == this)
        manager->AttachWindowScript(nullptr);
}

void TWindowScript::RegisterEngineWindowTypes()
{
    AddWindowType("Bitmap", kxwidget::ImageClassId());
    AddWindowType("Button", kxwidget::ButtonClassId());
    AddWindowType("Text", kxwidget::TextClassId());
    AddWindowType("TextEdit", kxwidget::TextEditClassId());
    AddWindowType("Window", TWindow::ClassId());
}

void TWindowScript::CreateMessageMetatable()
{
    lua_State* L = GetState();
    lua_pushstring(L, "kxMessageMetatable");
    lua_newtable(L);
    lua_pushstring(L, "__gc");
    lua_pushdirectclosure(L, DeleteMessage, 0);
    // Key and value lie above the table, which is therefore at -3. lua_rawset pops the pair and
    // leaves the table on top for the next one.
    lua_rawset(L, -3);
    lua_pushstring(L, "__index");
    lua_pushcfunction(L, IndexMessage);
    lua_rawset(L, -3);
    // Raw: a script's __newindex on the default table metatable must not see
    // (or refuse) the engine's own registry entries.
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void TWindowScript::RunLibrary()
{
    lua_State* L = GetState();
    const int top = lua_gettop(L);
    lua_dobuffer(L, kScreenInitText, strlen(kScreenInitText), "gScreenInit");
    lua_settop(L, top);
}

bool TWindowScript::EnableStringTable(bool on)
{
    bool old = mStringTable;
    mStringTable = on;
    return old;
}

// Window types

void TWindowScript::AddWindowType(str name, TClassId classId)
{
    if (name.length() == 0) {
        WriteDbg("ERROR: AddWindowType: a window type needs a name");
        return;
    }
    lua_State* L = GetState();
    const int top = lua_gettop(L);
    if (PushMadeFunction(kConstructorMaker, "AddWindowType", name)) {
        lua_pushstring(L, name.c_str());
        // The name goes beneath the function because lua_settable expects the key at -2 and the
        // value at -1.
        lua_insert(L, -2);
        lua_settable(L, LUA_GLOBALSINDEX);
        // The class is recorded only after the constructor is in place. When making the
        // constructor fails, an earlier registration of the name keeps both its class and its
        // constructor.
        mWindowTypes[name] = classId;
    } else {
        WriteDbg("ERROR: AddWindowType: no constructor for \"%s\": %s", name.c_str(),
                 lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no message)");
    }
    lua_settop(L, top);
}

bool TWindowScript::PushMadeFunction(const char* maker, const char* chunkName, str argument)
{
    lua_State* L = GetState();
    // Loading leaves the chunk as a function, the first lua_pcall replaces it with the maker, and
    // the second replaces maker and argument with the new function. A failing step leaves its
    // error value on top. The stack is not restored here, so the caller has to save its height and
    // reset it.
    if (luaL_loadbuffer(L, maker, strlen(maker), chunkName) != 0 || lua_pcall(L, 0, 1, 0) != 0)
        return false;
    lua_pushstring(L, argument.c_str());
    return lua_pcall(L, 1, 1, 0) == 0 && lua_isfunction(L, -1);
}

TClassId TWindowScript::GetWindowType(str name) const
{
    auto found = mWindowTypes.find(name);
    return found == mWindowTypes.end() ? 0 : found->second;
}

// The current-window stack

void TWindowScript::PushWindow(TWindow* window)
{
    if (window)
        mCurrentWindows.push_back(window);
}

void TWindowScript::NewModalWindow(TModalWindow* modal)
{
    // With null the stack stays empty: GetCurrentWindow then returns null, and InitWindow deletes
    // the windows it is given until a current window exists again.
    mCurrentWindows.clear();
    if (modal)
        mCurrentWindows.push_back(modal);
}

TWindow* TWindowScript::GetCurrentWindow() const
{
    return mCurrentWindows.empty() ? nullptr : mCurrentWindows.back();
}

void TWindowScript::ForgetWindowTree(TWindow* window)
{
    // IsInside is called on the entries themselves, so this has to run before the tree is deleted.
    // With modal, panel and a button inside the panel on the stack, forgetting the panel leaves
    // only the modal.
    mCurrentWindows.erase(std::remove_if(mCurrentWindows.begin(), mCurrentWindows.end(),
                                         [window](TWindow* current) { return current->IsInside(window); }),
                          mCurrentWindows.end());
}

void TWindowScript::ForgetWindow(TWindow* window)
{
    mCurrentWindows.erase(std::remove(mCurrentWindows.begin(), mCurrentWindows.end(), window),
                          mCurrentWindows.end());
}

// Building windows

bool TWindowScript::GenericCreate(TLuaTable* description)
{
    TWindowStyle style(description);
    // The type's constructor wrote this field. A description without it gives an empty name, which
    // AddWindowType refuses to register, so it ends in the unknown-type branch.
    str typeName = style.GetString("typename", str());
    auto found = mWindowTypes.find(typeName);
    if (found == mWindowTypes.end()) {
        WriteDbg("ERROR: GenericCreate: unknown window type \"%s\"", typeName.c_str());
        return false;
    }
    TWindow* window = TWindow::CreateFromId(found->second);
    if (!window) {
        WriteDbg("ERROR: GenericCreate: windows of type \"%s\" cannot be created in this build",
                 typeName.c_str());
        return false;
    }
    return InitWindow(window, style);
}

// Takes over the window: it is either adopted by the current window or destroyed, so a caller must
// not touch it after false.
bool TWindowScript::InitWindow(TWindow* window, TWindowStyle& style)
{
    TWindow* parent = GetCurrentWindow();
    if (!parent) {
        WriteDbg("ERROR: InitWindow: no window is being built to take a %s; it is deleted", window->GetTypeName());
        delete window;
        return false;
    }
    if (!parent->AdoptChild(window, true)) {
        // Refused and detached again; its OnNewParent may have left messages
        // for it, so it goes the deferred way.
        WriteDbg("ERROR: InitWindow: \"%s\" refused a %s; it is deleted", parent->GetName().c_str(),
                 window->GetTypeName());
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->SafeDestroyWindow(window);
        else
            delete window;
        return false;
    }
    // Init follows the adoption, so the window already has its parent when it reads its style. The
    // push makes later windows its children until PopWindow, and the size is read last so that it
    // includes what Init changed.
    window->Init(style);
    PushWindow(window);
    SetGlobalNumber("gDialogWidth", window->GetWindowWidth());
    SetGlobalNumber("gDialogHeight", window->GetWindowHeight());
    return true;
}

void TWindowScript::SetGlobalNumber(const char* name, double value)
{
    lua_State* L = GetState();
    lua_pushstring(L, name);
    lua_pushnumber(L, value);
    lua_settable(L, LUA_GLOBALSINDEX);
}

void TWindowScript::SetDialogTexts(str body, str title)
{
    lua_State* L = GetState();
    lua_getglobal(L, "gDialogTable");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushstring(L, "gDialogTable");
        // lua_settable consumes this copy, so the new table itself stays on top for the writes
        // below. An existing table is reused and keeps its other fields.
        lua_pushvalue(L, -2);
        lua_settable(L, LUA_GLOBALSINDEX);
    }
    lua_pushstring(L, "body");
    lua_pushstring(L, body.c_str());
    lua_rawset(L, -3);
    lua_pushstring(L, "title");
    lua_pushstring(L, title.c_str());
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Movies: one at a time, owned here. Where no player exists every host is
// invalid, so StartMovie reports false and splashes show their picture.

bool TWindowScript::StartMovie(str file, bool translate, bool allowInput)
{
    // Checked before StopMovie, so an empty name leaves a playing movie alone. With any other name
    // the old movie ends, even if the new one then fails to start.
    if (file.length() == 0)
        return false;
    StopMovie();
    mMovie = new TFlashHost(file.c_str());
    if (!mMovie->Start(false, translate, allowInput)) {
        delete mMovie;
        mMovie = nullptr;
        return false;
    }
    return true;
}

bool TWindowScript::IsMoviePlaying()
{
    // A movie that ended by itself reads as not playing, but its host stays until StopMovie or the
    // next StartMovie deletes it.
    return mMovie && mMovie->IsPlaying();
}

void TWindowScript::StopMovie()
{
    if (!mMovie)
        return;
    mMovie->Stop();
    delete mMovie;
    mMovie = nullptr;
}
