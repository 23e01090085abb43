// The message queue and delivery: TWindowManager posts and dispatches,
// TWindow::SendWindowMessage climbs a window's tree. A message climbs from
// its target to the enclosing modal window, then visits that modal window's
// default focus window, and finally reaches the window script; whoever
// handles it, the delivery code deletes it.

#include "core/window/lua_message.h"
#include "core/window/message.h"
#include "core/window/modal_window.h"
#include "core/window/window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_services.h"

namespace {

// What a window is offered: for a message posted from a script, the message
// inside the script's value.
TMessage* Offered(TMessage* message)
{
    if (!message->IsKindOf(TLuaMessageWrapper::ClassId()))
        return message;
    TMessage* wrapped = static_cast<TLuaMessageWrapper*>(message)->GetWrappedMessage();
    return wrapped ? wrapped : message;
}

} // namespace

void TWindowManager::PostWindowMessage(TMessage* message)
{
    if (message)
        mMessages.push_back(message);
}

void TWindowManager::DispatchMessages()
{
    TDispatchScope dispatching(*this);
    while (!mMessages.empty()) {
        TMessage* message = mMessages.front();
        mMessages.pop_front();
        DispatchWindowMessage(message);
    }
}

void TWindowManager::DispatchWindowMessage(TMessage* message)
{
    if (!message)
        return;
    TDispatchScope dispatching(*this);
    if (message->mType == TMessage::kQuitNow) {
        delete message;
        mPlatform->Exit();
        return;
    }
    if (message->mTarget)
        message->mTarget->SendWindowMessage(message);
    else
        DeliverUntargeted(message);
}

void TWindowManager::DeliverUntargeted(TMessage* message)
{
    TWindow* to = mFocus;
    if (!to || to->IsPendingDestroy())
        to = GetTopModalWindow();
    if (!to || to->IsPendingDestroy()) {
        delete message;
        return;
    }
    to->SendWindowMessage(message);
}

void TWindowManager::OnScriptMessage(TMessage* message, TLuaFunction* command)
{
    if (mScript) {
        mScript->OnMessage(message, command);
        return;
    }
    delete message;
    delete command;
}

void TWindow::SendWindowMessage(TMessage* message)
{
    if (!message)
        return;
    TWindowManager* manager = TWindowManager::GetInstance();
    if (IsPendingDestroy()) {
        // Its target is gone: delivered as if it never had one.
        message->mTarget = nullptr;
        if (manager)
            manager->DeliverUntargeted(message);
        else
            delete message;
        return;
    }
    // Handlers may destroy windows on the way; each step checks the window
    // it is about to offer the message to.
    for (TWindow* window = this; window && !window->IsPendingDestroy(); window = window->mParent) {
        if (window->OnMessage(message)) {
            delete message;
            return;
        }
        if (!window->HasFlag(kFlagModal))
            continue;
        TModalWindow* modal = GetCast<TModalWindow>(window);
        TWindow* fallback = modal ? modal->GetDefaultFocus() : nullptr;
        if (fallback && !fallback->IsPendingDestroy() && fallback->OnMessage(Offered(message))) {
            delete message;
            return;
        }
        if (manager)
            manager->OnScriptMessage(message, nullptr);
        else
            delete message;
        return;
    }
    // The walk left the tree without meeting a modal window.
    delete message;
}
