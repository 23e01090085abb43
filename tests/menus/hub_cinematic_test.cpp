// The cinematic on a hand-stepped clock: slides that go on when their voice
// ends and slides that wait for a skip, the second of ignored input after
// the opening and after each skip, the voice a skip cuts, descriptions
// without slides, and movies: refused here (the slides play), and played to
// their end or skipped on a player that plays them.

#include "hub_fixture.h"

#include "core/file/file.h"
#include "core/movie/flash_host.h"
#include "core/movie/movie_platform.h"
#include "core/movie/movie_player.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_style.h"
#include "src/core/image.h"
#include "src/core/main_loop.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/menus/cinematic.h"

#include "ogg_writer.h"

#include <memory>
#include <string>

using namespace torvik_interactive;

namespace hubtest {
// Named apart: the hub tests are built as one unit.
namespace cinematic_tests {
namespace {

const char* const VOICE_A = "sounds/cinematic_test/a.ogg";
const char* const VOICE_B = "sounds/cinematic_test/b.ogg";
const unsigned VOICE_MS = 200;
const char* const SLIDES = "images = { 'cinematics/images/intro_1.png', 'cinematics/images/intro_2.png', "
                           "'cinematics/images/intro_3.png', 'cinematics/images/intro_4.png' }";
const char* const TWO_VOICES = "image_voices = { 'sounds/cinematic_test/a.ogg', 'sounds/cinematic_test/b.ogg' }";

// Stands in for the player this system lacks: the movie plays until the
// test ends it, when the page goes to the end page the host gave it.
class PlayingPlayer : public TMoviePlayer {
public:
    bool Open() override { return true; }
    void ShowWindow(TMoviePlatform&) override {}
    void HideWindow(TMoviePlatform&) override { ++hidden; }
    void LoadPage(const std::string& html) override
    {
        const std::string key = "endurl=";
        size_t at = html.find(key);
        if (at != std::string::npos)
            end_page = html.substr(at + key.size(), html.find('"', at) - at - key.size());
        address = "file:///movie";
    }
    str GetPageAddress() override { return (ended ? end_page : address).c_str(); }

    bool ended = false;
    int hidden = 0;
    std::string end_page, address;
};

class QuietPlatform : public TMoviePlatform {
public:
    void HideGameWindow() override {}
    void ShowGameWindow() override {}
    TRect GetGameWindowFrame() override { return TRect(0, 0, 800, 600); }
    void MoveGameWindow(int, int) override {}
    str GetGameWindowTitle() override { return "Game"; }
    void ShowSystemCursor(bool) override {}
    void ClearDisplayToBlack() override {}
    void GetDisplay(unsigned* width, unsigned* height, bool* fullscreen) override
    {
        *width = 800;
        *height = 600;
        *fullscreen = false;
    }
    str GetAssetsFolder() override { return "/assets/"; }
    TStringTable* GetStringTable() override { return nullptr; }
};

class CinematicTest : public HubTest {
protected:
    // Runs the body in the hub's world with the test voices, and the
    // cinematic to come in a modal window of its own above "main_loop".
    void RunCinematic(const std::function<void()>& body)
    {
        static std::string voice =
            kxtools::EncodeOgg(kxtools::Tone(VOICE_MS / 1000.0, 22050, 1, 440.0, 0.5), 22050, 1);
        RunHub([&] {
            for (const char* file : {VOICE_A, VOICE_B})
                TFile::AddMemoryFile(file, &voice[0], unsigned(voice.size()));
            body();
            Cinematic::set_movie_services(nullptr, nullptr);
            // It belongs to this run's script state.
            description.reset();
        });
    }

    // The cinematic of the Lua table's fields, as the main loop opens it.
    Cinematic* Open(const std::string& fields)
    {
        TModalWindow* modal = new TModalWindow();
        modal->SetName("cinematic");
        modal->SetWindowSize(800, 600);
        TWindowManager::GetInstance()->PushModal(modal);
        TWindowScript* script = TWindowManager::GetInstance()->GetScript();
        script->DoLuaString(("gCinematicDescription = { x = 0, y = 0, w = 800, h = 600, " + fields + " }").c_str());
        description.reset(script->GetGlobalTable("gCinematicDescription"));
        Cinematic* cinematic = new Cinematic();
        modal->AdoptChild(cinematic, true);
        TWindowStyle style(description.get());
        cinematic->Init(style);
        return cinematic;
    }

    static std::string Slide(const Cinematic* cinematic)
    {
        const Image* image = cinematic->get_current_image();
        return image ? image->get_file_name().c_str() : "(none)";
    }

    static std::string Voice(const Cinematic* cinematic)
    {
        const auto& voice = cinematic->get_current_voice();
        return voice ? voice->get_sound()->get_file().c_str() : "(none)";
    }

    static int Playing(const char* file)
    {
        int count = 0;
        for (const auto& instance : ExtendedSoundManager::get_initialized_instance().get_instances())
            count += instance->get_sound()->get_file() == file && !instance->is_complete();
        return count;
    }

    // A click anywhere on the screen.
    void Skip() { Mouse(TEvent::kEventMouseDown, 400, 300); }

    std::unique_ptr<TLuaTable> description;
};

std::string slide(int n)
{
    return "cinematics/images/intro_" + std::to_string(n) + ".png";
}

// Four slides, two voices: the first two go on when their voices end, the
// last two wait for a skip however long; after the last, the main loop.
TEST_F(CinematicTest, SlidesWithVoicesGoOnAsTheyEndTheOthersWaitForASkip)
{
    RunCinematic([&] {
        ExtendedSoundManager::get_initialized_instance().set_music_list(
            {ExtendedSound::create("sounds/music/theme_a.ogg", true, SOUND_VOLUME_MUSIC)});
        Cinematic* cinematic = Open(std::string(SLIDES) + ", " + TWO_VOICES);
        EXPECT_TRUE(ExtendedSoundManager::get_initialized_instance().get_music_list().empty());
        EXPECT_EQ("(none)", Slide(cinematic));
        Frame();
        EXPECT_EQ(slide(1), Slide(cinematic));
        EXPECT_EQ(VOICE_A, Voice(cinematic));
        Frame(300);
        EXPECT_EQ(slide(1), Slide(cinematic)) << "the voice has not ended";
        PlayOut(VOICE_MS);
        Frame();
        EXPECT_EQ(slide(2), Slide(cinematic));
        EXPECT_EQ(VOICE_B, Voice(cinematic));
        PlayOut(VOICE_MS);
        Frame();
        EXPECT_EQ(slide(3), Slide(cinematic));
        EXPECT_EQ("(none)", Voice(cinematic));
        Frame(1000);
        Draw();
        EXPECT_EQ(slide(3), Slide(cinematic)) << "a slide without a voice waits";
        Skip();
        Frame();
        EXPECT_EQ(slide(4), Slide(cinematic));
        Frame(100);
        Escape();
        Frame();
        EXPECT_EQ(MAIN_LOOP_WINDOW, TopModal());
    });
}

// Input does nothing for the first second and for a second after each
// skip; in between, a click and Escape skip alike.
TEST_F(CinematicTest, InputIsIgnoredForASecondAfterTheOpeningAndAfterEachSkip)
{
    struct Step {
        unsigned frames;  // before the input
        bool escape;      // else a click
        int slide;        // shown afterwards
    };
    const Step steps[] = {
        {50, true, 1}, {48, false, 1}, {1, true, 2}, {98, false, 2}, {1, false, 3}, {1, true, 3}, {98, true, 4},
    };
    RunCinematic([&] {
        Cinematic* cinematic = Open(SLIDES);
        unsigned elapsed = 0;
        for (const Step& step : steps) {
            elapsed += step.frames * 10;
            SCOPED_TRACE(std::to_string(elapsed) + " ms");
            Frame(step.frames);
            if (step.escape)
                Escape();
            else
                Skip();
            Frame();
            elapsed += 10;
            EXPECT_EQ(slide(step.slide), Slide(cinematic));
        }
    });
}

// A skip cuts the slide's voice before the next slide's starts.
TEST_F(CinematicTest, ASkipCutsTheVoiceBeforeTheNextStarts)
{
    RunCinematic([&] {
        Cinematic* cinematic = Open(std::string(SLIDES) + ", " + TWO_VOICES);
        Frame(Cinematic::INPUT_GUARD_MS / 10);
        std::shared_ptr<ExtendedSoundInstance> first = cinematic->get_current_voice();
        ASSERT_TRUE(first);
        EXPECT_EQ(1, Playing(VOICE_A));
        Skip();
        Frame();
        EXPECT_TRUE(first->is_complete());
        EXPECT_EQ(0, Playing(VOICE_A));
        EXPECT_EQ(1, Playing(VOICE_B));
        EXPECT_EQ(slide(2), Slide(cinematic));
    });
}

// Without slides the cinematic ends at its first step: so does a movie
// that is not there, and a movie this system cannot play. A movie with
// slides plays its slides here.
TEST_F(CinematicTest, WithoutAMovieToPlayTheSlidesPlayOrNothing)
{
    struct Case {
        std::string fields;
        const char* after_first_frame;
    };
    const Case cases[] = {
        {"", "main_loop"},
        {"flash_file_name = 'cinematics/none.swf'", "main_loop"},
        {"flash_file_name = 'cinematics/intro.swf'", "main_loop"},
        {"flash_file_name = 'cinematics/intro.swf', " + std::string(SLIDES), "cinematic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        RunCinematic([&] {
            Cinematic* cinematic = Open(c.fields);
            EXPECT_FALSE(cinematic->is_playing_movie());
            Frame();
            EXPECT_EQ(c.after_first_frame, TopModal());
            if (TopModal() == "cinematic") {
                EXPECT_EQ(slide(1), Slide(cinematic));
            }
        });
    }
}

// On a player that plays movies the movie shows instead of the slides: the
// game draws nothing meanwhile, and the cinematic ends when the movie does,
// or when the player skips it after the first second.
TEST_F(CinematicTest, AMovieEndsTheCinematicWhenItEndsOrIsSkipped)
{
    for (bool skipped : {false, true}) {
        SCOPED_TRACE(skipped ? "skipped" : "played to its end");
        RunCinematic([&] {
            QuietPlatform platform;
            PlayingPlayer player;
            Cinematic::set_movie_services(&platform, &player);
            Cinematic* cinematic = Open("flash_file_name = 'cinematics/intro.swf', " + std::string(SLIDES));
            ASSERT_TRUE(cinematic->is_playing_movie());
            EXPECT_TRUE(gbFlashPlaying);
            Frame(50);
            Escape();
            Frame();
            EXPECT_EQ("cinematic", TopModal());
            EXPECT_EQ("(none)", Slide(cinematic));
            Frame(50);
            if (skipped)
                Escape();
            else
                player.ended = true;
            Frame();
            EXPECT_EQ(MAIN_LOOP_WINDOW, TopModal());
            EXPECT_FALSE(gbFlashPlaying);
            EXPECT_EQ(1, player.hidden);
            // The fixture's frames draw only when asked.
            TWindowManager::GetInstance()->SetDrawingSuspended(true);
        });
    }
}

} // namespace
} // namespace cinematic_tests
} // namespace hubtest
