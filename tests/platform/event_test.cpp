// SDL events in, engine events out: the translation, the stack order of the
// queue and the quit and close protocol. Runs on SDL's dummy video driver
// unless a display is given.

#include "core/movie/flash_host.h"
#include "core/platform/entry.h"
#include "core/platform/platform.h"
#include "sdl/platform_data.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

// Holds the test body so that the capture-free game main in RunEngine can call it; the bodies
// themselves capture locals such as case tables.
std::function<void(TPlatform*)> gBody;

// Runs body as the game main of a complete engine run, so each test gets a platform that has been
// started up and is taken down afterwards. The body is dropped on return, since it may hold
// references to the caller's locals.
void RunEngine(std::function<void(TPlatform*)> body)
{
    gBody = std::move(body);
    char name[] = "game";
    char* argv[] = {name};
    QuorvantExec(1, argv, [](TPlatform* platform, const char*) { gBody(platform); }, false);
    gBody = nullptr;
}

// A key event with the modifiers SDL records with it: those held after it
// (a modifier's own key-down includes it, its key-up no longer).
SDL_Event Key(uint32_t type, SDL_Keycode sym, uint16_t mods = KMOD_NONE)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mods;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

SDL_Event Text(const char* utf8)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the array holds; the zeroed event supplies the terminator.
    strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    return e;
}

SDL_Event Button(uint32_t type, uint8_t button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Wheel(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    return e;
}

// Queues the SDL events at once, as they stand when a frame drains the
// queue, and collects the engine events up to the first idle event that
// follows them all. The modifier keys are up before the first, and the
// keyboard's live state says none is held: the translation must go by
// what the events carry.
std::vector<TEvent> Drain(TPlatform* platform, const std::vector<SDL_Event>& input)
{
    // Events left by start-up, by window creation or by an earlier case would otherwise be
    // translated along with the input.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // This key-up records no modifiers, which clears the ones remembered from an earlier case's
    // last key event, and it gives no engine event of its own.
    SDL_Event keysUp = Key(SDL_KEYUP, SDLK_LSHIFT);
    SDL_PushEvent(&keysUp);
    for (SDL_Event e : input)
        SDL_PushEvent(&e);
    SDL_SetModState(KMOD_NONE);
    std::vector<TEvent> out;
    // The number of polls is bounded, so a queue that does not settle cannot hang the test.
    for (int guard = 0; guard < 50; ++guard) {
        TEvent event;
        platform->GetEvent(&event);
        // Idle alone does not end the loop: SDL's queue and the engine's own must both be empty
        // too, as one SDL event can give several engine events that come out one per call. With a
        // null array SDL_PeepEvents only counts what is waiting.
        if (event.type == TEvent::kEventIdle && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0 &&
            platform->GetData()->mQueue.empty())
            break;
        if (event.type != TEvent::kEventIdle)
            out.push_back(event);
    }
    return out;
}

// The same with every key event recording the modifiers given.
std::vector<TEvent> Translate(TPlatform* platform, std::vector<SDL_Event> input, SDL_Keymod mods)
{
    // Only the key events are stamped. Mouse and text events in the same input get their modifiers
    // from the last key event before them, which is why the control-click case starts with a
    // control key-down.
    for (SDL_Event& e : input)
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP)
            e.key.keysym.mod = mods;
    return Drain(platform, input);
}

struct Expected {
    uint32_t type;
    // Depends on the type: a character code for key events, the button or wheel code for
    // kEventExtendedMouse, 1 or 0 for kEventFocus.
    int32_t param;
    int x, y;
    // Modifier bits: 1 for shift, 2 for control, 4 for Alt.
    uint32_t flags;
};

void ExpectEvents(const char* what, const std::vector<TEvent>& got, const std::vector<Expected>& want,
                  bool checkPoint)
{
    // A wrong count must stop here, since the loop indexes got by the length of want. The
    // assertion leaves only this helper, so the caller goes on with its next case.
    ASSERT_EQ(want.size(), got.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(want[i].type, got[i].type) << what << " #" << i;
        EXPECT_EQ(want[i].param, got[i].param) << what << " #" << i;
        EXPECT_EQ(want[i].flags, got[i].flags) << what << " #" << i;
        if (checkPoint) {
            EXPECT_EQ(want[i].x, got[i].point.x) << what << " #" << i;
            EXPECT_EQ(want[i].y, got[i].point.y) << what << " #" << i;
        }
    }
}

// A key-down takes its character from the text event that follows it: shift with 1 and the text
// "!" gives 33 for key-down and character. The first key-up repeats that 33, a second one gives
// the key's own 49. Letters report their capital in key-down and key-up, so the a key is 65 while
// its character is 97. Characters come as signed bytes, so code 233 becomes 233 - 256 = -23; codes
// above 255 become 63, the question mark. Control with v gives 118 - 96 = 22.
TEST(Events, TranslationTable)
{
    using P = TPlatform;
    const uint32_t D = TEvent::kEventKeyDown, U = TEvent::kEventKeyUp, C = TEvent::kEventChar,
                   MD = TEvent::kEventMouseDown, MU = TEvent::kEventMouseUp, MM = TEvent::kEventMouseMove,
                   X = TEvent::kEventExtendedMouse;
    struct Case {
        const char* what;
        std::vector<SDL_Event> input;
        SDL_Keymod mods;
        std::vector<Expected> want;
        bool checkPoint;
    };
    // Plain left clicks become mouse events; right and middle ones become kEventExtendedMouse with
    // a secondary or tertiary code. Control turns a left click into a secondary one, and Alt a
    // right click into a tertiary one. Each release is followed by a move at the same point, even
    // for a button that gives nothing else, so an X1 click yields one event. For the wheel, a
    // nonzero x with y at 0 gives an X code, and (0, 0) falls to kWheelYPlus.
    const std::vector<Case> cases = {
        {"key a with its text", {Key(SDL_KEYDOWN, SDLK_a), Text("a"), Key(SDL_KEYUP, SDLK_a)}, KMOD_NONE,
         {{D, 65, 0, 0, 0}, {C, 97, 0, 0, 0}, {U, 65, 0, 0, 0}}, false},
        {"shifted key keeps the typed character", {Key(SDL_KEYDOWN, SDLK_a), Text("A")}, KMOD_LSHIFT,
         {{D, 65, 0, 0, 1}, {C, 65, 0, 0, 1}}, false},
        {"key-up repeats its key-down", {Key(SDL_KEYDOWN, SDLK_1), Text("!"), Key(SDL_KEYUP, SDLK_1),
          Key(SDL_KEYUP, SDLK_1)}, KMOD_LSHIFT,
         {{D, 33, 0, 0, 1}, {C, 33, 0, 0, 1}, {U, 33, 0, 0, 1}, {U, 49, 0, 0, 1}}, false},
        {"Latin-1 character reads as a signed byte", {Key(SDL_KEYDOWN, SDLK_e), Text("\xC3\xA9")}, KMOD_NONE,
         {{D, -23, 0, 0, 0}, {C, -23, 0, 0, 0}}, false},
        // Keyboards with such a key report its character as the keysym.
        {"Latin-1 key releases with its character", {Key(SDL_KEYDOWN, 0xE9), Text("\xC3\xA9"),
          Key(SDL_KEYUP, 0xE9), Key(SDL_KEYUP, 0x20AC)}, KMOD_NONE,
         {{D, -23, 0, 0, 0}, {C, -23, 0, 0, 0}, {U, -23, 0, 0, 0}, {U, 63, 0, 0, 0}}, false},
        {"character beyond Latin-1 becomes ?", {Key(SDL_KEYDOWN, SDLK_e), Text("\xE2\x82\xAC")}, KMOD_NONE,
         {{D, 63, 0, 0, 0}, {C, 63, 0, 0, 0}}, false},
        {"control keys without text", {Key(SDL_KEYDOWN, SDLK_RETURN), Key(SDL_KEYDOWN, SDLK_ESCAPE),
          Key(SDL_KEYDOWN, SDLK_LEFT), Key(SDL_KEYUP, SDLK_DELETE)}, KMOD_LCTRL,
         {{D, 13, 0, 0, 2}, {C, 13, 0, 0, 2}, {D, 27, 0, 0, 2}, {C, 27, 0, 0, 2}, {D, 28, 0, 0, 2},
          {C, 28, 0, 0, 2}, {U, 127, 0, 0, 2}}, false},
        {"control with a letter types its control character", {Key(SDL_KEYDOWN, SDLK_v), Key(SDL_KEYUP, SDLK_v)},
         KMOD_LCTRL, {{D, 86, 0, 0, 2}, {C, 22, 0, 0, 2}, {U, 86, 0, 0, 2}}, false},
        {"a key without text leaves the next key's text alone",
         {Key(SDL_KEYDOWN, SDLK_BACKSPACE), Key(SDL_KEYDOWN, SDLK_x), Text("X")}, KMOD_NONE,
         {{D, 8, 0, 0, 0}, {C, 8, 0, 0, 0}, {D, 88, 0, 0, 0}, {C, 88, 0, 0, 0}}, false},
        {"modifier keys alone give nothing", {Key(SDL_KEYDOWN, SDLK_LSHIFT), Key(SDL_KEYUP, SDLK_LSHIFT)},
         KMOD_NONE, {}, false},
        {"primary click", {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 11, 21)}, KMOD_NONE,
         {{MD, 0, 10, 20, 0}, {MU, 0, 11, 21, 0}, {MM, 0, 11, 21, 0}}, true},
        // Mouse events take the modifiers of the key events queued before
        // them.
        {"control-click is secondary", {Key(SDL_KEYDOWN, SDLK_LCTRL),
          Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 6), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 6)},
         KMOD_LCTRL,
         {{X, P::kSecondaryDown, 5, 6, 2}, {X, P::kSecondaryUp, 5, 6, 2}, {MM, 0, 5, 6, 2}}, true},
        {"alt-click is tertiary", {Key(SDL_KEYDOWN, SDLK_RALT), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2)},
         KMOD_RALT, {{X, P::kTertiaryDown, 1, 2, 4}}, true},
        {"shift-click keeps its button",
         {Key(SDL_KEYDOWN, SDLK_RSHIFT), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 9, 9)}, KMOD_RSHIFT,
         {{MD, 0, 9, 9, 1}}, true},
        {"right and middle buttons", {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 3, 4),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 3, 4)}, KMOD_NONE,
         {{X, P::kSecondaryDown, 3, 4, 0}, {X, P::kTertiaryUp, 3, 4, 0}, {MM, 0, 3, 4, 0}}, true},
        {"other buttons: only the move after release", {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 7, 8),
          Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 7, 8)}, KMOD_NONE, {{MM, 0, 7, 8, 0}}, true},
        {"wheel: zero delta counts as plus", {Wheel(0, 1), Wheel(0, -2), Wheel(3, 0), Wheel(-1, 0), Wheel(0, 0)},
         KMOD_NONE,
         {{X, P::kWheelYPlus, 0, 0, 0}, {X, P::kWheelYMinus, 0, 0, 0}, {X, P::kWheelXPlus, 0, 0, 0},
          {X, P::kWheelXMinus, 0, 0, 0}, {X, P::kWheelYPlus, 0, 0, 0}}, false},
    };
    RunEngine([&](TPlatform* platform) {
        for (const Case& c : cases)
            ExpectEvents(c.what, Translate(platform, c.input, c.mods), c.want, c.checkPoint);
    });
}

// In this mode a printable key-down gives nothing by itself; each text event gives the key-down
// and character pair. Code 233 shows how the two differ: the key-down still carries the signed
// byte -23, the character the full 233. The key-up repeats the first key-down of its key, -23,
// although a second text followed.
TEST(Events, UnicodeModeTakesCharactersFromTextInput)
{
    const uint32_t D = TEvent::kEventKeyDown, U = TEvent::kEventKeyUp, C = TEvent::kEventChar;
    struct Case {
        const char* what;
        std::vector<SDL_Event> input;
        std::vector<Expected> want;
    };
    std::vector<Case> cases = {
        {"text gives the events; the key-up repeats the key-down",
         {Key(SDL_KEYDOWN, SDLK_e), Text("\xC3\xA9"), Text("\xE2\x82\xAC"), Key(SDL_KEYUP, SDLK_e)},
         {{D, -23, 0, 0, 0}, {C, 233, 0, 0, 0}, {D, 63, 0, 0, 0}, {C, 63, 0, 0, 0}, {U, -23, 0, 0, 0}}},
        {"a key without text still releases", {Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYUP, SDLK_a)}, {{U, 65, 0, 0, 0}}},
    };
    // Control keys type no text: they give their key events as ever.
    const std::pair<SDL_Keycode, int> controls[] = {{SDLK_ESCAPE, 27}, {SDLK_RETURN, 13}, {SDLK_BACKSPACE, 8},
                                                    {SDLK_DELETE, 127}, {SDLK_TAB, 9}, {SDLK_LEFT, 28},
                                                    {SDLK_RIGHT, 29}, {SDLK_UP, 30}, {SDLK_DOWN, 31}};
    for (auto [key, c] : controls)
        cases.push_back({"control key", {Key(SDL_KEYDOWN, key), Key(SDL_KEYUP, key)},
                         {{D, c, 0, 0, 0}, {C, c, 0, 0, 0}, {U, c, 0, 0, 0}}});
    RunEngine([&](TPlatform* platform) {
        // A global that outlives this run, so it is put back below; a failed case returns only
        // from ExpectEvents and cannot skip that.
        gbQuenburyUnicode = true;
        for (const Case& c : cases)
            ExpectEvents(c.what, Translate(platform, c.input, KMOD_NONE), c.want, false);
        gbQuenburyUnicode = false;
    });
}

TEST(Events, AltEnterTogglesFullScreenUnlessAMoviePlays)
{
    RunEngine([](TPlatform* platform) {
        // The toggle takes the place of the Return's own key-down and character, so it is the only
        // event.
        auto got = Translate(platform, {Key(SDL_KEYDOWN, SDLK_RETURN)}, KMOD_LALT);
        ExpectEvents("toggle", got, {{TEvent::kEventFullscreenToggle, 0, 0, 0, TEvent::kFlagOption}}, false);
        EXPECT_TRUE(platform->GetData()->IsFullscreen());
        // Set around this one press and cleared before the checks, as it is a global that later
        // tests would see.
        gbFlashPlaying = true;
        got = Translate(platform, {Key(SDL_KEYDOWN, SDLK_RETURN)}, KMOD_LALT);
        gbFlashPlaying = false;
        EXPECT_TRUE(got.empty()) << "ignored while a movie plays";
        EXPECT_TRUE(platform->GetData()->IsFullscreen());
        got = Translate(platform, {Key(SDL_KEYDOWN, SDLK_RETURN)}, KMOD_LALT);
        EXPECT_FALSE(platform->GetData()->IsFullscreen());
    });
}

// A quick press is all in the queue before a frame drains it, the keys up
// by then: each press still switches, and the Return's key-up reports the
// Alt it was released with.
TEST(Events, QuickAltEnterSwitchesEveryTime)
{
    const uint32_t toggle = TEvent::kEventFullscreenToggle, up = TEvent::kEventKeyUp, alt = TEvent::kFlagOption;
    RunEngine([&](TPlatform* platform) {
        for (SDL_Keycode altKey : {SDLK_LALT, SDLK_RALT}) {
            const SDL_Keymod held = altKey == SDLK_LALT ? KMOD_LALT : KMOD_RALT;
            // Compared with the state before the press, since the two passes switch in opposite
            // directions.
            const bool before = platform->GetData()->IsFullscreen();
            // Drain rather than Translate, which would stamp one set of modifiers on every key
            // event; here the last key-up must record none.
            auto got = Drain(platform, {Key(SDL_KEYDOWN, altKey, held), Key(SDL_KEYDOWN, SDLK_RETURN, held),
                                        Key(SDL_KEYUP, SDLK_RETURN, held), Key(SDL_KEYUP, altKey)});
            ExpectEvents("quick press", got, {{toggle, 0, 0, 0, alt}, {up, 13, 0, 0, alt}}, false);
            EXPECT_NE(before, platform->GetData()->IsFullscreen());
        }
    });
}

// A modifier released before a click no longer counts, however late the
// queue is drained; events without keys of their own carry the modifiers
// of the last key event.
TEST(Events, MouseEventsFollowTheModifierKeysInQueueOrder)
{
    const uint32_t MD = TEvent::kEventMouseDown, MU = TEvent::kEventMouseUp, MM = TEvent::kEventMouseMove,
                   X = TEvent::kEventExtendedMouse;
    RunEngine([&](TPlatform* platform) {
        const uint32_t control = TEvent::kFlagControl;
        // All six events are queued before the first is translated. The control key-up between the
        // clicks makes the second a plain one: the first yields secondary codes with flag 2, the
        // second ordinary mouse events with flag 0.
        auto got = Drain(platform, {Key(SDL_KEYDOWN, SDLK_LCTRL, KMOD_LCTRL),
                                    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 4, 4),
                                    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 4, 4), Key(SDL_KEYUP, SDLK_LCTRL),
                                    Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 8, 8),
                                    Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 8, 8)});
        ExpectEvents("a control-click, then a plain one", got,
                     {{X, TPlatform::kSecondaryDown, 4, 4, control}, {X, TPlatform::kSecondaryUp, 4, 4, control},
                      {MM, 0, 4, 4, control}, {MD, 0, 8, 8, 0}, {MU, 0, 8, 8, 0}, {MM, 0, 8, 8, 0}},
                     true);
    });
}

TEST(Events, QueueIsAStackAndQuitComesBeforeClose)
{
    RunEngine([](TPlatform* platform) {
        TPlatformData* data = platform->GetData();
        auto next = [&] {
            TEvent e;
            platform->GetEvent(&e);
            return e;
        };
        TEvent a, b;
        a.type = TEvent::kEventMouseDown;
        b.type = TEvent::kEventMouseUp;
        // Pushed straight into the engine's queue, past SDL; GetEvent takes from the back, so b
        // comes out before a.
        data->mQueue.push_back(a);
        data->mQueue.push_back(b);
        data->mCloseRequested = true;
        // Exit does not leave the body; it makes the next GetEvent report quit. With a close
        // request and two events also waiting, quit comes first, then close, then the queue, and
        // each request is used up once reported.
        platform->Exit(0);
        EXPECT_EQ(uint32_t(TEvent::kEventQuit), next().type);
        EXPECT_EQ(uint32_t(TEvent::kEventClose), next().type);
        EXPECT_EQ(uint32_t(TEvent::kEventMouseUp), next().type) << "the last queued comes first";
        EXPECT_EQ(uint32_t(TEvent::kEventMouseDown), next().type);
        platform->Exit(0);
        EXPECT_NE(uint32_t(TEvent::kEventQuit), next().type) << "quit is reported once per run";
    });
}

TEST(Events, SystemQuitAndCloseBoxBecomeClose)
{
    RunEngine([](TPlatform* platform) {
        TPlatformData* data = platform->GetData();
        data->mWindow = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(nullptr, data->mWindow) << SDL_GetError();
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = SDL_GetWindowID(data->mWindow);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        for (SDL_Event e : {close, quit}) {
            SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
            SDL_PushEvent(&e);
            std::vector<uint32_t> types;
            // Stops at the first close, or after ten polls, as idle or other events may come
            // before it. The first pass adds an entry, so back() below has something to read.
            for (int i = 0; i < 10 && (types.empty() || types.back() != TEvent::kEventClose); ++i) {
                TEvent event;
                platform->GetEvent(&event);
                types.push_back(event.type);
            }
            EXPECT_EQ(uint32_t(TEvent::kEventClose), types.back());
        }
    });
}

TEST(Events, FocusFollowsTheWindow)
{
    RunEngine([](TPlatform* platform) {
        TPlatformData* data = platform->GetData();
        data->mWindow = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        ASSERT_NE(nullptr, data->mWindow) << SDL_GetError();
        auto windowEvent = [&](uint8_t what) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = what;
            e.window.windowID = SDL_GetWindowID(data->mWindow);
            return e;
        };
        // Drain's flush removes the events that creating the window caused, leaving one focus
        // event: 0 for lost, 1 for gained.
        auto got = Translate(platform, {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, KMOD_NONE);
        ExpectEvents("lost", got, {{TEvent::kEventFocus, 0, 0, 0, 0}}, false);
        EXPECT_FALSE(platform->IsForeground());
        got = Translate(platform, {windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, KMOD_NONE);
        ExpectEvents("gained", got, {{TEvent::kEventFocus, 1, 0, 0, 0}}, false);
        EXPECT_TRUE(platform->IsForeground());
    });
}

TEST(Events, BackgroundIdleEventsSlowDown)
{
    RunEngine([](TPlatform* platform) {
        TPlatformData* data = platform->GetData();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        data->mForeground = false;
        unsigned before = platform->Timer();
        // Each idle poll in a row sleeps 10 ms longer than the one before. Only a lower bound is
        // checked, because a sleep can overrun.
        for (int i = 0; i < 3; ++i) {
            TEvent e;
            platform->GetEvent(&e);
        }
        // 10 + 20 + 30 ms of sleep at least.
        EXPECT_GE(platform->Timer() - before, 60u);
        data->mForeground = true;
    });
}

} // namespace
