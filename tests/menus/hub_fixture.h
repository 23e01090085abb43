#pragma once
// The world of the hub tests: the engine over the game's sample data with a
// hand-stepped clock, the game's singletons (sound, settings, a profile and
// its game state) and a "main_loop" modal window to open screens from, as
// the main loop has them. Sounds play on an engine manager without output,
// so none ends by itself, and the database names each sound the hub plays
// after its own file: what was played can be counted.

#include "gamecore/game_fixture.h"
#include "gamecore/game_platform.h"

#include "core/platform/event.h"

#include <functional>
#include <string>
#include <vector>

class TModalWindow;

namespace torvik_interactive {
class IntroMenu;
class TimeMachine;
}

namespace hubtest {

// Every sound the hub, the intro menu, the gadget assembly, the scene
// puzzle and the album play by name: the names of the tests' database.
const std::vector<std::string>& HubSoundNames();

// The hub's tutorials, as requester types of the game state.
constexpr unsigned FIRST_HUB_TUTORIAL = 48;
constexpr unsigned LAST_HUB_TUTORIAL = 52;

class HubTest : public gametest::GamePlatform {
protected:
    // Runs the body with the world above; it is taken down afterwards. A
    // text or a sound the run looks up in vain fails the test.
    void RunHub(const std::function<void()>& body);
    // The same without the profile, its game state and the "main_loop"
    // window: what the game has when its main-loop script starts.
    void RunGame(const std::function<void()>& body);

    // Opens the hub in a modal window "time_machine" from the sample
    // description, changed first by the Lua code acting on the table `d`.
    torvik_interactive::TimeMachine* OpenHub(const std::string& change = "");
    // Opens the intro menu in a modal window "main_menu" from its sample
    // description, as the main loop does.
    torvik_interactive::IntroMenu* OpenMenu();
    // The intro menu of the topmost "main_menu" modal window, or null.
    static torvik_interactive::IntroMenu* Menu();
    // The intro menu's welcome line.
    static std::string WelcomeText();
    // Frames until the intro menu is active.
    void WaitForTheOpening();
    // Whether the next platform event is the quit that kQuitNow posts.
    static bool QuitPosted();
    // Disables the hub's tutorials for the profile.
    void SkipTutorials();
    // Within RunGame: the game of a profile made earlier, run by the
    // main-loop script from its start through the menu's PLAY, the
    // profile's first: the intro opens.
    void StartTheGame();
    // The menu's PLAY, with the hub's tutorials seen.
    void Play();
    // Each slide of the cinematic on top skipped as soon as it takes a skip.
    void SkipTheCinematic();
    // StartTheGame, then past the intro to the time machine.
    void StartAtTheHub();
    // The hub's journey to the scene, chosen as the scene selection does,
    // with the frames the travel takes.
    void Travel(const char* scene);

    // Advances the clock by 10 ms and runs one frame, as the main loop's
    // idle event does.
    void Frame(unsigned count = 1);
    // Pulls that much sound through the engine's mixer, which nothing else
    // pulls here, then runs the completion pass: sounds end.
    void PlayOut(unsigned ms);
    // The window manager paces its drawing by the real clock, which has
    // nothing to do with the hand-stepped one: here it draws nothing, and
    // tests draw a frame when they need one.
    void Draw();
    void Mouse(TEvent::EEventType type, int x, int y);
    // A move, a press and a release at the point, then a frame.
    void Click(int x, int y);
    void Key(char key, unsigned flags);
    // An Escape key-down through the main loop, which gives it to the
    // topmost escape handler.
    void Escape();

    // How many instances of the database sound are playing.
    static int Played(const char* name);
    // The name of the top modal window.
    static std::string TopModal();
    static TModalWindow* Top();
    // The main loop's target.
    static std::string Target();

    gametest::ManualTime& Time() { return *mTime; }

private:
    void RunLogged(const std::function<void()>& body);

    std::unique_ptr<gametest::ManualTime> mTime;
};

} // namespace hubtest
