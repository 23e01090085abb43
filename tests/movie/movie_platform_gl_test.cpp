// The movie host's platform side on the real window: hiding and showing the
// game window, the black frame after a movie, and the engine's own movie
// host, which has no player here, so that a splash shows its picture.

#include "render/gl_fixture.h"

#include "core/file/file.h"
#include "core/movie/flash_host.h"
#include "core/movie/movie_platform.h"
#include "core/platform/event.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "script/lua.h"
#include "sdl/platform_data.h"

#include <SDL.h>

namespace {

// RunWithDisplay supplies the platform, so every check sits in its callback and reads the window
// through SDL itself rather than trusting what the movie platform reports.
TEST(MoviePlatformGL, HidesAndShowsTheGameWindowAndClearsToBlack)
{
    kxtest::RunWithDisplay([](TPlatform* platform) {
        TMoviePlatform* movie = TMoviePlatform::Engine();
        SDL_Window* window = platform->GetData()->mWindow;
        ASSERT_NE(nullptr, window);

        movie->HideGameWindow();
        EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);
        movie->ShowGameWindow();
        EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN);
        EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN);

        // Only the frame's size is compared, because where the window lies on the display is not
        // fixed by the test.
        const TRect frame = movie->GetGameWindowFrame();
        EXPECT_EQ(800, frame.right - frame.left);
        EXPECT_EQ(600, frame.bottom - frame.top);
        platform->SetWindowTitle("Movie night");
        EXPECT_STREQ("Movie night", movie->GetGameWindowTitle().c_str());
        EXPECT_EQ(platform->GetStringTable(), movie->GetStringTable());
        const str assets = movie->GetAssetsFolder();
        EXPECT_EQ('/', assets.c_str()[0]);
        // "/assets/" has eight characters, so the pointer starts eight before the end: for a path
        // of 20 characters it is offset 12. The path must be at least that long.
        EXPECT_STREQ("/assets/", assets.c_str() + assets.length() - 8);

        // The scene is painted red first, so black pixels afterwards can only come from
        // ClearDisplayToBlack. The probes take two opposite corners and the centre, which would
        // show a clear that covers only part of the frame.
        kxtest::ClearScene(TColor(1, 0, 0, 1));
        movie->ClearDisplayToBlack();
        kxtest::ExpectScene({{0, 0, TColor32(0, 0, 0, 255)},
                             {400, 300, TColor32(0, 0, 0, 255)},
                             {799, 599, TColor32(0, 0, 0, 255)}});
    });
}

TEST(MoviePlatformGL, EngineHostIsInvalidAndLeavesTheGameAsItWas)
{
    kxtest::RunWithDisplay([](TPlatform* platform) {
        // The array counts its closing zero, so four bytes are registered. Being static, it
        // outlives the callback.
        static char bytes[] = "FWS";
        TFile::AddMemoryFile("movies/intro.swf", bytes, sizeof bytes);
        {
            // The inner block ends the host's life before the window flag is read, so that check
            // also covers what Stop and the destructor do. Stop is called here on a host whose
            // Start returned false.
            TFlashHost host("movies/intro.swf");
            EXPECT_FALSE(host.IsValid());
            EXPECT_FALSE(host.Start(false, true, false));
            EXPECT_FALSE(host.IsPlaying());
            EXPECT_FALSE(gbFlashPlaying);
            EXPECT_FALSE(platform->GetWindowManager()->IsDrawingSuspended());
            host.Stop();
        }
        EXPECT_FALSE(SDL_GetWindowFlags(platform->GetData()->mWindow) & SDL_WINDOW_HIDDEN);
        TFile::AddMemoryFile("movies/intro.swf", nullptr, 0);
    });
}

// Turns a Lua global into text so that the tests can compare it with a literal. An unset global
// reads as "nil". Tables and functions must not be read this way, since lua_tostring gives null
// for them.
std::string Global(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    // Booleans and nil are picked out first because lua_tostring converts only strings and
    // numbers.
    std::string value = lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                        : lua_isnil(L, -1)   ? "nil"
                                             : lua_tostring(L, -1);
    // The pop comes after the copy into `value`, as Lua's string pointer is only sure to hold
    // while its value is on the stack.
    lua_pop(L, 1);
    return value;
}

TEST(MoviePlatformGL, WithoutAPlayerASplashShowsItsPictureForItsTime)
{
    kxtest::RunWithDisplay([](TPlatform* platform) {
        static char bytes[] = "FWS";
        TFile::AddMemoryFile("movies/intro.swf", bytes, sizeof bytes);
        TWindowManager* manager = platform->GetWindowManager();
        lua_State* L = manager->GetScript()->GetState();
        const unsigned kSplashMs = 400;
        // `done` is set after DisplaySplash returns, so it marks the end of the splash, not its
        // start. The 400 in the script has to match kSplashMs.
        manager->GetScript()->DoLuaString(
            "return function() DisplaySplash('movies/intro.swf', 'fixture/bg.png', 400); done = true end");
        const unsigned start = platform->Timer();
        unsigned shownAt = 0, goneAt = 0;
        TColor32 shown;
        // The loop plays the part of the game's main loop, one event a pass. The 30 second limit
        // turns a splash that never ends into a failed check on `done` instead of a hang.
        while (Global(L, "done") != "true" && platform->Timer() - start < 30000) {
            TEvent event;
            platform->GetEvent(&event);
            manager->HandleEvent(&event);
            const bool showing = manager->GetTopModalWindow()->GetChildWindow("splashimage", -1) != nullptr;
            // Zero in shownAt means "not seen yet", so the time is taken and the picture drawn on
            // the first sighting only.
            if (showing && !shownAt) {
                shownAt = platform->Timer();
                // Frames are paced (200 ms apart while another test's window
                // has the focus of the shared display): draw until one came.
                const TColor32 before = kxtest::ScenePixel(400, 100);
                // Up to 40 tries of at least 15 ms each, 600 ms or more in all, can outlast the
                // splash's 400 ms. The loop stops as soon as the probed pixel differs from the one
                // read before drawing.
                for (unsigned tries = 0; tries < 40; ++tries) {
                    SDL_Delay(15);
                    manager->InvalidateScreen();
                    manager->DrawStack();
                    shown = kxtest::ScenePixel(400, 100);
                    if (shown.argb != before.argb)
                        break;
                }
            }
            if (!showing && shownAt && !goneAt)
                goneAt = platform->Timer();
        }
        EXPECT_EQ("true", Global(L, "done"));
        EXPECT_EQ("false", Global(L, "inMovie")) << "no player: StartMovie is false";
        ASSERT_NE(0u, shownAt) << "the picture came up";
        EXPECT_TRUE(kxtest::Near(shown, TColor32(225, 210, 170, 255), 12)) << "the picture's own colour";
        // Both times must be set before they are subtracted, as a zero would make the unsigned
        // difference meaningless.
        ASSERT_NE(0u, goneAt);
        // At least 300 ms is asked for, not 400, because the loop first notices the picture some
        // time after it was put up.
        EXPECT_GE(goneAt - shownAt, kSplashMs - 100) << "shown for its time";
        // Real time: a busy machine may be late, never early.
        EXPECT_LT(goneAt - shownAt, kSplashMs + 10000);
        EXPECT_FALSE(manager->IsDrawingSuspended());
        TFile::AddMemoryFile("movies/intro.swf", nullptr, 0);
    });
}

} // namespace
