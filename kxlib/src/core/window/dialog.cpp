#include "core/window/dialog.h"

#include "core/base/debug.h"
#include "core/script/lua_object_wrapper.h"
#include "core/window/message.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_services.h"
#include "script/lua.h"

#include <cstring>

namespace {

const char kAddressPrefix[] = "http=";

// Makes the command that waits for the dialog's close message. The id comes
// in as an argument, never as source text.
const char kCloseWaitMaker[] =
    "return function(id)\n"
    "  return function() WaitForCloseMessage(id) end\n"
    "end\n";

} // namespace

TDialog::TDialog(str script, str body, str title) : mScript(script), mBody(body), mTitle(title)
{
}

TDialog::~TDialog() = default;

TClassId TDialog::ClassId()
{
    static const TClassId id = KxClassIdOf(&TDialog::ClassId);
    return id;
}

bool TDialog::IsKindOf(TClassId id) const
{
    return id == ClassId() || TModalWindow::IsKindOf(id);
}

bool TDialog::OnNewParent()
{
    TModalWindow::OnNewParent();
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    if (!script) {
        WriteDbg("ERROR: dialog \"%s\": no window script runs its script %s", GetName().c_str(), mScript.c_str());
        return true;
    }
    // Through the stack: the texts are shown as they are, whatever they
    // hold ("]]" included).
    script->SetDialogTexts(mBody, mTitle);
    script->RunScript(mScript);
    StartCloseWait(script);
    return true;
}

void TDialog::StartCloseWait(TWindowScript* script)
{
    lua_State* L = script->GetState();
    const int top = lua_gettop(L);
    if (!script->PushMadeFunction(kCloseWaitMaker, "TDialog", GetIdText())) {
        WriteDbg("ERROR: dialog \"%s\": cannot make its close wait: %s", GetName().c_str(),
                 lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no message)");
        lua_settop(L, top);
        return;
    }
    lua_pushstring(L, "gDialogFunction");
    lua_pushvalue(L, -2);
    lua_settable(L, LUA_GLOBALSINDEX);
    // The script runs it as the next command it takes, and deletes the
    // handle.
    TLuaFunction* command = new TLuaFunction(L);
    lua_settop(L, top);
    TWindowManager::GetInstance()->OnScriptMessage(nullptr, command);
}

bool TDialog::OnMessage(TMessage* message)
{
    const size_t prefix = strlen(kAddressPrefix);
    if (strncmp(message->mName.c_str(), kAddressPrefix, prefix) != 0)
        return TModalWindow::OnMessage(message);
    const str address = message->mName.substr(unsigned(prefix), -1);
    TWindowManager* manager = TWindowManager::GetInstance();
    if (address.length() && manager)
        manager->GetPlatform()->OpenBrowser(address.c_str());
    return true;
}
