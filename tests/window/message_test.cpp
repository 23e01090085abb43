// Messages: queue order, quitting, the climb from the target to the modal
// window, its default focus and the script; messages posted from Lua.

#include "window/window_fixture.h"

#include "core/script/lua_binding.h"
#include "core/window/lua_message.h"
#include "script/lua.h"

namespace wintest {
namespace {

// Follows messages from posting to their last receiver, using probe windows and a recording script
// that log what they are offered. Posted messages wait in a queue until the next event, whereas
// SendWindowMessage delivers at once. Either way a message climbs through the parents to the modal
// window, then tries that window's default focus and finally the script, stopping at the first one
// that handles it. Tests hand over messages made with new and do not delete them. The last tests
// do the same with messages created by Lua code.
TMessage* Press(const char* name, TWindow* target)
{
    return new TMessage(TMessage::kButtonPress, name, target);
}

TEST_F(WindowTest, MessagesAreDeliveredInPostingOrderWithinTheEvent)
{
    Probe* target = Add(mScreen, "target", TRect());
    // Handling the message ends its climb here, so the log holds one line for each message.
    target->mMessage.handles = true;
    // Limits the handler to one extra message; posting on each delivery would keep the queue from
    // ever emptying.
    bool posted = false;
    target->mMessage.action = [&] {
        if (!posted)
            mManager->PostWindowMessage(Press("c", target));
        posted = true;
    };
    mManager->PostWindowMessage(Press("a", target));
    mManager->PostWindowMessage(Press("b", target));
    EXPECT_TRUE(Take().empty()) << "posting delivers nothing yet";
    Send(TEvent::kEventMouseMove, 700, 500);
    // The message posted during the delivery of a goes behind b, yet still arrives within the same
    // event.
    EXPECT_EQ((Log{"target message 3 a", "target message 3 b", "target message 3 c"}), Take());
}

TEST_F(WindowTest, QuitNowReachesNoWindow)
{
    Probe* target = Add(mScreen, "target", TRect());
    // The target is set on purpose: quitting goes to the platform even when the message names a
    // window.
    mManager->PostWindowMessage(new TMessage(TMessage::kQuitNow, "Quit", target));
    Send(TEvent::kEventMouseMove, 700, 500);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(1, mPlatform.mExits);
}

TEST_F(WindowTest, AMessageClimbsToTheModalWindowThenItsDefaultFocusThenTheScript)
{
    ProbeModal* dialog = Push("dialog", TRect(100, 100, 500, 400));
    Probe* panel = Add(dialog, "panel", TRect(10, 10, 300, 200));
    Probe* button = Add(panel, "button", TRect(10, 10, 60, 40));
    Probe* field = Add(dialog, "field", TRect(10, 250, 300, 280));
    // The field is not on the way from the button to the dialog, so it is reached through the
    // default focus alone.
    dialog->SetDefaultFocus(field);
    AttachScript();
    Take();
    // The walk starts at the window the call is made on, not at the message's target, which is the
    // panel here.
    button->SendWindowMessage(Press("ok", panel));
    EXPECT_EQ((Log{"button message 3 ok", "panel message 3 ok", "dialog message 3 ok", "field message 3 ok",
                   "script 3 ok"}),
              Take());

    panel->mMessage.handles = true;
    button->SendWindowMessage(Press("ok", panel));
    EXPECT_EQ((Log{"button message 3 ok", "panel message 3 ok"}), Take());

    // A plain window is not modal, so the climb ends at it without reaching any script.
    TWindow loose;
    Probe* child = Add(&loose, "child", TRect());
    child->SendWindowMessage(Press("lost", nullptr));
    EXPECT_EQ((Log{"child message 3 lost"}), Take()) << "a walk that never meets a modal window drops it";
}

TEST_F(WindowTest, UntargetedMessagesAndThoseOfDestroyedTargetsGoToTheFocus)
{
    Probe* field = Add(mScreen, "field", TRect());
    Probe* doomed = Add(mScreen, "doomed", TRect());
    field->mMessage.handles = true;
    mManager->PostWindowMessage(Press("to focus", nullptr));
    mManager->PostWindowMessage(Press("orphaned", doomed));
    mManager->SafeDestroyWindow(doomed);
    // The focus is set after both messages were posted, so it is looked up at delivery and not
    // when posting.
    mManager->SetFocus(field);
    Take();
    Send(TEvent::kEventMouseMove, 700, 500);
    EXPECT_EQ((Log{"~doomed", "field message 3 to focus", "field message 3 orphaned"}), Take());

    // With no focus either, the message falls to the top modal window, here the root screen.
    mManager->SetFocus(nullptr);
    AttachScript();
    mManager->PostWindowMessage(Press("to top", nullptr));
    Send(TEvent::kEventMouseMove, 700, 500);
    EXPECT_EQ((Log{"script 3 to top"}), Take()) << "the root screen does not take it, so the script does";
}

TEST_F(WindowTest, ClosingAModalByItsIdTextPostsModalClosedOnce)
{
    // The empty name leaves the id text as the only way to address this dialog. It also explains
    // the log entry that begins with a space.
    ProbeModal* dialog = Push("", TRect(0, 0, 200, 200));
    Probe* inside = Add(dialog, "inside", TRect());
    AttachScript();
    // Copied into a string of its own, because it is still needed after the dialog has been
    // deleted.
    const std::string id = dialog->GetIdText().c_str();
    mManager->PostWindowMessage(new TMessage(TMessage::kCloseWindow, id.c_str(), inside));
    Take();
    Send(TEvent::kEventMouseMove, 700, 500);
    EXPECT_EQ((Log{"inside message 1 " + id, " message 1 " + id, "inside popped"}), Take());
    EXPECT_EQ(mScreen, mManager->GetTopModalWindow());
    Send(TEvent::kEventMouseMove, 700, 500);
    EXPECT_EQ((Log{"~inside", "script 6 " + id}), Take()) << "posted when the window is deleted";
    Send(TEvent::kEventMouseMove, 700, 500);
    EXPECT_TRUE(Take().empty());
}

class LuaMessageTest : public WindowTest {
protected:
    // Registers CreateNamedMessage as a Lua global, so that the scripts in these tests can call it
    // by name.
    LuaMessageTest() : mScript(AttachScript()), L(mScript->GetState())
    {
        lua_pushstring(L, "CreateNamedMessage");
        lua_pushdirectclosure(L, CreateNamedMessage, 0);
        lua_settable(L, LUA_GLOBALSINDEX);
    }

    // Must stay declared before L: members are initialised in declaration order, and L is read
    // from this pointer.
    RecordingScript* mScript;
    lua_State* L;
};

TEST_F(LuaMessageTest, ScriptsReadTypeAndNameOnly)
{
    // Fields other than type and name, including the real member target, read as nil.
    mScript->DoLuaString("local m = CreateNamedMessage(3, 'ok_button')\n"
                         "return m.type .. ' ' .. m.name .. ' ' .. tostring(m.target) .. ' ' .. tostring(m.other)");
    EXPECT_STREQ("3 ok_button nil nil", lua_tostring(L, -1));
    lua_settop(L, 0);
}

TEST_F(LuaMessageTest, APostedScriptMessageKeepsItsValueAndOffersTheWrappedMessage)
{
    ProbeModal* dialog = Push("dialog", TRect(0, 0, 200, 200));
    // Remembers the pointer it is given, so the test can tell the script's own message from the
    // wrapper around it.
    struct Field : Probe {
        using Probe::Probe;
        bool OnMessage(TMessage* message) override
        {
            mSeen = message;
            return Probe::OnMessage(message);
        }
        TMessage* mSeen = nullptr;
    };
    Field* field = new Field(&mLog, "field", TRect());
    dialog->AdoptChild(field, true);
    dialog->SetDefaultFocus(field);
    field->mMessage.handles = true;
    // Without a focus the untargeted message starts at the dialog, which then offers it to its
    // default focus.
    mManager->SetFocus(nullptr);

    // The global keeps the message alive on the Lua side, while the returned value stays on the
    // stack for the wrapper to pick up.
    mScript->DoLuaString("posted = CreateNamedMessage(2, 'from lua'); return posted");
    TLuaMessageWrapper* wrapper = new TLuaMessageWrapper(L);
    EXPECT_EQ(2, wrapper->mType);
    EXPECT_STREQ("from lua", wrapper->mName.c_str());
    TMessage* wrapped = wrapper->GetWrappedMessage();
    ASSERT_NE(nullptr, wrapped);
    EXPECT_TRUE(wrapper->IsKindOf(TMessage::ClassId()));
    Take();
    mManager->PostWindowMessage(wrapper);
    Send(TEvent::kEventMouseMove, 700, 500);
    EXPECT_EQ((Log{"dialog message 2 from lua", "field message 2 from lua"}), Take());
    EXPECT_EQ(wrapped, field->mSeen) << "the default focus is offered the script's own message";

    // The wrapper is gone; the script's value still holds the message until
    // the script lets go of it.
    mScript->DoLuaString("return posted.name");
    EXPECT_STREQ("from lua", lua_tostring(L, -1));
    mScript->DoLuaString("posted = nil; collectgarbage(); collectgarbage()");
    lua_settop(L, 0);
}

} // namespace
} // namespace wintest
