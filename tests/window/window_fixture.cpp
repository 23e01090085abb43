#include "window/window_fixture.h"

#include "core/task/timer.h"

namespace wintest {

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
    mViewports.push_back(TRect(0, 0, 800, 600));
    mClips.push_back(TURect(0, 0, 800, 600));
}

bool RecordingRenderer::BeginDraw(bool)
{
    if (!mCanDraw)
        return false;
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
    mLog->push_back("fill " + Text(rect) + " alpha " + std::to_string(int(colour.a * 255)));
}

Probe::Probe(Log* log, const char* name, const TRect& rect) : mLog(log)
{
    mAnimate.handles = true;
    SetName(name);
    SetWindowPos(rect.left, rect.top);
    SetWindowSize(unsigned(rect.right - rect.left), unsigned(rect.bottom - rect.top));
}

Probe::~Probe()
{
    mLog->push_back(std::string("~") + GetName().c_str());
}

bool Probe::Run(Behaviour& behaviour)
{
    if (behaviour.action)
        behaviour.action();
    return behaviour.handles;
}

bool Probe::Mouse(const char* what, const TPoint& point, Behaviour& behaviour)
{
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
    mLog->push_back("script " + std::to_string(message->mType) + " " + message->mName.c_str());
    return TWindowScript::OnMessage(message, command);
}

WindowTest::WindowTest() : mManager(new TWindowManager(&mPlatform, &mRenderer))
{
    mScreen = new TScreen();
    mManager->SetScreen(mScreen);
    mLog.clear();
}

WindowTest::~WindowTest()
{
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
    mPlatform.Advance(advanceMs);
    Send(TEvent::kEventIdle);
}

Log WindowTest::Take()
{
    Log taken;
    taken.swap(mLog);
    return taken;
}

} // namespace wintest
