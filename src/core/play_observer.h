#pragma once
// PlayObserver: a window on what the game shows and plays that comes and
// goes too fast to be checked from outside: sounds played by name, voices,
// music changes, dialogs, balloons, tutorial arrows and screens being left.
// The scene driver prints it and tests record it; nothing in the game
// depends on it, and without an observer every report does nothing.

#include "core/base/rect.h"
#include "core/base/str.h"

#include <vector>

namespace torvik_interactive {

class PlayObserver {
public:
    virtual ~PlayObserver() = default;

    // A sound played by name from a sound database ("common" is the game
    // sound manager's), whether or not the database holds the name, or from
    // a screen's own set of sounds.
    virtual void sound_played(const str& /*database*/, const str& /*name*/) {}
    // A sound of such a set stopped before its end: at once (fade 0), or
    // fading out over the milliseconds given. Screens that play their own
    // sounds by name (the note minigame's notes and melody) report both.
    virtual void sound_stopped(const str& /*database*/, const str& /*name*/, unsigned /*fade_ms*/) {}
    virtual void voice_started(const str& /*file*/) {}
    // An ambient sound of a screen switched on or off by the game (not each
    // of its instances, which come and go on their own).
    virtual void ambient_switched(const str& /*name*/, bool /*on*/) {}
    // "push", "pop", "fade" (with the track playing then, or empty) and
    // "play" (with the track started).
    virtual void music_changed(const char* /*action*/, const str& /*track*/) {}
    // True when the observer takes the dialog as opened and closed at once;
    // the caller then opens nothing.
    virtual bool dialog_opening(const str& /*name*/, const str& /*script*/, const str& /*body*/,
                                const str& /*title*/)
    {
        return false;
    }
    virtual void balloon_shown(const str& /*text_id*/) {}
    // The points a tutorial requester's arrows are drawn at while it shows
    // (none: the tutorial has nothing to point at here).
    virtual void tutorial_arrows_shown(unsigned /*type*/, const std::vector<TPoint>& /*points*/) {}
    virtual void window_quit(const str& /*target*/) {}
};

// Null when nobody watches. The observer is not owned.
PlayObserver* get_play_observer();
void set_play_observer(PlayObserver* observer);

} // namespace torvik_interactive
