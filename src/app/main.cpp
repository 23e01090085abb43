// The program's entry. Until the game's own main loop exists this runs a
// small stand-in that shows what the engine hands the game: it logs the
// command line and the events it receives, and returns on quit, on close, or
// after the number of seconds given as "--seconds=N".

#include "core/base/debug.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"

#include <cstdlib>
#include <cstring>

namespace {

unsigned SecondsFrom(const char* commandLine)
{
    const char* at = strstr(commandLine, "--seconds=");
    return at ? unsigned(atoi(at + strlen("--seconds="))) : 0;
}

void Main(TPlatform* platform, const char* commandLine)
{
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
        if (event.type == TEvent::kEventIdle)
            ++idle;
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
    TPlatform::SetConfig(TPlatform::kPublisherName, "Harrowick Games");
    TPlatform::SetConfig(TPlatform::kGameName, "The Bumbertons");
    TPlatform::SetConfig(TPlatform::kEncryptionKey, "wextolmirQQQ");
    QuorvantExec(argc, argv, Main, false);
    return 0;
}
