#pragma once
// ScenePlayer: runs a driver script inside the engine. It starts the game's
// singletons as the game does (sound, settings, a profile and its game
// state), opens scenes as the main loop would, or hands over to the game's
// own main-loop script for the hub and the screens it leads to, injects
// mouse and key events, advances a hand-stepped clock in 10 ms frames (the
// mixer is pulled by hand, so sounds end on that clock too) and prints, one
// line each, what the game plays and shows as it happens (see PlayObserver),
// the screens that come up and the records it is asked for.
//
// Every frame runs the game's logic and walks the window stack's drawing
// code, but draws no pixels (TRenderer::SetDiscardingFrames): only a
// screenshot draws a frame for real. The engine's own frames, paced by the
// real clock, are suspended; the driver's follow its own clock, so a script
// plays the same way however fast the machine is.

#include "core/base/classid.h"
#include "src/core/play_observer.h"
#include "src/game/game_state.h"
#include "src/sceneplay/script.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TPlatform;
class TSoundManager;
class TLuaParticleSystem;
class TWindowManager;

namespace torvik_interactive {
class TimeMachine;
}

namespace sceneplay {

// A screen that "screen NAME" opens (scene_player.cpp).
struct ScreenTarget;

// What the serving driver's panic handler throws once the panic is
// printed: the script ends there, its player stops as at a script's end,
// and the engine serves the next script (script_server.h).
struct ScriptPanicked {};

class ScenePlayer : public torvik_interactive::PlayObserver {
public:
    // Relative screenshot names are taken from the working folder (the
    // engine itself works in the data folder).
    ScenePlayer(const Script& script, std::string working_folder);
    ~ScenePlayer() override;

    // The exit status: 0 at the end of the script, 2 when a command could
    // not be carried out (named on standard error with its line). A
    // ScriptPanicked leaves it, once the player has stopped.
    int run(TPlatform* platform);
    // Whether the player stopped as at a script's end, putting back what it
    // started (false while it plays, or when a panic came as it stopped).
    bool stopped() const { return !playing; }

    void sound_played(const str& database, const str& name) override;
    void sound_stopped(const str& database, const str& name, unsigned fade_ms) override;
    void voice_started(const str& file) override;
    void ambient_switched(const str& name, bool on) override;
    void music_changed(const char* action, const str& track) override;
    bool dialog_opening(const str& name, const str& script, const str& body, const str& title) override;
    void balloon_shown(const str& text_id) override;
    void tutorial_arrows_shown(unsigned type, const std::vector<TPoint>& points) override;
    void window_quit(const str& target) override;

private:
    void start(TPlatform* platform);
    void stop();
    // False, with `error` set, when the command cannot be carried out.
    bool execute(const Command& command);
    bool set_up(const Command& command);
    bool play(const Command& command);
    bool look(const Command& command);
    // A game screen is open, or the game's main loop runs (and always has
    // one open or on its way).
    bool screen_open() const;

    bool select_profile(const std::string& name);
    bool set_tutorials(bool on);
    bool poke_scene(const Command& command);
    bool write_state(const Command& command);
    bool complete_gadgets(const std::string& name);
    bool open_scene(const std::string& name);
    // The scene names the scene of a screen that belongs to one (the
    // puzzle); empty for the others.
    bool open_screen(const std::string& name, const std::string& scene);
    bool select_scene_to_prepare(const std::string& scene);
    bool press_hub_button(const ScreenTarget& target);
    // Sets the main-loop target and lets the game's main-loop script open
    // its screen, starting the script the first time.
    void run_main_loop(const str& target);
    // Steps frames until the top modal window holds a screen of the class.
    bool await_screen(TClassId id, const std::string& what);
    bool await_line(const Command& command);
    void send_mouse(unsigned type, int x, int y);
    bool send_key(const Command& command);
    bool screenshot(const std::string& file);
    bool print_record(const std::string& scene);
    void print_state();

    // The game state, loaded first (for the default profile when there is
    // none) if it is not yet.
    torvik_interactive::GameState& ensure_game_state();
    // The scene's record; false, with the error, when it has none.
    bool read_scene_record(const std::string& scene, torvik_interactive::StandardScreenState& state);
    // Stores the record as the current profile's and loads it afresh.
    void reload_game_state(const torvik_interactive::GameState::Record& record);
    // False, with the error `missing` "name" (file), unless the name is a
    // plain one and its file exists.
    bool require_file(const std::string& name, const std::string& file, const char* missing);
    // Frames of 10 ms until done() holds (asked before the first too); false
    // when `ms` milliseconds have passed without it.
    bool step_frames(unsigned long long ms, const std::function<bool()>& done);
    void frame();
    torvik_interactive::TimeMachine* hub() const;
    // Prints "screen MODAL TYPE" when another game screen has come to the
    // top.
    void announce_screen();
    // Prints a line of output; `until` watches them.
    void say(const std::string& text);
    // quit_to_window for the driver's own steps, which are not the game's:
    // not printed.
    void quit_quietly(const str& name);

    const Script& script;
    const std::string working_folder;
    std::string error;
    TWindowManager* windows = nullptr;
    std::unique_ptr<TSoundManager> sound;
    std::unique_ptr<TLuaParticleSystem> particle_generator_keeper;
    bool main_loop_running = false;
    bool playing = false;
    unsigned announced_screen = 0;
    // The last music change printed was a fade: fading again what has
    // faded already changes nothing and is not printed.
    bool music_faded = false;
    // What `until` waits for, and whether a line has held it.
    std::string awaited;
    bool awaited_seen = false;
    // The lines printed since the last frame began.
    std::vector<std::string> lines_of_this_frame;
};

// One line of the driver's output, flushed at once so that a panic that
// follows cannot swallow it.
void print_line(const std::string& text);

} // namespace sceneplay
