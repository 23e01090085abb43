// The main loop's routing on a window stack of the test's own, in the game
// sound world with the game's own sound database: Escape to the topmost
// escape handler with its sounds and its way back to "main_loop", the other
// events on to the window manager, and the helpers that steer the screen
// flow.

#include "sound_world.h"

#include "core/window/modal_window.h"
#include "core/window/screen.h"
#include "core/window/window_manager.h"
#include "src/core/escape_handler.h"
#include "src/core/main_loop.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"

#include <memory>
#include <string>
#include <vector>

using namespace torvik_interactive;

namespace {

// Notes the keys that reach it as the focus window.
class KeyRecorder : public TWindow {
public:
    bool OnKeyDown(char key, unsigned) override
    {
        keys += "down " + std::to_string(int(key)) + ";";
        return true;
    }
    bool OnKeyUp(char key) override
    {
        keys += "up " + std::to_string(int(key)) + ";";
        return true;
    }

    std::string keys;
};

// An escape handler that answers as told.
class Handler : public EscapeHandler {
public:
    static TClassId ClassId()
    {
        static const TClassId id = RegisterFactory([]() -> TWindow* { return new Handler(); });
        return id;
    }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || EscapeHandler::IsKindOf(id); }

    bool escape_pressed(TEvent::EKeyFlags flags) override
    {
        escapes.push_back(flags);
        return answer;
    }

    bool answer = false;
    std::vector<unsigned> escapes;
};

// The note minigame's stand-in: left through the vortex.
class VortexHandler : public Handler {
public:
    static TClassId ClassId()
    {
        static const TClassId id = RegisterFactory([]() -> TWindow* { return new VortexHandler(); });
        return id;
    }
    bool IsKindOf(TClassId id) const override { return id == ClassId() || Handler::IsKindOf(id); }
};

class MainLoop : public soundworld::GameSoundTest {
protected:
    // Runs the body over a window manager of its own with a root screen and
    // the modal windows "main_loop" and "screen" on it.
    void RunStack(const std::function<void(TWindowManager&)>& body)
    {
        RunGame([&] {
            TWindowManager windows;
            windows.SetScreen(new TScreen());
            Push(windows, MAIN_LOOP_WINDOW);
            Push(windows, "screen");
            body(windows);
        }, nullptr);
    }

    static TModalWindow* Push(TWindowManager& windows, const char* name)
    {
        TModalWindow* modal = new TModalWindow();
        modal->SetName(name);
        windows.PushModal(modal);
        return modal;
    }

    template <class T>
    static T* Add(TWindow* parent, const char* name)
    {
        T* child = new T();
        child->SetName(name);
        parent->AdoptChild(child, false);
        return child;
    }

    static bool Send(uint32_t type, int param, uint32_t flags = 0)
    {
        TEvent event;
        event.type = type;
        event.param = param;
        event.flags = flags;
        return dispatch_main_loop_event(event);
    }

    // The files of the sounds started so far, in order.
    std::string Sounds()
    {
        std::string out;
        for (const auto& instance : Manager().get_instances())
            out += std::string(instance->get_sound()->get_file().c_str()) + ";";
        return out;
    }

    static std::string Top(TWindowManager& windows)
    {
        return windows.GetTopModalWindow()->GetName().c_str();
    }
};

TEST_F(MainLoop, EscapeGoesToTheTopmostHandlerOnly)
{
    add_vortex_return_class(VortexHandler::ClassId());
    struct Case {
        const char* what;
        int handler;      // 0 none, 1 plain, 2 left through the vortex
        bool handles;
        const char* sounds;
        const char* top;
    };
    const Case cases[] = {
        {"no handler", 0, false, "", "screen"},
        {"handled by the screen", 1, true, "sounds/click_alt.ogg;", "screen"},
        {"left", 1, false, "sounds/click_alt.ogg;", "main_loop"},
        {"left through the vortex", 2, false, "sounds/vortex.ogg;", "main_loop"},
        {"vortex screen that handles it", 2, true, "sounds/click_alt.ogg;", "screen"},
    };
    for (const Case& c : cases) {
        RunStack([&](TWindowManager& windows) {
            TWindow* top = windows.GetTopModalWindow();
            KeyRecorder* focus = Add<KeyRecorder>(top, "focus");
            windows.SetFocus(focus);
            Handler* handler = nullptr;
            Handler* behind = nullptr;
            if (c.handler) {
                // The finder goes depth first, front first: a handler at
                // the back of the modal window is never asked.
                behind = Add<Handler>(top, "behind");
                behind->SetWindowDepth(TWindow::kDepthBack);
                TWindow* content = Add<TWindow>(top, "content");
                handler = c.handler == 1 ? Add<Handler>(content, "handler") : Add<VortexHandler>(content, "handler");
                handler->answer = c.handles;
            }

            EXPECT_TRUE(Send(TEvent::kEventKeyDown, TEvent::kEscape, TEvent::kFlagShift)) << c.what;
            EXPECT_EQ(c.sounds, Sounds()) << c.what;
            EXPECT_EQ(c.top, Top(windows)) << c.what;
            if (handler) {
                EXPECT_EQ(std::vector<unsigned>{TEvent::kFlagShift}, handler->escapes) << c.what;
                EXPECT_TRUE(behind->escapes.empty()) << c.what;
            }
            EXPECT_EQ("", focus->keys) << c.what << ": Escape never reaches the window manager";
        });
    }
}

TEST_F(MainLoop, OtherEventsReachTheWindowManager)
{
    RunStack([&](TWindowManager& windows) {
        KeyRecorder* focus = Add<KeyRecorder>(windows.GetTopModalWindow(), "focus");
        windows.SetFocus(focus);
        EXPECT_TRUE(Send(TEvent::kEventKeyDown, 'a'));
        EXPECT_TRUE(Send(TEvent::kEventKeyUp, TEvent::kEscape));
        EXPECT_EQ("down 97;up 27;", focus->keys);

        EXPECT_TRUE(Send(TEvent::kEventFocus, 0));
        EXPECT_FALSE(ExtendedSoundManager::has_focus());
        EXPECT_TRUE(Send(TEvent::kEventFocus, 1));
        EXPECT_TRUE(ExtendedSoundManager::has_focus());

        EXPECT_FALSE(Send(TEvent::kEventQuit, 0));
        EXPECT_FALSE(Send(TEvent::kEventClose, 0));
        EXPECT_EQ("screen", Top(windows));
    });
}

TEST_F(MainLoop, QuitToWindowUnwindsModalWindows)
{
    RunStack([&](TWindowManager& windows) {
        Push(windows, "dialog");
        Push(windows, "requester");
        quit_to_window(MAIN_LOOP_WINDOW);
        EXPECT_EQ("main_loop", Top(windows));
        quit_to_window(MAIN_LOOP_WINDOW);
        EXPECT_EQ("main_loop", Top(windows)) << "already there";

        Push(windows, "screen");
        quit_to_window("nowhere");
        EXPECT_EQ(windows.GetScreen(), windows.GetTopModalWindow()) << "stops at the root screen";
    });
}

TEST_F(MainLoop, MoveToFrontAndTheTargetMode)
{
    RunStack([&](TWindowManager& windows) {
        TWindow* top = windows.GetTopModalWindow();
        TWindow* group = Add<TWindow>(top, "group");
        TWindow* deep = Add<TWindow>(group, "deep");
        Add<TWindow>(group, "other");
        Add<TWindow>(top, "last");
        move_to_front("deep");
        EXPECT_EQ(deep, group->GetChildren().front());
        move_to_front("missing");
        EXPECT_EQ("last", std::string(top->GetChildren().front()->GetName().c_str()));

        set_main_loop_target_mode(MAIN_LOOP_TARGET_TIME_MACHINE);
        EXPECT_EQ("time_machine", gametest::LuaResult("main_loop_target_mode"));
        EXPECT_TRUE(exists_file("scripts/common_sounds.lua"));
        EXPECT_FALSE(exists_file("scripts/none.lua"));
    });
}

} // namespace
