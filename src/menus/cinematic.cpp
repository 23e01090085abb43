/*
 * Plays a movie or a run of pictures with voices, then hands control back to the main loop. Init
 * starts the movie if one is named; without a running movie, each frame works through the picture
 * list instead. Frames and input meet in one flag, advance: a finished voice or a skip raises it,
 * and the next frame replaces the picture and lowers it. Init must come before frames and input,
 * since both use the guard it creates.
 */
#include "src/menus/cinematic.h"

#include "core/movie/flash_host.h"
#include "core/render/renderer.h"
#include "core/render/vertex.h"
#include "core/window/window_style.h"
#include "src/core/config_readers.h"
#include "src/core/draw_helpers.h"
#include "src/core/image.h"
#include "src/core/main_loop.h"
#include "src/core/play_observer.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/window_helpers.h"

namespace torvik_interactive {

namespace {

const TRect SCREEN(0, 0, 800, 600);
const TVec2 SCREEN_CENTRE(400, 300);

TMoviePlatform* movie_platform = nullptr;
TMoviePlayer* movie_player = nullptr;

} // namespace

TWindow* CinematicDynamicCreate()
{
    return new Cinematic();
}

void Cinematic::set_movie_services(TMoviePlatform* platform, TMoviePlayer* player)
{
    movie_platform = platform;
    movie_player = player;
}

Cinematic::Cinematic() = default;

Cinematic::~Cinematic()
{
    current_image.reset();
    current_voice.reset();
    input_guard.reset();
    stop_flash();
}

void Cinematic::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    TClock* clock = get_required_clock(this, "The cinematic");
    flash_file_name = style.GetString("flash_file_name", str());
    initialize_string_list(images, style, "images");
    initialize_string_list(image_voices, style, "image_voices");
    start_screen_frames(this);
    // Made whether a movie or pictures follow, because the frame handler and skip() both use it in
    // either case.
    input_guard = BasicSequencer::create(INPUT_GUARD_MS, 0, *clock, true);
    if (ExtendedSoundManager* sound = ExtendedSoundManager::get_instance())
        sound->set_music_list(ExtendedSoundManager::Playlist());
    if (flash_file_name.length()) {
        movie = std::make_unique<TFlashHost>(flash_file_name.c_str(), movie_platform, movie_player);
        // A movie that does not start is dropped here, so the first frame falls through to the
        // pictures.
        if (!movie->Start(false, false, false))
            stop_flash();
    }
}

void Cinematic::stop_flash()
{
    if (!movie)
        return;
    movie->Stop();
    movie.reset();
}

// --- Frames ---

bool Cinematic::OnTaskAnimate()
{
    input_guard->update_time();
    if (movie) {
        if (!movie->IsPlaying()) {
            stop_flash();
            leave();
        }
        return true;
    }
    redraw();
    // A picture without a voice never raises the flag here; it stays until skip() does.
    if (current_voice && current_voice->is_complete())
        advance = true;
    // Before the first picture current_image is null, so the first frame passes here without a
    // skip or a voice to trigger it.
    if (!advance && current_image)
        return true;
    // Cleared before the next picture, which may have no voice to replace it: a finished voice
    // left here would raise advance again one frame later.
    if (current_voice) {
        current_voice->kill();
        current_voice.reset();
    }
    if (images.empty())
        leave();
    else
        show_next_image();
    return true;
}

void Cinematic::show_next_image()
{
    current_image.reset();
    current_image = std::make_unique<Image>(images.front());
    images.pop_front();
    if (!image_voices.empty()) {
        str file = image_voices.front();
        image_voices.pop_front();
        std::shared_ptr<ExtendedSound> voice = ExtendedSound::create(file, true, SOUND_VOLUME_VOICE);
        current_voice = voice->play(false, 1.0f, 0, 0, 0, nullptr);
        if (PlayObserver* observer = get_play_observer())
            observer->voice_started(file);
    }
    advance = false;
}

void Cinematic::leave()
{
    quit_to_window(MAIN_LOOP_WINDOW);
}

// --- Input ---

bool Cinematic::OnMouseDown(const TPoint&)
{
    skip();
    return true;
}

bool Cinematic::escape_pressed(TEvent::EKeyFlags)
{
    skip();
    return true;
}

void Cinematic::skip()
{
    // A click can come between frames, so the guard is brought up to date before it is asked.
    input_guard->update_time();
    if (!input_guard->is_complete())
        return;
    if (movie) {
        stop_flash();
        leave();
        return;
    }
    advance = true;
    input_guard->restart();
}

// --- Drawing ---

// The movie's window covers the game while it plays.
void Cinematic::Draw()
{
    if (movie)
        return;
    TRenderer* renderer = TRenderer::GetInstance();
    TBegin2d scope;
    renderer->SetTexture(nullptr);
    renderer->SetBlendMode(TRenderer::kBlendNormal);
    fill_rectangle(renderer, SCREEN, TColor(0, 0, 0, 1));
    if (current_image)
        current_image->draw_at(SCREEN_CENTRE, 1.0f, 1.0f);
    scope.Done();
}

} // namespace torvik_interactive
