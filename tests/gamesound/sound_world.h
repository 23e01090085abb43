#pragma once
// The world the game-sound tests run in: the engine with its window script,
// a hand-stepped master clock, the engine's sounds on the null sink (which
// pulls the mixer in real time, as on a machine without audio), test sounds
// of known lengths and a small sound database as memory files, and the game
// sound manager made over them.
//
// Frames run the platform's tasks and then the engine's completion pass, as
// the platform's event loop does. A sound is played to its end by pulling
// the mixer by hand, so an end never waits for the real-time sink.

#include "gamecore/game_fixture.h"
#include "gamecore/game_platform.h"

#include "src/core/callback.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TSoundManager;

namespace torvik_interactive {
class ExtendedSoundManager;
class ExtendedSoundInstance;
} // namespace torvik_interactive

namespace soundworld {

// The test sounds: 22,050 Hz mono tones.
constexpr const char* BEEP = "sounds/t/beep.ogg";          // 100 ms
constexpr const char* BOOP = "sounds/t/boop.ogg";          // 150 ms
constexpr const char* TRACK_A = "sounds/t/track_a.ogg";    // 2 s each
constexpr const char* TRACK_B = "sounds/t/track_b.ogg";
constexpr const char* TRACK_C = "sounds/t/track_c.ogg";

// The database the manager is made with: "beep", "pair" (beep and boop),
// "none" ({}) and "blank" ({""}).
extern const char* const DEFINITIONS;

class GameSoundTest : public gametest::GamePlatform {
protected:
    // Runs the body with the world above; the manager is gone afterwards.
    // Null definitions leave the game's own database file in place.
    void RunGame(const std::function<void()>& body, const char* definitions = DEFINITIONS);

    // Advances the clock, then one frame.
    void Frame(unsigned advance_ms = 0);
    // Pulls that much sound through the mixer, then runs the completion pass.
    void PlayOut(unsigned ms);
    // What the engine instance's stream was last given; -1 once it has none.
    static float StreamVolume(const std::shared_ptr<torvik_interactive::ExtendedSoundInstance>& instance);

    torvik_interactive::ExtendedSoundManager& Manager();
    gametest::ManualTime& Time() { return *mTime; }

private:
    std::unique_ptr<gametest::ManualTime> mTime;
};

// Counts its runs and may do more on each.
struct Counter {
    int runs = 0;
    std::function<void()> also;
    void run()
    {
        ++runs;
        if (also)
            also();
    }
    std::shared_ptr<torvik_interactive::Callback> callback()
    {
        return torvik_interactive::create_callback(this, &Counter::run);
    }
};

} // namespace soundworld
