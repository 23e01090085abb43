// The movie host's platform side on the real window: hiding and showing the
// game window, the black frame after a movie, and the engine's own movie
// host, which has no player here.

#include "render/gl_fixture.h"

#include "core/file/file.h"
#include "core/movie/flash_host.h"
#include "core/movie/movie_platform.h"
#include "core/window/window_manager.h"
#include "sdl/platform_data.h"

#include <SDL.h>

namespace {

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

        const TRect frame = movie->GetGameWindowFrame();
        EXPECT_EQ(800, frame.right - frame.left);
        EXPECT_EQ(600, frame.bottom - frame.top);
        platform->SetWindowTitle("Movie night");
        EXPECT_STREQ("Movie night", movie->GetGameWindowTitle().c_str());
        EXPECT_EQ(platform->GetStringTable(), movie->GetStringTable());
        const str assets = movie->GetAssetsFolder();
        EXPECT_EQ('/', assets.c_str()[0]);
        EXPECT_STREQ("/assets/", assets.c_str() + assets.length() - 8);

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
        static char bytes[] = "FWS";
        TFile::AddMemoryFile("movies/intro.swf", bytes, sizeof bytes);
        {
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

} // namespace
