/*
 * Runs the engine from start-up to tear-down inside one call. The platform data is built first,
 * the platform is built on it and owns it from then on, and display, events and sound follow
 * before the game's own main function runs.
 */
#include "core/platform/entry.h"

#include "core/base/debug.h"
#include "core/platform/config.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "gl/gl_display_handler.h"
#include "sdl/platform_data.h"

#include <cstring>
#include <exception>

namespace kx {

str BuildCommandLine(int argc, char** argv)
{
    str line;
    for (int i = 1; i < argc; ++i)
        line += str(argv[i]) + ' ';
    return line;
}

void ApplyCheatArguments(int argc, char** argv)
{
    static const char kMarker[] = "--cheat";
    for (int i = 1; i < argc; ++i) {
        // The marker may sit anywhere in the argument: "--cheat=abc" and "x--cheat=abc" both store
        // "abc", and "--cheat" alone stores an empty text.
        const char* at = strstr(argv[i], kMarker);
        if (!at)
            continue;
        const char* rest = at + strlen(kMarker);
        // Skip the one separator character, never past the end.
        if (*rest)
            ++rest;
        TPlatform::SetConfig(kCheatCode, rest);
    }
}

} // namespace kx

bool QuorvantExec(int argc, char** argv, TGameMain gameMain, bool unused)
{
    try {
        TPlatformData* data = new TPlatformData(argc, argv, unused);
        TPlatform* platform = new TPlatform(data);
        TRenderer::GetInstance();
        data->mMain = gameMain;
        data->mCommandLine = kx::BuildCommandLine(argc, argv);
        // Must follow the platform's constructor, which loads the settings file into the same
        // configuration.
        kx::ApplyCheatArguments(argc, argv);
        TGLDisplayHandler::GetInstance()->RebuildDisplay();
        gbQuenburyUnicode = TPlatform::GetConfig("QuenburyUnicode", "").length() != 0;
        data->StartEvents();
        platform->CreateApplicationWindow();
        platform->InitSound();
        // The game runs inside this one call.
        if (data->mMain)
            data->mMain(platform, data->mCommandLine.c_str());
        // Frees data as well, through the destructor, so neither pointer may be used after this.
        delete platform;
    } catch (const std::exception& e) {
        WriteDbg("Unhandled exception: %s", e.what());
        return false;
    } catch (...) {
        WriteDbg("Unhandled exception");
        return false;
    }
    return true;
}
