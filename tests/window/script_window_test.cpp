// The window script: windows built from descriptions, the coroutine waiting
// for messages (driven by injected events on a hand-stepped clock), the
// message queue while Lua is busy, suspended elsewhere or gone, and the
// Lua window API.

#include "window/window_fixture.h"

#include "core/platform/config.h"
#include "core/platform/platform.h"
#include "script/lua.h"

namespace wintest {
namespace {

// Destructor runs of CountedMessage, shared by the whole program, so the test that reads it sets
// it to zero first.
int gDeleted = 0;

// A button press, logged as message 3, whose destructor counts. A message freed twice would push
// the count too high, a leaked one leave it short.
struct CountedMessage : TMessage {
    explicit CountedMessage(const char* name) : TMessage(kButtonPress, name, nullptr) {}
    ~CountedMessage() override { ++gDeleted; }
};

// Deliver(name [, command]) from Lua: a message reaching the script while
// Lua code runs.
int DeliverFromLua(lua_State* L)
{
    TLuaFunction* command = nullptr;
    if (lua_isfunction(L, 2)) {
        // The constructor is given just the Lua state, so the function has to be on top of the
        // stack when it runs.
        lua_pushvalue(L, 2);
        command = new TLuaFunction(L);
    }
    TWindowManager::GetInstance()->OnScriptMessage(CreateNamedMessage(TMessage::kButtonPress, lua_tostring(L, 1)),
                                                   command);
    return 0;
}

TEST_F(ScriptWindowTest, DescriptionBuildsAWindowTreeInTheTopModalWindow)
{
    EXPECT_EQ("nil", Eval("PushModal('menu')\n"
                          "MakeDialog{\n"
                          "  Window{ name = 'panel', x = kCenter, y = 100, w = 200, h = 100,\n"
                          "    Window{ name = 'inner', x = kMax - 20, y = 10, w = 50, h = kMax - 40,\n"
                          "            align = kHAlignRight },\n"
                          "    Clicker{ name = 'ok', x = 10, y = 10, w = 30, h = 20 },\n"
                          "  },\n"
                          "  Window{ name = 'strip', x = 0, y = -50, w = kMax, h = 50 },\n"
                          "}"));
    // Edges are left, top, right, bottom, relative to the parent. The panel is centred at (800 -
    // 200) / 2 = 300. The inner window's right edge is 200 - 20 = 180 and its left 180 - 50 = 130;
    // its bottom lies at 100 - 40 = 60, which leaves a height of 50 from y = 10.
    const struct {
        const char* name;
        const char* rect;
    } expected[] = {
        {"panel", "300,100,500,200"},
        // Right-aligned 20 before the panel's far edge; 40 short of its height.
        {"inner", "130,10,180,60"},
        {"ok", "10,10,40,30"},
        // From the bottom edge, the parent's full width.
        {"strip", "0,550,800,600"},
    };
    for (const auto& row : expected) {
        TWindow* window = Find(row.name);
        ASSERT_TRUE(window) << row.name;
        EXPECT_EQ(row.rect, Text(window->GetRect())) << row.name;
    }
    EXPECT_TRUE(TWindow::GetCast<Clicker>(Find("ok")));
    TModalWindow* menu = mManager->GetTopModalWindow();
    EXPECT_EQ(Find("strip"), menu->GetChildren().front()) << "the last one created is the topmost";
    EXPECT_EQ(menu, mScript->GetCurrentWindow()) << "building ends back in the modal window";
    EXPECT_EQ("800", Eval("return gDialogWidth")) << "the size of the window created last";
}

TEST_F(ScriptWindowTest, AWindowThatCannotBeCreatedTakesItsChildrenWithIt)
{
    // A type name whose class has no factory, as for a widget this build
    // lacks.
    mScript->AddWindowType("Phantom", KxClassIdOf(&DeliverFromLua));
    Eval("PushModal('menu')");
    testing::internal::CaptureStderr();
    // Phantom is a known name without a factory, Nonesuch an unknown one, and the log tells them
    // apart. The failure of the first must not stop its sibling 'kept'.
    Eval("MakeDialog{\n"
         "  Phantom{ name = 'b', x = 5, Window{ name = 'lost', w = 10, h = 10 } },\n"
         "  Window{ name = 'kept', w = 10, h = 10 },\n"
         "}\n"
         "created = GenericCreate({ typename = 'Nonesuch' })");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("windows of type \"Phantom\" cannot be created")) << log;
    EXPECT_NE(std::string::npos, log.find("unknown window type \"Nonesuch\"")) << log;
    EXPECT_EQ("false", Eval("return created"));
    EXPECT_FALSE(Find("lost"));
    ASSERT_TRUE(Find("kept"));
    EXPECT_EQ(mManager->GetTopModalWindow(), Find("kept")->GetParent());
    EXPECT_EQ(mManager->GetTopModalWindow(), mScript->GetCurrentWindow());
    // The x = 5 of the window that failed must not be applied to the modal window, which is still
    // the current one.
    EXPECT_EQ("0,0,800,600", Text(mManager->GetTopModalWindow()->GetRect())) << "the modal window kept its layout";
}

TEST_F(ScriptWindowTest, DialogWaitsForItsButtonAndReturnsTheValueItClosedWith)
{
    WriteAsset("dialog.lua", "MakeDialog{\n"
                             "  Clicker{ name = 'ok', x = 10, y = 10, w = 80, h = 30,\n"
                             "           command = function() CloseWindow('pressed ok') end },\n"
                             "  Clicker{ name = 'other', x = 100, y = 10, w = 80, h = 30 },\n"
                             "}\n");
    Start("result = DoModal('dialog.lua'); done = true");
    ASSERT_TRUE(Find("ok"));
    EXPECT_EQ(TWindowScript::kWaitingForMessage, mScript->GetWaitState());
    EXPECT_TRUE(mScript->IsPaused()) << "an untimed wait sleeps until a message comes";

    // Hits 'other', which spans 100 to 180 and has no command: the wait returns and starts again,
    // with the dialog still open.
    Click(120, 20);
    EXPECT_EQ("other", Eval("return gLastMessage.name")) << "the press resumed the wait at once";
    EXPECT_EQ("nil", Eval("return done"));

    // Hits 'ok', whose command closes the window; the pumps give the coroutine the ticks it needs
    // to return from DoModal.
    Click(20, 20);
    for (int i = 0; i < 3; ++i)
        Pump();
    EXPECT_EQ("true", Eval("return done"));
    EXPECT_EQ("pressed ok", Eval("return result"));
    EXPECT_EQ("nil", Eval("return gReturnValue"));
    EXPECT_EQ(mScreen, mManager->GetTopModalWindow());
    EXPECT_FALSE(mScript->CoroutineActive());
}

TEST_F(ScriptWindowTest, MainWindowReturnsOnceItsWindowIsPopped)
{
    WriteAsset("main.lua", "MakeDialog{ Clicker{ name = 'quit', x = 0, y = 0, w = 50, h = 50,\n"
                           "                     command = function() CloseWindow() end } }\n");
    Start("DoMainWindow('main.lua'); back = true");
    Click(10, 10);
    EXPECT_EQ("nil", Eval("return back"));
    for (int i = 0; i < 3; ++i)
        Pump();
    EXPECT_EQ("true", Eval("return back"));
    EXPECT_EQ(mScreen, mManager->GetTopModalWindow());
}

TEST_F(ScriptWindowTest, MessagesThatCameWhileLuaWasBusyComeBackNewestFirst)
{
    lua_pushstring(L(), "Deliver");
    lua_pushcfunction(L(), DeliverFromLua);
    lua_settable(L(), LUA_GLOBALSINDEX);
    // Lua is running during the three calls, so the messages go to a queue. The first three waits
    // are served from it without suspending; the fourth finds it empty and suspends.
    Start("Deliver('a'); Deliver('b', function() queued = true end); Deliver('c')\n"
          "first = WaitForMessage().name; second = WaitForMessage().name; third = WaitForMessage().name\n"
          "fourth = WaitForMessage(); ran = queued");
    EXPECT_EQ("c b a", Eval("return first .. ' ' .. second .. ' ' .. third"));
    EXPECT_EQ("1", Eval("return table.getn(gCommandQueue)")) << "the command waits for a message to come";
    // This message resumes the fourth wait and sets off the command of 'b', though 'b' itself was
    // read two waits earlier.
    Deliver(CreateNamedMessage(TMessage::kButtonPress, "d"));
    EXPECT_EQ("true", Eval("return ran")) << "the waiting command ran with the next message";
}

TEST_F(ScriptWindowTest, MessageForACoroutineSuspendedOutsideAWaitRunsItsCommandAndWaits)
{
    Start("Yield(); got = WaitForMessage().name");
    ASSERT_TRUE(mScript->CoroutineActive());
    EXPECT_EQ(TWindowScript::kNotWaiting, mScript->GetWaitState());
    // The coroutine sits in Yield, not in a wait, so the message cannot be handed to it: it goes
    // to gMessageQueue, and the wait reached in the next pump takes it from there.
    Deliver(CreateNamedMessage(TMessage::kModalClosed, "late"), Function("ran = true"));
    EXPECT_EQ("true", Eval("return ran")) << "the command ran at once";
    EXPECT_EQ("1", Eval("return table.getn(gMessageQueue)")) << "the message was kept";
    Pump();
    EXPECT_EQ("late", Eval("return got"));
}

TEST_F(ScriptWindowTest, MessagesWithNoCoroutineToTakeThemAreDeletedWithALogLine)
{
    gDeleted = 0;
    testing::internal::CaptureStderr();
    Deliver(new CountedMessage("before"));
    Start("local m = WaitForMessage(); error('broken script')");
    // Resumes the wait, after which the script raises its error. With the coroutine failed, the
    // next message has no taker either and is deleted too.
    Deliver(new CountedMessage("fails"));
    EXPECT_EQ(TWindowScript::kWaitFailed, mScript->GetWaitState());
    Deliver(new CountedMessage("after"));
    Pump();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("message 3 \"before\"; it is deleted")) << log;
    EXPECT_NE(std::string::npos, log.find("broken script")) << log;
    EXPECT_NE(std::string::npos, log.find("message 3 \"after\"; it is deleted")) << log;
    EXPECT_EQ("0", Eval("return table.getn(gMessageQueue)"));
    // Values left on the stack would keep a message alive through the collection.
    lua_settop(L(), 0);
    Eval("collectgarbage()");
    EXPECT_EQ(3, gDeleted) << "each message is freed once";
}

TEST_F(ScriptWindowTest, WaitForCloseMessageSeesACloseRecordedEarlier)
{
    // Plants the record that a close leaves, so the first wait has to find it and use it up.
    Eval("gClosedWindows['early'] = true");
    Start("WaitForCloseMessage('early'); first = true\n"
          "WaitForCloseMessage('mine'); second = true\n"
          "WaitForCloseMessage('other'); third = true");
    EXPECT_EQ("true", Eval("return first")) << "returned without waiting";
    EXPECT_EQ("nil", Eval("return gClosedWindows.early"));
    // Comes while the script waits for 'mine', so it is recorded. Once 'mine' arrives, the third
    // wait finds the record and returns without another message.
    Deliver(CreateNamedMessage(TMessage::kModalClosed, "other"));
    EXPECT_EQ("true", Eval("return gClosedWindows.other")) << "noted for whoever waits for it";
    Deliver(CreateNamedMessage(TMessage::kModalClosed, "mine"));
    EXPECT_EQ("true", Eval("return third"));
}

TEST_F(ScriptWindowTest, PauseEndsEarlyOnAnUnhandledClickAndKeepsOtherMessages)
{
    Eval("PushModal('scene')");
    Start("Pause(1000, true); keyed = GetTimer()\n"
          "Pause(200); timed = GetTimer()");
    const unsigned start = FakePlatform::sNow;
    Pump(100);
    // A button press does not end the pause and stays in the queue.
    Deliver(CreateNamedMessage(TMessage::kButtonPress, "kept"));
    Pump(100);
    EXPECT_EQ("nil", Eval("return keyed"));
    // No window handles the release, so it counts as a press of any key, which the true argument
    // lets end the pause: 200 of its 1000 ms have passed.
    Send(TEvent::kEventMouseUp, 400, 300);
    Pump();
    EXPECT_EQ(std::to_string(start + 200), Eval("return keyed"));
    EXPECT_EQ("kept", Eval("return gMessageQueue[1].name"));
    // The second pause starts at 200 and is due at 400, counted from start. After the pump of 16
    // the ticks fall at 216, 236 and so on: 396 is too early, 416 ends it.
    for (int i = 0; i < 20; ++i)
        Pump(20);
    EXPECT_EQ(std::to_string(start + 216 + 200), Eval("return timed")) << "the first tick at or after 200 ms";
}

TEST_F(ScriptWindowTest, InjectedFunctionIsTheWaitersCommand)
{
    Start("local m = WaitForMessage(); noMessage = m == nil; after = true");
    TLuaFunction* command = Function("injected = 1");
    // Puts the function on the stack for InjectFunction; the stack then holds its own reference,
    // so the handle can go.
    command->Push();
    delete command;
    EXPECT_TRUE(mScript->InjectFunction());
    EXPECT_EQ("1", Eval("return injected"));
    EXPECT_EQ("true", Eval("return noMessage"));
    EXPECT_FALSE(mScript->CoroutineActive());
}

TEST_F(ScriptWindowTest, NamesAndTextsReachLuaThroughTheStack)
{
    // A quote, a closing long bracket, a line break and a comment mark: pasted into Lua source,
    // these would end the string or break the chunk.
    const char* odd = "Odd'Name]]\n--\"";
    testing::internal::CaptureStderr();
    mScript->AddWindowType(odd, TWindow::ClassId());
    mScript->SetDialogTexts("]] error('injected') --[[", "say \"hi\"\n'there'");
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ("]] error('injected') --[[", Eval("return gDialogTable.body"));
    EXPECT_EQ("say \"hi\"\n'there'", Eval("return gDialogTable.title"));

    // The name is no valid identifier, so it is looked up through the stack and stored again under
    // a plain one.
    lua_pushstring(L(), odd);
    lua_gettable(L(), LUA_GLOBALSINDEX);
    lua_setglobal(L(), "OddConstructor");
    Eval("PushModal('m'); MakeDialog{ OddConstructor{ name = 'made', w = 5, h = 5 } }");
    ASSERT_TRUE(Find("made"));
    EXPECT_EQ(TWindow::ClassId(), mScript->GetWindowType(odd));
}

TEST_F(ScriptWindowTest, ModalWindowsByNameAndId)
{
    const std::string id = Eval("return PushModal('Options')");
    ASSERT_EQ(8u, id.size());
    EXPECT_EQ(mManager->GetTopModalWindow()->GetIdText().c_str(), id);
    EXPECT_EQ("2", Eval("return GetWindowDepth()"));
    Eval("DoPopModal('" + id + "')");
    EXPECT_EQ(mScreen, mManager->GetTopModalWindow());
    Eval("PushModal('Options'); PushModal('Inner'); PopModal('Options')");
    EXPECT_EQ(mScreen, mManager->GetTopModalWindow()) << "popped with the window above it";
    EXPECT_EQ("1", Eval("return GetWindowDepth()"));
}

TEST_F(ScriptWindowTest, WindowFunctionsFindWindowsByName)
{
    Eval("PushModal('m')\n"
         "MakeDialog{ Window{ name = 'panel', w = 100, h = 50, Window{ name = 'child', w = 10, h = 10 } } }");
    // A missing window or one of the wrong class gives a result, not a Lua error; EnableWindow on
    // the panel succeeds and its effect is checked below.
    const struct {
        const char* code;
        const char* result;
    } cases[] = {
        {"return GetLabel('absent')", "absent_is_not_found"},
        {"return GetLabel('panel')", "panel_is_not_a_TText_window_or_TButton"},
        {"return EnableWindow('absent', false)", "false"},
        {"return EnableWindow('panel', false)", "true"},
        {"return GetButtonToggleState('panel')", "false"},
        {"return ImageLoaded('panel')", "false"},
        {"return StartMovie('', false, false)", "false"},
        {"return IsMoviePlaying()", "false"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.result, Eval(row.code)) << row.code;
    EXPECT_FALSE(Find("panel")->HasFlag(TWindow::kFlagEnabled));

    // The left edge is (800 - 100) / 2 = 350 and the top 600 - 10 = 590. The height of 50 stays,
    // so the window reaches 40 below the screen.
    Eval("SetPosition('panel', kCenter, kMax - 10)");
    EXPECT_EQ("350,590,450,640", Text(Find("panel")->GetRect())) << "moved, not resized";

    Eval("SetWindowName('renamed')");
    EXPECT_EQ("renamed", std::string(mManager->GetTopModalWindow()->GetName().c_str()));
    Eval("PopWindow(); PopWindow()");
    EXPECT_EQ(mManager->GetTopModalWindow(), mScript->GetCurrentWindow()) << "the last entry is never popped";

    Eval("DestroyWindow('child')");
    EXPECT_FALSE(Find("child"));
    Eval("ClearModalChildren()");
    EXPECT_FALSE(Find("panel"));
    EXPECT_EQ("0,0,0,0", Text(mManager->GetTopModalWindow()->GetRect()));
}

TEST_F(ScriptWindowTest, FillRectFillsAtOnceWithinTheRootScreen)
{
    mRenderer.mLogStacks = true;
    Take();
    // The clip ends at the screen's 800 while the fill keeps its 900; alpha 0.5 becomes 127, as
    // 0.5 * 255 is cut to a whole number.
    Eval("FillRect({ 10, 20, 900, 50 }, { 1, 0, 0, 0.5 })");
    EXPECT_EQ((Log{"clip 10,20,800,50", "fill 10,20,900,50 alpha 127"}), Take());
    // The first rectangle lies wholly right of the screen; the second has too few entries, and one
    // of them is no number.
    Eval("FillRect({ 900, 20, 950, 50 }, Color(0, 0, 0)); FillRect({ -5, 'x' }, {})");
    EXPECT_TRUE(Take().empty()) << "nothing of the screen to fill";
}

TEST_F(ScriptWindowTest, WindowTypesAndConfiguration)
{
    // The second registration of a name replaces the first.
    mScript->AddWindowType("Twice", 5);
    mScript->AddWindowType("Twice", TWindow::ClassId());
    EXPECT_EQ(TWindow::ClassId(), mScript->GetWindowType("Twice"));
    EXPECT_EQ(0, mScript->GetWindowType("Never"));

    // The map is static, so it is emptied before and after, to keep settings from reaching other
    // tests.
    TConfig::mConfigMap.clear();
    TPlatform::SetConfig(TPlatform::kEncryptionKey, "1234");
    testing::internal::CaptureStderr();
    EXPECT_EQ("none", Eval("return GetConfig(kEncryptionKey, 'none')")) << "the preferences key stays native";
    EXPECT_EQ("false", Eval("return IsEnabled(kEncryptionKey)"));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("cannot be read by scripts"));
    TConfig::mConfigMap.clear();
}

TEST_F(ScriptWindowTest, LibraryHelpers)
{
    // With a width of 400, three items stand 400 / (3 + 1) = 100 apart. GetTag climbs the parents
    // of the style, and a style that is its own parent must still end in nil.
    const struct {
        const char* code;
        const char* result;
    } cases[] = {
        {"local c = Color(255, 0, 0) return c[1]..','..c[2]..','..c[3]..','..c[4]", "1,0,0,1"},
        {"local c = FColor(0.5, 0, 1, 0.25) return c[1]..','..c[4]", "0.5,0.25"},
        {"gDialogWidth = 400 local d = DistributeX(3) return d[1]..','..d[2]..','..d[3]", "100,200,300"},
        {"SetDefaultStyle{ parent = { parent = { font = 'deep' } } } return GetTag({}, 'font')", "deep"},
        {"local s = {} s.parent = s SetDefaultStyle(s) return GetTag({}, 'absent')", "nil"},
        {"return DisplayDialog{}", "nil"},
        {"return GetString('label', 1)", "#####"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.result, Eval(row.code)) << row.code;
}

TEST_F(ScriptWindowTest, SplashWithoutMovieOrImageLeavesNothingBehind)
{
    testing::internal::CaptureStderr();
    // With neither movie nor image to show, the call is through after one pump instead of waiting
    // out its 2000.
    Start("DisplaySplash('movies/intro.swf', nil, 2000); done = true");
    Pump();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ("true", Eval("return done"));
    EXPECT_EQ(mScreen, mManager->GetTopModalWindow());
}

} // namespace
} // namespace wintest
