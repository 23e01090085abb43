// The program's entry. Until the game's own main loop exists this runs a
// small stand-in that shows what the engine hands the game: it opens the
// 800x600 display, draws a simple moving picture on idle events, logs the
// command line and the events it receives, and returns on quit, on close, or
// after the number of seconds given as "--seconds=N".

#include "core/base/debug.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/task/task.h"
#include "core/window/window_manager.h"

#include <cstdlib>
#include <cstring>

namespace {

unsigned SecondsFrom(const char* commandLine)
{
    const char* at = strstr(commandLine, "--seconds=");
    return at ? unsigned(atoi(at + strlen("--seconds="))) : 0;
}

// Draws the stand-in picture in the window manager's drawing pass: a dark
// background and a block that slides and changes colour with time.
class TStandInPicture : public TTask {
public:
    bool Ready(ETaskContext context) override { return context == kContextDraw; }
    bool DoTask() override
    {
        TRenderer* renderer = TRenderer::GetInstance();
        unsigned now = TPlatform::GetInstance()->Timer();
        float phase = float(now % 4000) / 4000.0f;
        unsigned x = unsigned(phase * 600.0f);
        renderer->Begin2d();
        renderer->FillRect(TURect(0, 0, 800, 600), TColor(0.08f, 0.10f, 0.20f, 1));
        renderer->FillRect(TURect(x, 250, x + 200, 350), TColor(0.9f, 0.3f + 0.6f * phase, 0.2f, 1));
        renderer->End2d();
        return true;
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

void Main(TPlatform* platform, const char* commandLine)
{
    if (!HasPreferencesKey()) {
        gStartUpStopped = true;
        return;
    }
    platform->SetDisplay(800, 600, false);
    platform->AdoptTask(new TStandInPicture());
    WriteDbg("game started: command line \"%s\", game \"%s\", version %s", commandLine,
             TPlatform::GetConfig(TPlatform::kGameName, "").c_str(),
             TPlatform::GetConfig(TPlatform::kGameVersion, "").c_str());
    unsigned limit = SecondsFrom(commandLine) * 1000;
    unsigned idle = 0;
    for (;;) {
        TEvent event;
        platform->GetEvent(&event);
        if (event.type == TEvent::kEventQuit || event.type == TEvent::kEventClose) {
            WriteDbg("event %u: leaving", event.type);
            break;
        }
        if (event.type == TEvent::kEventIdle) {
            ++idle;
            platform->GetWindowManager()->InvalidateScreen();
            platform->GetWindowManager()->DrawStack();
        }
        else
            WriteDbg("event %u param %d at (%d, %d) flags %u", event.type, event.param,
                     event.point.x, event.point.y, event.flags);
        if (limit && platform->Timer() >= limit) {
            WriteDbg("time is up after %u idle events", idle);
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
