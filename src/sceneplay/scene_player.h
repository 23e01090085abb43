#pragma once
// ScenePlayer: runs a driver script inside the engine. It starts the game's
// singletons as the game does (sound, settings, a profile and its game
// state), opens scenes as the main loop would, injects mouse and key events,
// advances a hand-stepped clock in 10 ms frames (the mixer is pulled by
// hand, so sounds end on that clock too) and prints, one line each, what the
// game plays and shows as it happens (see PlayObserver) and the records it
// is asked for.

#include "src/core/play_observer.h"
#include "src/sceneplay/script.h"

#include <memory>
#include <string>

class TPlatform;
class TSoundManager;
class TLuaParticleSystem;
class TWindowManager;

namespace torvik_interactive {
class StandardScreen;
}

namespace sceneplay {

class ScenePlayer : public torvik_interactive::PlayObserver {
public:
    explicit ScenePlayer(const Script& script);
    ~ScenePlayer() override;

    // The exit status: 0 at the end of the script, 2 when a command could
    // not be carried out (named on standard error).
    int run(TPlatform* platform);

    void sound_played(const str& database, const str& name) override;
    void voice_started(const str& file) override;
    void music_changed(const char* action, const str& track) override;
    bool dialog_opening(const str& name, const str& script, const str& body, const str& title) override;
    void balloon_shown(const str& text_id) override;
    void window_quit(const str& target) override;

private:
    void start(TPlatform* platform);
    void stop();
    // False, with `error` set, when the command cannot be carried out.
    bool execute(const Command& command);
    bool set_up(const Command& command);
    bool play(const Command& command);
    bool look(const Command& command);

    bool select_profile(const std::string& name);
    bool set_tutorials(bool on);
    bool poke_scene(const Command& command);
    bool write_state(const Command& command);
    bool open_scene(const std::string& name);
    void send_mouse(unsigned type, int x, int y);
    bool send_key(const Command& command);
    bool screenshot(const std::string& file);
    bool print_record(const std::string& scene);
    void print_state();

    void ensure_game_state();
    void frame();

    const Script& script;
    std::string error;
    TWindowManager* windows = nullptr;
    std::unique_ptr<TSoundManager> sound;
    std::unique_ptr<TLuaParticleSystem> particle_generator_keeper;
};

// One line of the driver's output, flushed at once so that a panic that
// follows cannot swallow it.
void print_line(const std::string& text);

} // namespace sceneplay
