// TWindowScript: the Lua window API. The built-in library builds the names
// scripts use on these (DoWindow on GenericCreate, PopModal on DoPopModal,
// and so on).
//
// Name arguments are window names, searched depth first: most functions
// search the top modal window's tree, the ones that work on what is being
// built search the current window's. A name no window has, or a window of
// the wrong kind, does nothing; only GetLabel says so, in its result.

#include "core/window/window_script.h"

#include "core/base/debug.h"
#include "core/platform/platform.h"
#include "core/script/lua_object_wrapper.h"
#include "core/task/timer.h"
#include "core/window/lua_message.h"
#include "core/window/message.h"
#include "core/window/modal_window.h"
#include "core/window/screen.h"
#include "core/window/widget_access.h"
#include "core/window/window.h"
#include "core/window/window_manager.h"
#include "core/window/window_services.h"
#include "core/window/window_style.h"
#include "script/lua.h"

#include <algorithm>

namespace {

TModalWindow* TopModal()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    return manager ? manager->GetTopModalWindow() : nullptr;
}

TWindow* FindInTopModal(str name)
{
    TModalWindow* top = TopModal();
    return top ? top->GetChildWindow(name, -1) : nullptr;
}

// The top modal window's tree first, then the trees of the windows below it.
TWindow* FindOnStack(str name)
{
    // The walk starts at the top, so a name used both in a dialog and in a window beneath it
    // resolves to the dialog's window.
    for (TWindow* tree = TopModal(); tree; tree = tree->GetParent()) {
        if (TWindow* found = tree->GetChildWindow(name, -1))
            return found;
    }
    return nullptr;
}

// The preferences key is the engine's alone: scripts, which are game data,
// never read it.
bool IsSecret(const str& key)
{
    return key == str(TPlatform::kEncryptionKey);
}

str GetConfig(str key, str def)
{
    if (IsSecret(key)) {
        WriteDbg("ERROR: GetConfig: \"%s\" cannot be read by scripts", key.c_str());
        return def;
    }
    return TPlatform::GetConfig(key, def);
}

bool IsEnabled(str key)
{
    // A key kept from scripts reads as not enabled, without the logged line GetConfig writes.
    return !IsSecret(key) && TPlatform::IsEnabled(key);
}

unsigned GetTimer()
{
    return KxTimer();
}

bool StringToClipboard(str text)
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform && platform->StringToClipboard(text);
}

str GetLabel(str name)
{
    TModalWindow* top = TopModal();
    // Without a modal window the result is empty text. The later failures are text as well: a
    // missing window named score gives score_is_not_found.
    if (!top)
        return str();
    TWindow* window = top->GetChildWindow(name, -1);
    if (!window)
        return name + str("_is_not_found");
    str label;
    if (kxwidget::GetLabel(window, &label))
        return label;
    return name + str("_is_not_a_TText_window_or_TButton");
}

void SetLabel(str name, str text)
{
    if (TWindow* window = FindInTopModal(name))
        kxwidget::SetLabel(window, text);
}

void SetBitmap(str name, str image, float scale)
{
    if (TWindow* window = FindInTopModal(name))
        kxwidget::SetImage(window, image, scale);
}

bool ImageLoaded(str name)
{
    TWindow* window = FindInTopModal(name);
    return window && kxwidget::ImageHasTexture(window);
}

void SetPosition(str name, int x, int y)
{
    if (TWindow* window = FindInTopModal(name))
        window->MoveToEncodedPosition(x, y);
}

int SetCommand(lua_State* L)
{
    TWindow* window = FindInTopModal(LPCD::Arg<str>::Get(L, 1));
    // Anything but a function, nil included, leaves the button's present command as it is.
    if (!window || !lua_isfunction(L, 2))
        return 0;
    // The copy puts the function on top of the stack for the new handle, even when the script
    // passed further arguments after it.
    lua_pushvalue(L, 2);
    kxwidget::SetButtonCommand(window, new TLuaFunction(L));
    return 0;
}

unsigned RectEdge(TLuaTable* rect, int index)
{
    double value = rect->GetNumber(double(index), 0);
    // The negated test also catches NaN, which would pass a plain value <= 0. Converting a double
    // outside the range of unsigned is undefined, hence both limits: -5 gives 0, 12.7 gives 12,
    // and 1e10 gives 4294967295.
    if (!(value > 0))
        return 0;
    return value >= 4294967295.0 ? 4294967295u : unsigned(value);
}

// Fills at once: meant for scripts that run while a frame is drawn.
void FillRect(TLuaTable* rect, TLuaTable* colour)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TScreen* screen = manager ? manager->GetScreen() : nullptr;
    if (!screen)
        return;
    const TURect area(RectEdge(rect, 1), RectEdge(rect, 2), RectEdge(rect, 3), RectEdge(rect, 4));
    const TRect& bounds = screen->GetRect();
    // The edges are compared in 64 bits, so an unsigned edge such as 4294967295 stays large
    // instead of turning negative. On a screen of 0, 0, 800, 600 the rectangle 10, 10, 5000, 50 is
    // cut to 10, 10, 800, 50.
    const long long left = std::max<long long>(area.left, bounds.left);
    const long long top = std::max<long long>(area.top, bounds.top);
    const long long right = std::min<long long>(area.right, bounds.right);
    const long long bottom = std::min<long long>(area.bottom, bounds.bottom);
    // Covers a rectangle wholly off the screen as well as an empty or inverted one, such as left
    // 10 with right 5.
    if (left >= right || top >= bottom)
        return;
    // Missing components count as 0, except the fourth, which counts as 1.
    const TColor fill(float(colour->GetNumber(1.0, 0)), float(colour->GetNumber(2.0, 0)),
                      float(colour->GetNumber(3.0, 0)), float(colour->GetNumber(4.0, 1)));
    TWindowRenderer* renderer = manager->GetRenderer();
    // The casts lose nothing: left and top are at least the unsigned edges of the area, and right
    // and bottom lie above them. The fill gets the uncut area, and the clipping rectangle confines
    // it to the screen. The push needs its matching pop, or later drawing would stay clipped.
    renderer->PushClippingRectangle(TURect(unsigned(left), unsigned(top), unsigned(right), unsigned(bottom)));
    renderer->FillRect(area, fill);
    renderer->PopClippingRectangle();
}

bool EnableWindow(str name, bool enable)
{
    TWindow* window = FindOnStack(name);
    if (!window)
        return false;
    const unsigned flags = window->GetFlags();
    // Only the enabled bit changes; the window's other flags are written back as they were read.
    window->SetFlags(enable ? flags | TWindow::kFlagEnabled : flags & ~unsigned(TWindow::kFlagEnabled));
    // A disabled button lets go of its rollover state.
    if (!enable && kxwidget::IsButton(window))
        window->OnMouseLeave();
    // No null check is needed, because FindOnStack reached the window through this manager.
    TWindowManager::GetInstance()->InvalidateScreen();
    return true;
}

bool GetButtonToggleState(str name)
{
    TWindow* window = FindOnStack(name);
    bool on = false;
    // False stands for three cases: no such window, a window that is not a button, and a button
    // that is off.
    return window && kxwidget::GetButtonOn(window, &on) && on;
}

// The first button of that name in each tree of the stack: a button in a
// lower modal window mirrors one in the top's.
void SetButtonToggleState(str name, bool on)
{
    // Unlike FindOnStack, this goes on after a match, down to the lowest modal window.
    for (TWindow* tree = TopModal(); tree; tree = tree->GetParent()) {
        if (TWindow* window = tree->GetChildWindow(name, -1))
            kxwidget::SetButtonOn(window, on);
    }
}

void UpdateWindow()
{
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->InvalidateScreen();
}

str PushModal(str name)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager)
        return str();
    TModalWindow* modal = new TModalWindow();
    modal->SetName(name);
    manager->PushModal(modal);
    // The id lets the script pop exactly this window later through DoPopModal, even when another
    // modal window has the same name.
    return modal->GetIdText();
}

void ClearModalChildren()
{
    TModalWindow* top = TopModal();
    if (!top)
        return;
    // The modal window itself stays on the stack, so the window depth does not change; it is only
    // emptied and set back to zero size at the origin.
    top->DestroyTasks();
    top->DestroyAllChildren();
    top->SetWindowSize(0, 0);
    top->SetWindowPos(0, 0);
}

// The depth of the modal stack: every modal window is a child of the one
// below it.
int GetWindowDepth()
{
    int depth = 0;
    // A main window with two dialogs above it gives 3; no modal window gives 0.
    for (TWindow* window = TopModal(); window; window = window->GetParent())
        ++depth;
    return depth;
}

void DoPopModal(str nameOrId)
{
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->PopModal(nameOrId);
}

// Posts the script's message value itself: the script gets the same value
// back if no window takes it.
void PostScriptMessage(lua_State* L, bool toParent)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    // The value is converted here only to check its kind; what gets posted is the Lua value
    // itself.
    if (!LPCD::Arg<TMessage*>::Get(L, 1)) {
        WriteDbg("ERROR: %s: the argument is not a message", toParent ? "PostMessageToParent" : "PostMessage");
        return;
    }
    if (!manager)
        return;
    // The wrapper is built from the top of the stack, so the message is copied there in case more
    // arguments follow it.
    lua_pushvalue(L, 1);
    TLuaMessageWrapper* wrapper = new TLuaMessageWrapper(L);
    if (toParent) {
        TModalWindow* top = manager->GetTopModalWindow();
        // The parent of the top modal window is the modal window below it. For the lowest one the
        // target is null.
        wrapper->mTarget = top ? top->GetParent() : nullptr;
    }
    manager->PostWindowMessage(wrapper);
}

int PostMessage(lua_State* L)
{
    PostScriptMessage(L, false);
    return 0;
}

int PostMessageToParent(lua_State* L)
{
    PostScriptMessage(L, true);
    return 0;
}

str GetString(str id, str p1, str p2, str p3, str p4, str p5)
{
    const str args[] = {p1, p2, p3, p4, p5};
    return KxWindowString(id, 5, args);
}

} // namespace

// The functions working on the current-window stack

void TWindowScript::PostCreate(TLuaTable* description, str)
{
    // Works on the current window, so a script has to call it after the children are built and
    // before PopWindow takes the window off the stack. The type name argument is not used.
    if (TWindow* current = GetCurrentWindow()) {
        TWindowStyle style(description);
        current->PostChildrenInit(style);
    }
}

void TWindowScript::SetWindowName(str name)
{
    if (TWindow* current = GetCurrentWindow())
        current->SetName(name);
}

void TWindowScript::DoSelectLayer(int layer)
{
    if (TWindow* current = GetCurrentWindow())
        kxwidget::SelectLayer(current, layer);
}

// The modal window the building started in stays.
void TWindowScript::PopWindow()
{
    // Surplus calls do nothing: with a modal and a panel on the stack, the first call removes the
    // panel and the second changes nothing.
    if (mCurrentWindows.size() > 1)
        mCurrentWindows.pop_back();
}

void TWindowScript::RealSetFocus(str name)
{
    TWindow* current = GetCurrentWindow();
    TWindow* window = current ? current->GetChildWindow(name, -1) : nullptr;
    // SetFocus is called even when the name was not found, and then receives null.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->SetFocus(window);
}

TMessage* TWindowScript::CreateCloseMessage()
{
    TWindow* current = GetCurrentWindow();
    // The message carries the id text of the window being built, not its name, so it still points
    // to that window when names repeat. Without a current window the text is empty.
    return CreateNamedMessage(TMessage::kCloseWindow, current ? current->GetIdText() : str());
}

void TWindowScript::DestroyWindow(str name)
{
    TWindow* current = GetCurrentWindow();
    TWindow* window = current ? current->GetChildWindow(name, -1) : nullptr;
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!window || !manager)
        return;
    // Detaching comes first, so searches by name from the parent no longer reach the window while
    // its deletion is pending. A script can build a new window of the same name right away.
    if (TWindow* parent = window->GetParent())
        parent->OrphanChild(window);
    manager->SafeDestroyWindow(window);
}

void TWindowScript::DoFitToChildren()
{
    if (TWindow* current = GetCurrentWindow())
        current->FitToChildren();
}

// Registration

namespace {

// The function's own type is kept as the template parameter, because lua_pushdirectclosure derives
// from it how to convert the arguments and the result.
template <class Function>
void SetFunction(lua_State* L, const char* name, Function function)
{
    lua_pushstring(L, name);
    lua_pushdirectclosure(L, function, 0);
    lua_settable(L, LUA_GLOBALSINDEX);
}

// For functions that read the Lua stack themselves, because they need an argument as a Lua value:
// SetCommand its function, PostMessage its message.
void SetCFunction(lua_State* L, const char* name, lua_CFunction function)
{
    lua_pushstring(L, name);
    lua_pushcfunction(L, function);
    lua_settable(L, LUA_GLOBALSINDEX);
}

// The closure calls the member on this very object, so the object has to live as long as scripts
// can call the function.
template <class Object, class Member>
void SetMethod(lua_State* L, const char* name, Object* object, Member member)
{
    lua_pushstring(L, name);
    lua_pushdirectclosure(L, object, member, 0);
    lua_settable(L, LUA_GLOBALSINDEX);
}

} // namespace

// Has to run before RunLibrary, whose text builds on these globals. Functions bound to this object
// use its own window stack and movie, while most of the free ones go through the window manager.
// Setting a global replaces an earlier value of that name.
void TWindowScript::RegisterFunctions()
{
    lua_State* L = GetState();
    SetMethod(L, "PostCreate", this, &TWindowScript::PostCreate);
    SetFunction(L, "GetLabel", GetLabel);
    SetFunction(L, "SetLabel", SetLabel);
    SetFunction(L, "_SetBitmap", SetBitmap);
    SetFunction(L, "SetPosition", SetPosition);
    SetCFunction(L, "SetCommand", SetCommand);
    SetMethod(L, "SetWindowName", this, &TWindowScript::SetWindowName);
    SetFunction(L, "FillRect", FillRect);
    SetFunction(L, "GetTimer", GetTimer);
    SetFunction(L, "GetConfig", GetConfig);
    SetFunction(L, "IsEnabled", IsEnabled);
    SetMethod(L, "DoSelectLayer", this, &TWindowScript::DoSelectLayer);
    SetFunction(L, "EnableWindow", EnableWindow);
    SetFunction(L, "GetButtonToggleState", GetButtonToggleState);
    SetFunction(L, "SetButtonToggleState", SetButtonToggleState);
    SetMethod(L, "PopWindow", this, &TWindowScript::PopWindow);
    SetMethod(L, "RealSetFocus", this, &TWindowScript::RealSetFocus);
    SetFunction(L, "StringToClipboard", StringToClipboard);
    SetFunction(L, "UpdateWindow", UpdateWindow);
    SetFunction(L, "PushModal", PushModal);
    SetFunction(L, "ClearModalChildren", ClearModalChildren);
    SetFunction(L, "GetWindowDepth", GetWindowDepth);
    SetFunction(L, "DoPopModal", DoPopModal);
    SetMethod(L, "HandleGetMessage", this, &TWindowScript::HandleGetMessage);
    SetMethod(L, "GenericCreate", this, &TWindowScript::GenericCreate);
    SetFunction(L, "CreateNamedMessage", CreateNamedMessage);
    SetMethod(L, "CreateCloseMessage", this, &TWindowScript::CreateCloseMessage);
    SetCFunction(L, "PostMessage", PostMessage);
    SetCFunction(L, "PostMessageToParent", PostMessageToParent);
    SetFunction(L, "_GetString", GetString);
    SetMethod(L, "StartMovie", this, &TWindowScript::StartMovie);
    SetMethod(L, "IsMoviePlaying", this, &TWindowScript::IsMoviePlaying);
    SetMethod(L, "StopMovie", this, &TWindowScript::StopMovie);
    SetFunction(L, "ImageLoaded", ImageLoaded);
    SetMethod(L, "DestroyWindow", this, &TWindowScript::DestroyWindow);
    SetMethod(L, "DoFitToChildren", this, &TWindowScript::DoFitToChildren);
}
