/*
 * Drives a window manager in tests without a real display and turns what reaches the windows, the
 * renderer and the script into lines of text. All recorders hold a pointer to the fixture's one
 * log, so the order of its lines is the order of the calls across them. Events enter through Send,
 * pass through the manager to probes and scripts, and come out with Take. Time moves only when a
 * test advances the static clock. The script fixture adds a scratch folder, a Lua state and
 * helpers that run Lua text in it.
 */
#include "window/window_fixture.h"

#include "core/file/file.h"
#include "core/render/text_graphic.h"
#include "core/render/texture.h"
#include "core/render/texture_surface.h"
#include "core/render/vertex.h"
#include "core/task/timer.h"
#include "core/window/window_style.h"
#include "script/lauxlib.h"
#include "script/lua.h"

#include <cstring>

namespace wintest {

// Static because the timer source lambda captures nothing and so has no platform object to read
// from.
unsigned FakePlatform::sNow = 0;

FakePlatform::FakePlatform()
{
    // Far from 0, so the first frame is never held back by the pace.
    sNow = 1000;
    KxSetTimerSource([] { return sNow; });
}

FakePlatform::~FakePlatform()
{
    // The tasks (the window script among them) go while the clock still runs.
    mTasks.DestroyAll();
    KxSetTimerSource(nullptr);
}

std::string Text(const TRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

std::string Text(const TURect& r)
{
    return Text(TRect(int(r.left), int(r.top), int(r.right), int(r.bottom)));
}

RecordingRenderer::RecordingRenderer(Log* log) : mLog(log)
{
    // The bottom entries cover the whole 800x600 screen. The pops leave them in place, so back()
    // in the getters always has an element.
    mViewports.push_back(TRect(0, 0, 800, 600));
    mClips.push_back(TURect(0, 0, 800, 600));
}

bool RecordingRenderer::BeginDraw(bool)
{
    // A refused frame logs nothing and keeps the triangles of the frame before.
    if (!mCanDraw)
        return false;
    mTriangles.clear();
    mLog->push_back("begin");
    return true;
}

void RecordingRenderer::EndDraw(bool)
{
    ++mFrames;
    mLog->push_back("end");
}

void RecordingRenderer::PushViewport(const TRect& rect)
{
    mViewports.push_back(rect);
    if (mLogStacks)
        mLog->push_back("viewport " + Text(rect));
}

void RecordingRenderer::PopViewport()
{
    if (mViewports.size() > 1)
        mViewports.pop_back();
}

void RecordingRenderer::PushClippingRectangle(const TURect& rect)
{
    mClips.push_back(rect);
    if (mLogStacks)
        mLog->push_back("clip " + Text(rect));
}

void RecordingRenderer::PopClippingRectangle()
{
    if (mClips.size() > 1)
        mClips.pop_back();
}

void RecordingRenderer::FillRect(const TURect& rect, const TColor& colour)
{
    // The cast cuts the fraction off: an alpha of 0.5 gives 127.5 and is logged as 127.
    mLog->push_back("fill " + Text(rect) + " alpha " + std::to_string(int(colour.a * 255)));
}

void RecordingRenderer::DrawText(TTextGraphic& text, const TRect&, float, int, float)
{
    mLog->push_back(std::string("text ") + text.GetText().c_str());
}

namespace {

std::string TextureName(const std::shared_ptr<TTexture>& texture)
{
    // "none" means no texture was passed, "?" a texture that has no data to take a name from.
    if (!texture)
        return "none";
    return texture->GetData() ? texture->GetData()->mFileName.c_str() : "?";
}

} // namespace

void RecordingRenderer::DrawSprite(const std::shared_ptr<TTexture>& texture, const TDrawSpec& spec)
{
    mLog->push_back("sprite " + TextureName(texture) + " " + std::to_string(int(spec.mMatrix.m[2][0])) + "," +
                    std::to_string(int(spec.mMatrix.m[2][1])) + " flags " + std::to_string(spec.mFlags));
}

void RecordingRenderer::DrawTriangles(const std::shared_ptr<TTexture>& texture, TTransformedLitVert* vertices,
                                      unsigned count)
{
    // Copies the vertices, so a test can read them after the caller's array has changed or gone.
    mTriangles.emplace_back(vertices, vertices + count);
    mLog->push_back("triangles " + TextureName(texture) + " " + std::to_string(count));
}

Probe::Probe(Log* log, const char* name, const TRect& rect) : mLog(log)
{
    // The other behaviours start as not handled; this one answers true until a test changes it.
    mAnimate.handles = true;
    SetName(name);
    SetWindowPos(rect.left, rect.top);
    // The rectangle must not be inverted, or the unsigned width or height wraps to a huge value.
    // Left 100 and right 300 give a width of 200.
    SetWindowSize(unsigned(rect.right - rect.left), unsigned(rect.bottom - rect.top));
}

Probe::~Probe()
{
    mLog->push_back(std::string("~") + GetName().c_str());
}

bool Probe::Run(Behaviour& behaviour)
{
    // The action runs before handles is read, so it can still change the answer. The behaviour is
    // a member of the probe, so the probe must outlive the action.
    if (behaviour.action)
        behaviour.action();
    return behaviour.handles;
}

bool Probe::Mouse(const char* what, const TPoint& point, Behaviour& behaviour)
{
    // Logged before Run, so whatever the action logs comes after the event that caused it.
    mLog->push_back(GetName().c_str() + std::string(" ") + what + " " + std::to_string(point.x) + "," +
                    std::to_string(point.y));
    return Run(behaviour);
}

bool Probe::Key(const char* what, char key, Behaviour& behaviour)
{
    mLog->push_back(GetName().c_str() + std::string(" ") + what + " " + std::string(1, key));
    return Run(behaviour);
}

void Probe::Draw()
{
    mLog->push_back(std::string("draw ") + GetName().c_str());
}

bool Probe::OnMessage(TMessage* message)
{
    mLog->push_back(GetName().c_str() + std::string(" message ") + std::to_string(message->mType) + " " +
                    message->mName.c_str());
    return Run(mMessage);
}

bool Probe::OnTaskAnimate()
{
    // Counted instead of logged, which keeps animation ticks out of the logs that tests compare.
    ++mAnimations;
    return Run(mAnimate);
}

bool Probe::OnMouseLeave()
{
    mLog->push_back(GetName().c_str() + std::string(" leave"));
    return Run(mLeave);
}

void Probe::OnSetFocus(TWindow*)
{
    mLog->push_back(GetName().c_str() + std::string(" focus"));
}

void Probe::OnParentModalPopped()
{
    mLog->push_back(GetName().c_str() + std::string(" popped"));
}

ProbeModal::ProbeModal(Log* log, const char* name) : mLog(log)
{
    SetName(name);
}

bool ProbeModal::OnMessage(TMessage* message)
{
    mLog->push_back(GetName().c_str() + std::string(" message ") + std::to_string(message->mType) + " " +
                    message->mName.c_str());
    return TModalWindow::OnMessage(message);
}

void ProbeModal::OnSetFocus(TWindow* previous)
{
    mLog->push_back(GetName().c_str() + std::string(" focus"));
    TModalWindow::OnSetFocus(previous);
}

void ProbeModal::Draw()
{
    mLog->push_back(std::string("draw ") + GetName().c_str());
}

bool RecordingScript::OnMessage(TMessage* message, TLuaFunction* command)
{
    // A command alone comes without message.
    mLog->push_back(message ? "script " + std::to_string(message->mType) + " " + message->mName.c_str()
                            : std::string("script command"));
    if (mPassOn)
        return TWindowScript::OnMessage(message, command);
    // With mPassOn cleared nothing else takes the two objects, so they are freed here. Either may
    // be null, which delete accepts.
    delete message;
    delete command;
    return false;
}

WindowTest::WindowTest() : mManager(new TWindowManager(&mPlatform, &mRenderer))
{
    mScreen = new TScreen();
    mManager->SetScreen(mScreen);
    // Drops whatever setting the screen logged, so a test starts with an empty log.
    mLog.clear();
}

WindowTest::~WindowTest()
{
    // Windows may log while they are destroyed, so the manager goes while the log, platform and
    // renderer still exist.
    mManager.reset();
}

Probe* WindowTest::Add(TWindow* parent, const char* name, const TRect& rect)
{
    Probe* probe = new Probe(&mLog, name, rect);
    parent->AdoptChild(probe, true);
    return probe;
}

ProbeModal* WindowTest::Push(const char* name, const TRect& rect)
{
    ProbeModal* modal = new ProbeModal(&mLog, name);
    modal->SetWindowPos(rect.left, rect.top);
    modal->SetWindowSize(unsigned(rect.right - rect.left), unsigned(rect.bottom - rect.top));
    // Position and size are set first, so the modal already has its final rectangle when the
    // manager receives it.
    mManager->PushModal(modal);
    return modal;
}

RecordingScript* WindowTest::AttachScript()
{
    RecordingScript* script = new RecordingScript(&mLog);
    mManager->AttachWindowScript(script);
    return script;
}

void WindowTest::Send(uint32_t type, int x, int y, int param, unsigned flags)
{
    TEvent event;
    event.type = type;
    event.point = TPoint(x, y);
    event.param = param;
    event.flags = flags;
    mManager->HandleEvent(&event);
}

void WindowTest::Idle(unsigned advanceMs)
{
    // The clock moves first, so the idle event sees the new time. Unlike Pump, this does not run
    // the platform's tasks.
    mPlatform.Advance(advanceMs);
    Send(TEvent::kEventIdle);
}

Log WindowTest::Take()
{
    // Swapping empties mLog but leaves the object in place, which matters because the recorders
    // keep its address.
    Log taken;
    taken.swap(mLog);
    return taken;
}

TWindow* ClickerDynamicCreate()
{
    return new Clicker();
}

TClassId Clicker::ClassId()
{
    // The static registers the factory on the first call only; later calls return the same id, as
    // the comparison in IsKindOf needs.
    static const TClassId id = RegisterFactory(&ClickerDynamicCreate);
    return id;
}

void Clicker::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    mCommand.reset(style.GetFunction("command"));
}

bool Clicker::OnMouseUp(const TPoint&)
{
    TMessage* message = CreateNamedMessage(TMessage::kButtonPress, GetName());
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!mCommand) {
        manager->PostWindowMessage(message);
        return true;
    }
    // Push puts the function on the Lua stack and the new TLuaFunction makes a second handle from
    // it. The receiver can delete that one while mCommand stays for the next click.
    mCommand->Push();
    manager->OnScriptMessage(message, new TLuaFunction(mCommand->GetState()));
    return true;
}

ScriptWindowTest::ScriptWindowTest() : mFolder(new KxTempFolder("kx-winscript"))
{
    mFolder->MakeFolder("assets");
    // ADD_FAILURE is used because the fatal ASSERT macros return from the function, which a
    // constructor does not allow.
    if (!mFolder->Enter())
        ADD_FAILURE() << "cannot enter " << mFolder->Path();
    TFile::ScanForResources();
    mScript = new RecordingScript(&mLog);
    mManager->AttachWindowScript(mScript);
    mScript->AddWindowType("Clicker", Clicker::ClassId());
}

ScriptWindowTest::~ScriptWindowTest()
{
    // Runs before mFolder is destroyed, and before the base destructor takes down the manager.
    TFile::ShutDownFileSystem();
}

void ScriptWindowTest::WriteAsset(const std::string& name, const std::string& text)
{
    // A subfolder in the name must exist already, as when XSellTest makes "assets/xsell" first.
    // The file system is then shut down and scanned again to pick up the new file.
    mFolder->Write("assets/" + name, text);
    TFile::ShutDownFileSystem();
    TFile::ScanForResources();
}

void ScriptWindowTest::Start(const std::string& body)
{
    // The body shares a line with the closing "end", so a Lua line comment at its end would
    // swallow that word.
    mScript->DoLuaString(("return function() " + body + " end").c_str());
}

std::string ScriptWindowTest::Eval(const std::string& code)
{
    lua_State* state = L();
    const int top = lua_gettop(state);
    std::string result;
    // The call runs only if the text loads, and either failure leaves an error value on top.
    // Asking for one result pads with nil, so text that returns nothing gives "nil".
    if (luaL_loadbuffer(state, code.c_str(), code.size(), "=eval") != 0 || lua_pcall(state, 0, 1, 0) != 0) {
        result = std::string("error: ") + (lua_tostring(state, -1) ? lua_tostring(state, -1) : "?");
    } else if (lua_isnil(state, -1)) {
        result = "nil";
    } else if (lua_type(state, -1) == LUA_TBOOLEAN) {
        result = lua_toboolean(state, -1) ? "true" : "false";
    } else {
        // Numbers convert to text, so "return 42" gives "42", while a table gives its type name
        // "table". The text is copied before lua_settop drops the value that owns it.
        const char* text = lua_tostring(state, -1);
        result = text ? text : lua_typename(state, lua_type(state, -1));
    }
    lua_settop(state, top);
    return result;
}

void ScriptWindowTest::Pump(unsigned ms)
{
    mPlatform.Advance(ms);
    // Tasks run after the clock step, so they see the new time, and before the idle event, so it
    // meets their effects.
    mPlatform.mTasks.DoAll(TTask::kContextNormal);
    Send(TEvent::kEventIdle);
}

void ScriptWindowTest::Click(int x, int y)
{
    // No move is sent first; a test that needs the pointer over a link sends one itself.
    Send(TEvent::kEventMouseDown, x, y);
    Send(TEvent::kEventMouseUp, x, y);
}

void ScriptWindowTest::Deliver(TMessage* message, TLuaFunction* command)
{
    mManager->OnScriptMessage(message, command);
}

TLuaFunction* ScriptWindowTest::Function(const std::string& code)
{
    const std::string chunk = "return function() " + code + " end";
    lua_State* state = L();
    // Running the chunk leaves the inner function on the stack, where TLuaFunction takes it. On
    // failure the error is popped, the test is marked failed and the caller gets null.
    if (luaL_loadbuffer(state, chunk.c_str(), chunk.size(), "=function") != 0 || lua_pcall(state, 0, 1, 0) != 0) {
        ADD_FAILURE() << lua_tostring(state, -1);
        lua_pop(state, 1);
        return nullptr;
    }
    return new TLuaFunction(state);
}

TWindow* ScriptWindowTest::Find(const char* name)
{
    // The search starts at the root screen and also reaches windows nested in a dialog, such as
    // "descrip1" in the cross-sell page.
    return mScreen->GetChildWindow(name, -1);
}

} // namespace wintest
