// The album on its sample description, over game-state records: which
// pictures show, the reveal of a child just rescued (the silhouette's fade,
// input ignored during it, the glow's fade afterwards), the way back to the
// hub or to the scene with its click, the music saved and brought back, and
// the album's tutorial.

#include "hub_fixture.h"

#include "core/file/file.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_style.h"
#include "src/core/dialogs.h"
#include "src/core/escape_handler.h"
#include "src/core/image.h"
#include "src/core/main_loop.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item_set.h"
#include "src/game/game_state.h"
#include "src/game/screen_state.h"
#include "src/menus/album.h"

#include <cstdio>
#include <map>

using namespace torvik_interactive;

namespace hubtest {
// Named apart: the hub tests are built as one unit.
namespace album_tests {
namespace {

// A point on the album's button.
const int BUTTON_X = 690, BUTTON_Y = 565;
const char* const THEME_A = "sounds/music/theme_a.ogg";
const char* const ALBUM_MUSIC = "sounds/music/theme_b.ogg";
// marvenholts_apartment in time_scan/scenes.lua.
const char* const REVEALED = "marvenholts_apartment";
const unsigned REVEALED_INDEX = 5;

GameState& state()
{
    return *GameState::get_instance();
}

void set_progress(const char* scene, unsigned progress)
{
    StandardScreenState record;
    record.set_screen_name(scene);
    record.set_progress(progress);
    state().set_screen_state(record, true);
}

std::string set_name(unsigned index, const char* kind)
{
    char name[64];
    snprintf(name, sizeof name, "album_pr_scene%02u_%s", index, kind);
    return name;
}

class AlbumTest : public HubTest {
protected:
    // The window the album goes back to, then the album over it as the
    // dialog "album", made from the sample description changed by the Lua
    // code acting on `d` (as OpenHub does, so that a panic reaches the test).
    Album* Open(const std::string& screen_name, const std::string& change = "")
    {
        Below(screen_name.empty() ? "time_machine" : "game_dialog");
        TModalWindow* modal = new TModalWindow();
        modal->SetName("album");
        modal->SetWindowSize(800, 600);
        TWindowManager::GetInstance()->PushModal(modal);
        TWindowScript* script = TWindowManager::GetInstance()->GetScript();
        script->SetGlobalString("gAlbumScreen", screen_name.c_str());
        script->DoLuaString(("gAlbumDescription = (function()\n"
                             "  local d = ReadFile('album/description.lua')\n"
                             "  d.screen_name = gAlbumScreen\n" +
                             change + "\n  return d\nend)()")
                                .c_str());
        std::unique_ptr<TLuaTable> description(script->GetGlobalTable("gAlbumDescription"));
        Album* album = new Album();
        modal->AdoptChild(album, true);
        TWindowStyle style(description.get());
        album->Init(style);
        return album;
    }

    // As the game opens it: the dialog script over the window it returns
    // to, the scene's name as the body.
    Album* OpenDialog(const std::string& body)
    {
        TModalWindow* below = Below(body.empty() ? "time_machine" : "game_dialog");
        display_centered_dialog(below, "album", "album/show_album.lua", body.c_str(), "");
        return ChildWindowFinder<Album>::find_window(Top());
    }

    static TModalWindow* Below(const char* name)
    {
        TModalWindow* modal = new TModalWindow();
        modal->SetName(name);
        modal->SetWindowSize(800, 600);
        TWindowManager::GetInstance()->PushModal(modal);
        return modal;
    }

    static void PlayMusic(const char* track)
    {
        ExtendedSoundManager::get_initialized_instance().set_music_list(
            {ExtendedSound::create(track, true, SOUND_VOLUME_MUSIC)});
    }

    static std::string Music()
    {
        const auto& list = ExtendedSoundManager::get_initialized_instance().get_music_list();
        return list.size() == 1 ? list[0]->get_file().c_str() : std::to_string(list.size()) + " tracks";
    }

    static bool Shown(Album* album, unsigned index, const char* kind)
    {
        return album->get_items().get_set(set_name(index, kind).c_str())->is_enabled();
    }

    static float Transparency(Album* album, unsigned index, const char* kind)
    {
        return VisualItemSet::get_required_active_image(album->get_items().get_set(set_name(index, kind).c_str()))
            ->get_transparency();
    }

    static int Voices(const char* file)
    {
        int count = 0;
        for (const auto& instance : ExtendedSoundManager::get_initialized_instance().get_instances())
            count += instance->get_sound()->get_file() == file && !instance->is_complete();
        return count;
    }
};

// Each scene shows its picture exactly when it is all done (progress 6),
// else its silhouette; a scene without a record counts as new. From the hub
// nothing is revealed: one sound, no glow, the button reads "back" from
// the first frame on.
TEST_F(AlbumTest, ShowsThePicturesOfTheScenesAllDoneAndTheSilhouettesOfTheOthers)
{
    const std::map<std::string, unsigned> progress = {
        {"callistrax_home", 6}, {"marvenholts_apartment", 6}, {"the_barn", 5},
        {"cavemen", 2},         {"horse_of_troy", 6},
    };
    RunHub([&] {
        for (const auto& scene : progress)
            set_progress(scene.first.c_str(), scene.second);
        Album* album = Open("");
        ASSERT_TRUE(album);
        for (unsigned index = 2; index <= 22; ++index) {
            const str name = state().get_scene_info(index).name;
            auto found = progress.find(name.c_str());
            const bool done = found != progress.end() && found->second == 6;
            EXPECT_EQ(done, Shown(album, index, "picture")) << name.c_str();
            EXPECT_EQ(!done, Shown(album, index, "silhouette")) << name.c_str();
        }
        EXPECT_EQ(1, Played("album_opened"));
        EXPECT_EQ(0, Played("album_child_found_sound"));
        EXPECT_FALSE(album->get_particles());
        EXPECT_FALSE(album->is_revealing());
        EXPECT_TRUE(album->get_items().get_set("back_button_text")->is_enabled());
        EXPECT_FALSE(album->get_items().get_set("continue_button_text")->is_enabled());
        EXPECT_FALSE(album->get_button().is_visible());
        // Frames and drawing without a glow to advance or draw.
        Frame();
        Draw();
        EXPECT_TRUE(album->get_button().is_visible());
        EXPECT_TRUE(album->get_button().is_enabled());
    });
}

// Both ways out return to the window the album came from and bring the
// music back: the button with its own click, Escape with the main loop's
// (the album plays none of its own).
TEST_F(AlbumTest, LeavesForTheWindowItCameFromWithItsClick)
{
    struct Case {
        const char* screen_name;
        bool button;
        const char* window;
        int clicks;      // "button_click"
        int alt_clicks;  // "button_click_alt"
    };
    const Case cases[] = {
        {"", true, "time_machine", 0, 1},
        {"", false, "time_machine", 0, 1},
        {REVEALED, true, "game_dialog", 1, 0},
        {REVEALED, false, "game_dialog", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen_name) + (c.button ? " button" : " escape"));
        RunHub([&] {
            state().disable_requester(Album::TUTORIAL_REQUESTER);
            set_progress(REVEALED, 6);
            PlayMusic(THEME_A);
            Album* album = Open(c.screen_name);
            EXPECT_EQ(ALBUM_MUSIC, Music());
            EXPECT_EQ(c.window, std::string(album->get_return_window().c_str()));
            Frame(Album::REVEAL_MS / 10 + 1);
            // The button's three looks are the album's own art.
            EXPECT_EQ("album_pr_backna", std::string(album->get_button().get_base_set()->get_name().c_str()));
            EXPECT_EQ("album_pr_backclick", std::string(album->get_button().get_pressed_set()->get_name().c_str()));
            EXPECT_EQ("album_pr_backmo", std::string(album->get_button().get_hover_set()->get_name().c_str()));
            if (c.button)
                Click(BUTTON_X, BUTTON_Y);
            else
                Escape();
            EXPECT_EQ(c.window, TopModal());
            EXPECT_EQ(c.clicks, Played("button_click"));
            EXPECT_EQ(c.alt_clicks, Played("button_click_alt"));
            EXPECT_EQ(THEME_A, Music());
        });
    }
}

// Opened by a scene whose child was just rescued (through the dialog
// script, as the scene opens it): the child's silhouette fades out over its
// picture for two seconds, during which neither Escape nor the button
// leaves; then the button reads "continue" and the glow over the picture
// fades over a second.
TEST_F(AlbumTest, RevealsTheChildJustRescued)
{
    RunHub([&] {
        state().disable_requester(Album::TUTORIAL_REQUESTER);
        set_progress(REVEALED, 6);
        Album* album = OpenDialog(REVEALED);
        ASSERT_TRUE(album);
        EXPECT_EQ("game_dialog", std::string(album->get_return_window().c_str()));
        EXPECT_EQ(1, Played("album_opened"));
        EXPECT_EQ(1, Played("album_child_found_sound"));
        EXPECT_TRUE(album->get_items().get_set("continue_button_text")->is_enabled());
        EXPECT_FALSE(album->get_items().get_set("back_button_text")->is_enabled());
        EXPECT_TRUE(Shown(album, REVEALED_INDEX, "picture"));
        EXPECT_TRUE(Shown(album, REVEALED_INDEX, "silhouette"));
        ASSERT_TRUE(album->get_particles());
        TVec2 centre = VisualItemSet::get_required_active_image(
                           album->get_items().get_set(set_name(REVEALED_INDEX, "picture").c_str()))
                           ->get_center_position();
        EXPECT_EQ(centre.x, album->get_particle_position().x);
        EXPECT_EQ(centre.y, album->get_particle_position().y);

        Frame(Album::REVEAL_MS / 20);
        EXPECT_TRUE(album->is_revealing());
        EXPECT_NEAR(0.5f, Transparency(album, REVEALED_INDEX, "silhouette"), 0.02f);
        EXPECT_FALSE(album->get_button().is_visible());
        EXPECT_FLOAT_EQ(1.0f, album->get_particle_alpha());
        Escape();
        Click(BUTTON_X, BUTTON_Y);
        album->back_to_time_machine();
        EXPECT_EQ("album", TopModal());
        EXPECT_EQ(0, Played("button_click"));
        Draw();

        Frame(Album::REVEAL_MS / 20);
        EXPECT_FALSE(album->is_revealing());
        EXPECT_FLOAT_EQ(0.0f, Transparency(album, REVEALED_INDEX, "silhouette"));
        EXPECT_TRUE(album->get_button().is_visible());
        EXPECT_TRUE(album->get_button().is_enabled());
        // The glow fades from the first frame after the reveal.
        Frame(Album::OVERLAY_FADE_MS / 20);
        EXPECT_NEAR(0.5f, album->get_particle_alpha(), 0.02f);
        Frame(Album::OVERLAY_FADE_MS / 20);
        EXPECT_FLOAT_EQ(0.0f, album->get_particle_alpha());
        Draw();
        Click(BUTTON_X, BUTTON_Y);
        EXPECT_EQ(1, Played("button_click"));
        EXPECT_EQ("game_dialog", TopModal());
    });
}

// A scene the album has no pictures of (the test fixture's room) reveals
// nothing: no fade of a set that is not there, no glow, and the button
// works from the first frame on.
TEST_F(AlbumTest, ASceneWithoutPicturesRevealsNothing)
{
    RunHub([&] {
        state().disable_requester(Album::TUTORIAL_REQUESTER);
        Album* album = Open("fixture_scene");
        EXPECT_EQ(1, Played("album_child_found_sound"));
        EXPECT_FALSE(album->is_revealing());
        EXPECT_FALSE(album->get_particles());
        Frame();
        Draw();
        EXPECT_TRUE(album->get_button().is_visible());
        Click(BUTTON_X, BUTTON_Y);
        EXPECT_EQ(1, Played("button_click"));
        EXPECT_EQ("game_dialog", TopModal());
    });
}

// Grandpa explains the album once per profile, and only once some child
// has been found; its voice is cut on the album's next frame.
TEST_F(AlbumTest, TheTutorialShowsOnceSomeChildIsFound)
{
    RunHub([&] {
        Open("");
        Frame(3);
        EXPECT_EQ("album", TopModal()) << "no child found yet";
        EXPECT_TRUE(state().is_requester_enabled(Album::TUTORIAL_REQUESTER));
        quit_to_window("time_machine");
        Frame();

        set_progress("velkors", 6);
        Open("");
        Frame();
        EXPECT_EQ(REQUESTER_DIALOG_NAME, TopModal());
        EXPECT_FALSE(state().is_requester_enabled(Album::TUTORIAL_REQUESTER));
        EXPECT_EQ(1, Voices("sounds/vo/tutorial_album.ogg"));
        quit_to_window("album");
        Frame(3);
        EXPECT_EQ("album", TopModal());
        EXPECT_EQ(0, Voices("sounds/vo/tutorial_album.ogg"));
        quit_to_window("time_machine");
        Frame();

        Open("");
        Frame(3);
        EXPECT_EQ("album", TopModal()) << "seen once";
    });
}

TEST_F(AlbumTest, ADamagedDescriptionStopsTheGameNamingTheFault)
{
    struct Case {
        const char* screen_name;
        const char* change;
        const char* message;
    };
    std::string broken = "this is not a particle script (";
    const Case cases[] = {
        {REVEALED, "", "Initialization of particle system from file 'particles/bulb_overlay.lua' failed"},
        {"nowhere", "", "Unable to find info for scene 'nowhere'"},
        {"", "table.remove(d.scene_items_overlay, 1)", "Base set 'album_pr_backna' used by button was not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RunHub([&] {
            TFile::AddMemoryFile("particles/bulb_overlay.lua", &broken[0], unsigned(broken.size()));
            EXPECT_EQ(c.message, gametest::PanicText([&] { Open(c.screen_name, c.change); }));
            TFile::AddMemoryFile("particles/bulb_overlay.lua", nullptr, 0);
        });
    }
}

} // namespace
} // namespace album_tests
} // namespace hubtest
