/*
 * Shows a picture or a silhouette for the scenes that have them, chosen by each scene's stored
 * progress. The style's screen_name sets the mode in Init: empty means opened from the hub, while
 * a name makes configure_visualization start a reveal, where that scene's silhouette fades off its
 * picture beneath a particle overlay. OnTaskAnimate then advances the fade and, once it is over,
 * lets the button and the tutorial appear and fades the overlay out. The fade's sequencer is the
 * shared state: while it runs, neither the button nor the escape key leaves the album.
 */
#include "src/menus/album.h"

#include "core/base/debug.h"
#include "core/render/particles/lua_particle_system.h"
#include "core/render/renderer.h"
#include "core/render/vertex.h"
#include "core/task/clock.h"
#include "core/window/window_manager.h"
#include "core/window/window_style.h"
#include "src/core/callback.h"
#include "src/core/dialogs.h"
#include "src/core/image.h"
#include "src/core/keyed_animation.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"
#include "src/game/game_state.h"

#include <cstring>
#include <list>

namespace torvik_interactive {

namespace {

const char* const IMAGE_DIRECTORY = "album/images/";
const char* const SCENE_ITEMS = "scene_items";
const char* const OVERLAY_ITEMS = "scene_items_overlay";
const char* const BUTTON_SET = "album_pr_back";
const char* const BACK_CAPTION = "back_button_text";
const char* const CONTINUE_CAPTION = "continue_button_text";
const char* const PARTICLE_SCRIPT = "particles/bulb_overlay.lua";
const char* const HUB_WINDOW = "time_machine";
const char* const SCENE_WINDOW = "game_dialog";
const char* const TUTORIAL_KEY = "tutorial_album";
const char* const TUTORIAL_TITLE = "tutorial_requester_title";
// Compared for equality, so a scene with any other progress value keeps its silhouette.
const unsigned PROGRESS_ALL_DONE = 6;

// A null sequencer counts as not running, so an album without a reveal behaves from its first
// frame like one whose reveal has ended.
bool running(const SequencerPtr& sequencer)
{
    return sequencer && !sequencer->is_complete();
}

} // namespace

TWindow* AlbumDynamicCreate()
{
    return new Album();
}

Album::Album() = default;

Album::~Album() = default;

// --- Opening ---

void Album::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    clock = get_required_clock(this, "The album");
    // Has to come before configure_visualization, which dereferences the game state without a
    // check.
    require_game_state("The album");
    const unsigned now = clock->GetTime();

    items.initialize_items(style, SCENE_ITEMS, IMAGE_DIRECTORY);
    items.initialize_items(style, OVERLAY_ITEMS, IMAGE_DIRECTORY);
    // Balanced by the pop in leave(), under the same test for a sound manager.
    if (ExtendedSoundManager* sound = ExtendedSoundManager::get_instance())
        sound->push_music_list();
    ambient_sounds.set_item_manger(&items);
    initialize_standard_sound_environment(style, "sound", ambient_sounds);
    items.initialize_item_animations(style, SCENE_ITEMS, *clock, now, nullptr);

    ItemButton& button = buttons.add_button("back", true, items, BUTTON_SET, str(),
                                            create_callback(this, &Album::back_to_time_machine), true);
    str screen_name = style.GetString("screen_name", str());
    const bool from_hub = !screen_name.length();
    // Both captions are among the loaded items, so the one that does not apply is switched off:
    // from the hub the back caption stays, after a scene the continue caption.
    items.get_set(from_hub ? CONTINUE_CAPTION : BACK_CAPTION)->set_enabled(false);
    return_window = from_hub ? HUB_WINDOW : SCENE_WINDOW;
    // The first frame shows the button, unless a reveal runs: hidden until
    // then, it cannot flash up for the first drawn frame either way.
    button.set_enabled(false);
    button.set_visible(false);

    play_sound("album_opened");
    configure_visualization(screen_name);
    items.set_particle_clock(*clock);
    start_screen_frames(this);
    clock->Start();
}

void Album::configure_visualization(str screen_name)
{
    unsigned revealed = 0;
    if (screen_name.length()) {
        // 0 doubles as "nothing to reveal", so a scene with index 0 would leave the album without
        // a fade.
        revealed = game().get_scene_index(screen_name);
        play_sound("album_child_found_sound");
    }
    ScenePictures revealed_pictures;
    for (unsigned i = FIRST_SCENE_INDEX; i <= LAST_SCENE_INDEX; ++i) {
        ScenePictures pictures;
        if (!find_scene_pictures(i, pictures))
            continue;
        // The revealed scene gets no exception here: its progress must already be 6 when the album
        // opens, or its picture stays disabled and the fade uncovers nothing.
        const bool done = game().get_screen_progress(game().get_scene_info(i).name) == PROGRESS_ALL_DONE;
        pictures.silhouette->set_enabled(!done);
        pictures.picture->set_enabled(done);
        if (i == revealed)
            revealed_pictures = pictures;
    }
    if (!revealed)
        return;
    // A scene the album has no pictures of has nothing to fade: the album
    // shows as from the hub, but for its caption and way back.
    if (!revealed_pictures.silhouette) {
        WriteDbg("ERROR: the album has no pictures of scene '%s' (album_pr_scene%2.2u...): nothing is revealed",
                 screen_name.c_str(), revealed);
        return;
    }
    start_reveal(revealed_pictures);
}

bool Album::find_scene_pictures(unsigned index, ScenePictures& out)
{
    std::list<VisualItemSet*> sets;
    // The index is padded to two digits, so scene 1 looks for "album_pr_scene01" and does not also
    // match scene 10.
    items.gather_sets_with_prefix(sets, str::getFormatted("album_pr_scene%2.2u", index).c_str());
    if (sets.empty())
        return false;
    // Only the first set's name is tested and the last set takes the other role, so the two may be
    // gathered in either order.
    const bool first_is_silhouette = strstr(sets.front()->get_name().c_str(), "silhouette") != nullptr;
    out.silhouette = first_is_silhouette ? sets.front() : sets.back();
    out.picture = first_is_silhouette ? sets.back() : sets.front();
    return true;
}

// Relies on configure_visualization having enabled the picture already; only the silhouette, which
// was switched off for a finished scene, is enabled again here.
void Album::start_reveal(const ScenePictures& revealed)
{
    // The silhouette stands over the picture and fades away from it.
    KeyedAnimation* fade = create_fadeout_animation(0, REVEAL_MS, *clock);
    // Kept so that OnTaskAnimate can advance the fade and the input handlers can tell whether it
    // still runs.
    fade_sequencer = fade->get_sequencer();
    revealed.silhouette->set_transparency_animation(fade);
    revealed.silhouette->set_enabled(true);

    particles = std::make_unique<TLuaParticleSystem>(nullptr);
    conditional_panic(!particles->Init(PARTICLE_SCRIPT), "Initialization of particle system from file '%s' failed",
                      PARTICLE_SCRIPT);
    particle_alpha = 1.0f;
    particles->SetAlpha(particle_alpha);
    // The overlay is centred on the revealed picture; Draw uses this position on every frame.
    const Image* picture = VisualItemSet::get_required_active_image(revealed.picture);
    TVec2 centre = picture->get_center_position();
    particle_position = TVec3(centre.x, centre.y, 0);
}

// --- Frames ---

bool Album::OnTaskAnimate()
{
    // Comes before show_tutorial, so a voice started there is not stopped within the same frame.
    kill_requester_voice();
    if (fade_sequencer)
        fade_sequencer->update_time();
    update_particles();
    redraw();
    // Read after the sequencer was advanced, so the button and the tutorial come in the very frame
    // in which the fade completes.
    const bool revealing = running(fade_sequencer);
    if (!revealing) {
        show_tutorial();
        // Created only once, on the first frame without a running reveal; creating it again each
        // frame would keep the overlay from ever fading.
        if (!particle_fade_sequencer)
            particle_fade_sequencer = BasicSequencer::create(OVERLAY_FADE_MS, 0, *clock, true);
    }
    ItemButton& button = get_button();
    button.set_enabled(!revealing);
    button.set_visible(!revealing);
    items.update_time();
    return true;
}

// Opened from the hub the album has no overlay to advance.
void Album::update_particles()
{
    if (!particles)
        return;
    // Advances by the fixed frame period, not by measured time.
    particles->Update(int(SCREEN_FRAME_PERIOD_MS));
    if (particle_fade_sequencer) {
        particle_fade_sequencer->update_time();
        // Turns progress into its opposite: at 0.25 the overlay's alpha is 0.75, and at 1 it is
        // gone.
        particle_alpha = remap(particle_fade_sequencer->get_progress(), 0.0f, 1.0f, 1.0f, 0.0f);
    } else {
        particle_alpha = 1.0f;
    }
    particles->SetAlpha(particle_alpha);
}

// Called on every frame without a running reveal, so its conditions are tested afresh each time;
// until a kid has been found the tutorial stays pending.
void Album::show_tutorial()
{
    if (!game().is_requester_enabled(TUTORIAL_REQUESTER) || !game().is_any_kid_found())
        return;
    start_requester_voice(TUTORIAL_KEY);
    display_requester(this, localize(TUTORIAL_KEY), false, true, TUTORIAL_TITLE);
    game().requester_shown(TUTORIAL_REQUESTER);
}

bool Album::is_revealing() const
{
    return running(fade_sequencer);
}

// Init adds a single button, so the front one is the back button; calling this before Init would
// read an empty list.
ItemButton& Album::get_button()
{
    return buttons.get_buttons().front();
}

// --- Input ---

bool Album::OnMouseMove(const TPoint& point)
{
    TWindowManager::GetInstance()->AddMouseListener(this);
    return ButtonScreen::OnMouseMove(point);
}

bool Album::OnMouseLeave()
{
    buttons.mouse_up();
    return true;
}

// Despite its name it goes to whichever window Init chose, and the click sound follows that
// choice.
void Album::back_to_time_machine()
{
    if (is_revealing())
        return;
    play_sound(return_window == SCENE_WINDOW ? "button_click" : "button_click_alt");
    leave();
}

bool Album::escape_pressed(TEvent::EKeyFlags)
{
    if (!is_revealing())
        leave();
    // The key counts as handled even during a reveal, when it does nothing.
    return true;
}

// Shared by the button and the escape key, so that the music list pushed in Init is popped on
// either way out.
void Album::leave()
{
    if (ExtendedSoundManager* sound = ExtendedSoundManager::get_instance())
        sound->pop_music_list();
    quit_to_window(return_window);
}

// --- Drawing ---

void Album::Draw()
{
    items.update_time();
    TBegin2d scope;
    TRenderer::GetInstance()->SetTextureMapMode(TRenderer::kMapWrap, TRenderer::kMapWrap);
    items.draw(1);
    // Drawn after the items, so the overlay lies on top of the pictures.
    if (particles)
        particles->Draw(particle_position);
    scope.Done();
}

} // namespace torvik_interactive
