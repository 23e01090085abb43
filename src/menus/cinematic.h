#pragma once
// Cinematic: the screen that plays the intro and the outro, and then goes
// back to the main loop (quit_to_window("main_loop")), which decides what
// follows: the main-loop script opens it under the window type "Cinematic"
// in a modal window of its own.
//
// A cinematic is a Flash movie played by the movie host, or a slide show:
// full-screen pictures on black, centred at (400, 300), each held until its
// voice has played or the player skips it (a click or Escape). The voices
// go with the first pictures in order, so a show with fewer voices than
// pictures ends with pictures that wait for a skip. A skip cuts the voice
// of the picture it leaves. Input is ignored for the first second and for a
// second after each skip, so a click meant for the screen before does not
// skip, nor does a double click skip twice. The music stops as the screen
// opens and stays silent until the next screen brings its own.
//
// Description keys: "flash_file_name" (the movie, an asset name; empty for
// a slide show), "images" and "image_voices" (arrays of file names). A
// movie that cannot be played (this system has no player: the movie host
// refuses every movie, and says so in the log once) leaves the screen as
// the slide show of its pictures, or, without pictures, ends it at its
// first frame.
//
// It saves nothing.

#include "core/base/str.h"
#include "src/core/escape_handler.h"
#include "src/core/sequencer.h"
#include "src/core/window_class.h"

#include <list>
#include <memory>

class TFlashHost;
class TMoviePlatform;
class TMoviePlayer;

namespace torvik_interactive {

class ExtendedSoundInstance;
class Image;

class Cinematic;
TWindow* CinematicDynamicCreate();

class Cinematic : public WindowClass<Cinematic, &CinematicDynamicCreate, EscapeHandler> {
public:
    static constexpr unsigned INPUT_GUARD_MS = 1000;

    static constexpr const char* TYPE_NAME = "Cinematic";

    Cinematic();
    ~Cinematic() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    // A skip; always handled.
    bool OnMouseDown(const TPoint& point) override;
    bool escape_pressed(TEvent::EKeyFlags flags) override;

    // The movie ends: the game draws again and its window comes back.
    void stop_flash();

    // The services the movie hosts of later cinematics are made with; null
    // for the engine's own. A test hands in a player that plays.
    static void set_movie_services(TMoviePlatform* platform, TMoviePlayer* player);

    bool is_playing_movie() const { return movie != nullptr; }
    // Null before the first picture.
    const Image* get_current_image() const { return current_image.get(); }
    const std::shared_ptr<ExtendedSoundInstance>& get_current_voice() const { return current_voice; }
    size_t get_remaining_image_count() const { return images.size(); }

private:
    // A click or Escape: a skip, once the input guard has run out.
    void skip();
    void show_next_image();
    void leave();

    str flash_file_name;
    std::list<str> images;
    std::list<str> image_voices;
    std::unique_ptr<Image> current_image;
    std::unique_ptr<TFlashHost> movie;
    SequencerPtr input_guard;
    bool advance = false;
    std::shared_ptr<ExtendedSoundInstance> current_voice;
};

} // namespace torvik_interactive
