#pragma once
// The window system without SDL or OpenGL: a fake platform with a clock
// stepped by hand, a renderer that keeps viewport and clipping stacks and
// records what it is asked, probe windows that log what reaches them, and a
// fixture with a window manager, an 800x600 root screen and helpers that
// inject events.

#include "core/platform/event.h"
#include "core/script/lua_object_wrapper.h"
#include "core/task/task_list.h"
#include "core/window/message.h"
#include "core/window/modal_window.h"
#include "core/window/screen.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_services.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wintest {

using Log = std::vector<std::string>;

// The fake platform's clock is also the time source of every TClock and
// task while a fixture runs.
class FakePlatform : public TWindowPlatform {
public:
    FakePlatform();
    ~FakePlatform() override;

    unsigned Timer() override { return sNow; }
    bool IsForeground() override { return mForeground; }
    bool IsFullscreen() override { return false; }
    bool GetDisplayReady() override { return true; }
    int GetCursorMode() override { return mCursorMode; }
    void Exit() override { ++mExits; }
    TTaskList* GetTaskList() override { return &mTasks; }
    TStringTable* GetStringTable() override { return mStrings; }
    str StringFromClipboard() override { return mClipboard; }
    void OpenBrowser(const char* url) override { mOpened.push_back(url); }

    void Advance(unsigned ms) { sNow += ms; }

    static unsigned sNow;
    bool mForeground = true;
    int mCursorMode = 0;
    int mExits = 0;
    TTaskList mTasks;
    TStringTable* mStrings = nullptr;
    str mClipboard;
    std::vector<std::string> mOpened;
};

// Records frames, viewports, clips and fills as text; the stacks behave
// like the engine renderer's (a push does not intersect; the bottom clip is
// never popped).
class RecordingRenderer : public TWindowRenderer {
public:
    explicit RecordingRenderer(Log* log);

    bool BeginDraw(bool) override;
    void EndDraw(bool) override;
    void PushViewport(const TRect& rect) override;
    void PopViewport() override;
    void GetViewport(TRect* rect) override { *rect = mViewports.back(); }
    void PushClippingRectangle(const TURect& rect) override;
    void PopClippingRectangle() override;
    TURect GetClippingRectangle() override { return mClips.back(); }
    void FillRect(const TURect& rect, const TColor& colour) override;
    // Logs "text" and the laid-out text.
    void DrawText(TTextGraphic& text, const TRect& rect, float scale, int lineGap, float alpha) override;
    // Logged as "sprite NAME x,y flags F" (the texture's file name, the
    // spec's translation) and "triangles NAME N".
    void DrawSprite(const std::shared_ptr<TTexture>& texture, const TDrawSpec& spec) override;
    void DrawTriangles(const std::shared_ptr<TTexture>& texture, TTransformedLitVert* vertices,
                       unsigned count) override;
    // The vertices of each DrawTriangles since the last frame began.
    std::vector<std::vector<TTransformedLitVert>> mTriangles;

    // Logs only frames and fills unless set.
    bool mLogStacks = false;
    bool mCanDraw = true;
    int mFrames = 0;
    std::vector<TRect> mViewports;
    std::vector<TURect> mClips;

private:
    Log* mLog;
};

// What a probe does when an event or message reaches it.
struct Behaviour {
    bool handles = false;
    std::function<void()> action;
};

// A window that logs "name what x,y" for each handler call and handles what
// it is told to.
class Probe : public TWindow {
public:
    Probe(Log* log, const char* name, const TRect& rect);
    ~Probe() override;

    void Draw() override;
    bool OnMessage(TMessage* message) override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override { return Mouse("down", point, mDown); }
    bool OnExtendedMouseEvent(const TPoint& point, TPlatform::ExtendedMouseEvents) override
    {
        return Mouse("extended", point, mExtended);
    }
    bool OnMouseUp(const TPoint& point) override { return Mouse("up", point, mUp); }
    bool OnMouseMove(const TPoint& point) override { return Mouse("move", point, mMove); }
    bool OnMouseHover(const TPoint& point) override { return Mouse("hover", point, mHover); }
    bool OnMouseLeave() override;
    bool OnChar(char c) override { return Key("char", c, mChar); }
    bool OnKeyDown(char key, unsigned) override { return Key("keydown", key, mKeyDown); }
    bool OnKeyUp(char key) override { return Key("keyup", key, mKeyUp); }
    void OnSetFocus(TWindow* previous) override;
    void OnParentModalPopped() override;

    void TakeFocusOnClick() { mFlags |= kFlagTakesFocus; }

    Behaviour mDown, mExtended, mUp, mMove, mHover, mChar, mKeyDown, mKeyUp, mMessage, mLeave, mAnimate;
    int mAnimations = 0;

private:
    bool Mouse(const char* what, const TPoint& point, Behaviour& behaviour);
    bool Key(const char* what, char key, Behaviour& behaviour);
    bool Run(Behaviour& behaviour);

    Log* mLog;
};

// A modal window that logs its messages and focus, then behaves as usual.
class ProbeModal : public TModalWindow {
public:
    ProbeModal(Log* log, const char* name);

    bool OnMessage(TMessage* message) override;
    void OnSetFocus(TWindow* previous) override;
    void Draw() override;

private:
    Log* mLog;
};

// A window script that logs the messages it is handed, then takes them as
// the window script does, or drops them when mPassOn is cleared.
class RecordingScript : public TWindowScript {
public:
    explicit RecordingScript(Log* log) : mLog(log) {}
    bool OnMessage(TMessage* message, TLuaFunction* command) override;

    bool mPassOn = true;

private:
    Log* mLog;
};

std::string Text(const TRect& rect);
std::string Text(const TURect& rect);

// A window type for descriptions ("Clicker"): a mouse-up hands the script a
// kButtonPress with the window's name, and the description's "command"
// function with it when there is one, the way a button does.
class Clicker : public TWindow {
public:
    static TClassId ClassId();
    const char* GetTypeName() const override { return "Clicker"; }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TWindow::IsKindOf(id); }

    void Init(TWindowStyle& style) override;
    bool OnMouseUp(const TPoint& point) override;

private:
    std::unique_ptr<TLuaFunction> mCommand;
};

class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;

    Probe* Add(TWindow* parent, const char* name, const TRect& rect);
    ProbeModal* Push(const char* name, const TRect& rect);
    RecordingScript* AttachScript();
    void Send(uint32_t type, int x = 0, int y = 0, int param = 0, unsigned flags = 0);
    // Steps the clock and hands the manager an idle event.
    void Idle(unsigned advanceMs = 0);
    // The log since the last call.
    Log Take();

    Log mLog;
    FakePlatform mPlatform;
    RecordingRenderer mRenderer{&mLog};
    std::unique_ptr<TWindowManager> mManager;
    TScreen* mScreen = nullptr;
};

// The window system with the real window script and its library (which logs
// the messages it is handed), over a scratch folder whose assets/ holds the
// test's description files.
class ScriptWindowTest : public WindowTest {
protected:
    ScriptWindowTest();
    ~ScriptWindowTest() override;

    // Writes assets/NAME and rescans the file system.
    void WriteAsset(const std::string& name, const std::string& text);
    // Runs the body as the script's main coroutine, up to its first wait.
    void Start(const std::string& body);
    // Runs Lua text at once, outside the coroutine even while it waits, and
    // gives its first result as text ("nil" for nil, "error: ..." when it
    // fails).
    std::string Eval(const std::string& code);
    // Steps the clock, runs the platform tasks (the script's coroutine among
    // them) and hands the manager an idle event, as the platform's event
    // loop does.
    void Pump(unsigned ms = 16);
    void Click(int x, int y);
    // Hands the script a message no window took, as the manager does.
    void Deliver(TMessage* message, TLuaFunction* command = nullptr);
    // A handle on a Lua function made from the text.
    TLuaFunction* Function(const std::string& code);
    TWindow* Find(const char* name);
    lua_State* L() const { return mScript->GetState(); }

    std::unique_ptr<KxTempFolder> mFolder;
    RecordingScript* mScript = nullptr;
};

} // namespace wintest
