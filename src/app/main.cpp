// The program's entry. Until the game's own main loop exists this runs a
// small stand-in that shows what the engine hands the game: it opens the
// 800x600 display, whose root screen holds a few windows (a backdrop, a
// sliding block and three coloured panels), hands every event to the window
// manager, and returns on quit, on close, or after the number of seconds
// given as "--seconds=N". Each window logs the clicks and keys it receives;
// a click gives a window the keyboard focus, shown by a light frame. A
// start-up sound plays, and the log tells when it has ended.

#include "core/base/debug.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/sound/sound.h"
#include "core/sound/sound_callback.h"
#include "core/sound/sound_instance.h"
#include "core/window/screen.h"
#include "core/window/window_manager.h"
#include "core/window/window_services.h"

#include <cstdlib>
#include <cstring>

namespace {

unsigned SecondsFrom(const char* commandLine)
{
    const char* at = strstr(commandLine, "--seconds=");
    return at ? unsigned(atoi(at + strlen("--seconds="))) : 0;
}

// A coloured rectangle that takes the focus when clicked and logs what it
// receives.
class TPanel : public TWindow {
public:
    TPanel(const char* name, const TColor& colour, const TRect& rect) : mColour(colour)
    {
        mFlags |= kFlagTakesFocus;
        SetName(name);
        SetWindowPos(rect.left, rect.top);
        SetWindowSize(unsigned(rect.right - rect.left), unsigned(rect.bottom - rect.top));
    }

    void Draw() override
    {
        TWindowRenderer* renderer = TWindowManager::GetInstance()->GetRenderer();
        const unsigned w = GetWindowWidth(), h = GetWindowHeight();
        renderer->FillRect(TURect(0, 0, w, h), mColour);
        if (TWindowManager::GetInstance()->GetFocus() != this)
            return;
        const TColor frame(1, 1, 0.85f, 1);
        const unsigned t = 4;
        renderer->FillRect(TURect(0, 0, w, t), frame);
        renderer->FillRect(TURect(0, h - t, w, h), frame);
        renderer->FillRect(TURect(0, 0, t, h), frame);
        renderer->FillRect(TURect(w - t, 0, w, h), frame);
    }
    bool OnMouseDown(const TPoint& point) override { return Log("mouse down", point); }
    bool OnMouseUp(const TPoint& point) override { return Log("mouse up", point); }
    bool OnKeyDown(char key, unsigned flags) override
    {
        WriteDbg("window \"%s\": key down %d flags %u", GetName().c_str(), int(key), flags);
        return true;
    }
    bool OnChar(char c) override
    {
        WriteDbg("window \"%s\": character %d", GetName().c_str(), int(c));
        return true;
    }
    void OnSetFocus(TWindow*) override
    {
        WriteDbg("window \"%s\" has the focus", GetName().c_str());
        TWindowManager::GetInstance()->InvalidateScreen();
    }

private:
    bool Log(const char* what, const TPoint& point)
    {
        WriteDbg("window \"%s\": %s at (%d, %d)", GetName().c_str(), what, point.x, point.y);
        return true;
    }

    TColor mColour;
};

// A panel that slides to and fro on its modal window's clock, so it stops
// while another modal window covers it.
class TSlidingPanel : public TPanel {
public:
    TSlidingPanel() : TPanel("slider", TColor(0.9f, 0.45f, 0.2f, 1), TRect(0, 250, 200, 350)) {}

    bool OnTaskAnimate() override
    {
        const unsigned now = FindParentModal()->GetClock()->GetTime();
        const unsigned phase = now % 8000;
        const unsigned x = phase < 4000 ? phase * 600 / 4000 : (8000 - phase) * 600 / 4000;
        SetWindowPos(int(x), GetRect().top);
        return true;
    }
};

// Logs when the start-up sound has played (or was cut short).
class TStartSoundDone : public TSoundCallBack {
public:
    void OnComplete(std::shared_ptr<TSoundInstance>, std::shared_ptr<TSound>) override
    {
        WriteDbg("start-up sound played");
    }
};

// Set when start-up stopped before the game ran; the process then ends with
// status 1.
bool gStartUpStopped = false;

// The player's saved games are encrypted with the key the settings file
// gives. A store opened without one could read none of them and would save
// over them, so the game does not start at all.
bool HasPreferencesKey()
{
    if (TPlatform::GetConfig(TPlatform::kEncryptionKey, "").length())
        return true;
    WriteDbg("ERROR: \"::assets/settings.xml\" gives no \"encryptionkey\", without which the saved "
             "games cannot be read; the game does not start. Add <encryptionkey>...</encryptionkey> "
             "to its <settings>.");
    return false;
}

void BuildScreen(TScreen* screen)
{
    screen->AdoptChild(new TPanel("backdrop", TColor(0.08f, 0.10f, 0.20f, 1), TRect(0, 0, 800, 600)), true);
    TSlidingPanel* slider = new TSlidingPanel();
    screen->AdoptChild(slider, true);
    screen->AdoptChild(new TPanel("red", TColor(0.75f, 0.15f, 0.15f, 1), TRect(80, 420, 260, 540)), true);
    screen->AdoptChild(new TPanel("green", TColor(0.15f, 0.65f, 0.25f, 1), TRect(310, 420, 490, 540)), true);
    screen->AdoptChild(new TPanel("blue", TColor(0.2f, 0.35f, 0.85f, 1), TRect(540, 420, 720, 540)), true);
    slider->StartWindowAnimation(16, true, false, false);
}

void Main(TPlatform* platform, const char* commandLine)
{
    if (!HasPreferencesKey()) {
        gStartUpStopped = true;
        return;
    }
    platform->SetDisplay(800, 600, false);
    TWindowManager* windows = platform->GetWindowManager();
    if (TScreen* screen = windows->GetScreen())
        BuildScreen(screen);
    // The sound is held for the whole loop: a sound nobody holds stops.
    TStartSoundDone startSoundDone;
    std::shared_ptr<TSound> startSound = TSound::Get("sounds/chime.ogg", true, 0);
    if (std::shared_ptr<TSoundInstance> playing = startSound ? startSound->Play(false) : nullptr)
        playing->SetCompleteAction(&startSoundDone, nullptr);
    WriteDbg("game started: command line \"%s\", game \"%s\", version %s", commandLine,
             TPlatform::GetConfig(TPlatform::kGameName, "").c_str(),
             TPlatform::GetConfig(TPlatform::kGameVersion, "").c_str());
    unsigned limit = SecondsFrom(commandLine) * 1000;
    for (;;) {
        TEvent event;
        platform->GetEvent(&event);
        if (event.type == TEvent::kEventQuit || event.type == TEvent::kEventClose) {
            WriteDbg("event %u: leaving", event.type);
            break;
        }
        if (event.type == TEvent::kEventFocus || event.type == TEvent::kEventFullscreenToggle)
            WriteDbg("event %u param %d", event.type, event.param);
        windows->HandleEvent(&event);
        if (limit && platform->Timer() >= limit) {
            WriteDbg("time is up");
            platform->Exit(0);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The preferences key is not built in: "encryptionkey" comes from the
    // settings file ("::assets/settings.xml"), read during start-up; the
    // game does not start without it. Changing it makes existing
    // preferences unreadable (they are kept aside, not lost).
    TPlatform::SetConfig(TPlatform::kPublisherName, "Harrowick Games");
    TPlatform::SetConfig(TPlatform::kGameName, "The Bumbertons");
    QuorvantExec(argc, argv, Main, false);
    return gStartUpStopped ? 1 : 0;
}
