// The options dialog over the real engine and a scratch preferences file:
// what it shows when it opens, clicks and drags reaching the stored
// settings, the full-screen box following Alt+Enter, the preferences written
// when it closes or when the game ends with it open, and descriptions that
// lack a control.

#include "gamecore/game_platform.h"

#include "core/window/button.h"
#include "core/window/image_window.h"
#include "core/window/message.h"
#include "core/window/modal_window.h"
#include "core/window/screen.h"
#include "core/window/slider.h"
#include "core/window/window_manager.h"
#include "src/core/main_loop.h"
#include "src/core/settings.h"
#include "src/menus/options_window.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

using namespace torvik_interactive;

namespace {

// In binary 110 1110: bits 1, 2, 3, 5 and 6 are set, one for each sound type. Types 0 and 4 are
// left to the music and voice sliders.
const unsigned EFFECTS_MASK = 0x6E;  // effects, reserved, ambient, child items, notes

// Each test hands its body to Session, which puts live settings and a window manager around it.
// The helpers then open the dialog and drive it with events, and the tests compare the controls
// with the stored settings. A second Session in the same test starts again from the preferences
// the first one left.
class OptionsTest : public gametest::GamePlatform {
protected:
    // One game session with settings (and one profile) over the fixture's
    // preferences file; the body's window types are those of the game.
    void Session(const std::function<void(Settings&, TWindowManager&)>& body)
    {
        Run([&](TPlatform* platform) {
            Settings::initialize();
            Settings& settings = *Settings::get_instance();
            // A user is made only when the preferences bring none, so a later session keeps the
            // one it finds.
            if (settings.user_count() == 0)
                settings.create_user("Ann");
            TWindowManager& windows = *platform->GetWindowManager();
            // The names are registered before the body runs, because the window descriptions it
            // loads refer to them.
            windows.AddWindowType("Slider", TSlider::ClassId());
            windows.AddWindowType("OptionsWindow", OptionsWindow::ClassId());
            // The settings are shut down right after the body but still inside Run, so a dialog
            // the body leaves open outlives them. TheGameEndingWithTheDialogOpenKeepsTheChanges
            // depends on this order.
            body(settings, windows);
            Settings::deinitialize();
        });
    }

    // The dialog over an 800x600 window of the root screen.
    static TModalWindow* Open(TWindowManager& windows)
    {
        // The parent is adopted by the root screen, so the tests never delete it. They check the
        // returned dialog for null before using it.
        TWindow* parent = new TWindow();
        windows.GetScreen()->AdoptChild(parent, false);
        parent->SetWindowSize(800, 600);
        return TWindow::GetCast<TModalWindow>(display_options(parent));
    }

    // Goes straight to the window manager, past the platform's event queue and the main loop;
    // PressAltEnter is the helper that takes the longer way.
    static void Send(TWindowManager& windows, TEvent::EEventType type, const TPoint& at)
    {
        TEvent event;
        event.type = type;
        event.point = at;
        windows.HandleEvent(&event);
    }

    // A click in the middle of the window, and the messages it posted
    // delivered, as the next idle event would.
    static void Click(TWindowManager& windows, TWindow* window)
    {
        TRect rect;
        window->GetWindowRect(&rect);
        const TPoint middle((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        Send(windows, TEvent::kEventMouseMove, middle);
        Send(windows, TEvent::kEventMouseDown, middle);
        Send(windows, TEvent::kEventMouseUp, middle);
        windows.DispatchMessages();
    }

    // Takes the slider's thumb and lets go of it where the rail's fraction
    // `to` lies (a dragging slider's value is the pointer's place along
    // it); the slider's value afterwards.
    static float Drag(TWindowManager& windows, TSlider* slider, float to)
    {
        // Both rectangles come from GetWindowRect and serve directly as event points, so the drag
        // does not depend on where the dialog was placed.
        TRect thumb, rail;
        slider->GetThumb()->GetWindowRect(&thumb);
        slider->GetWindowRect(&rail);
        const int y = (thumb.top + thumb.bottom) / 2;
        const TPoint grip((thumb.left + thumb.right) / 2, y);
        // A rail from 100 to 300 with `to` at 0.25 gives x = 100 + 50 = 150. The cast drops
        // fractions of a pixel, which is one reason callers compare the value with a tolerance.
        // The height stays that of the grip, so the pointer moves only sideways.
        const TPoint end(rail.left + int(to * float(rail.right - rail.left)), y);
        Send(windows, TEvent::kEventMouseMove, grip);
        Send(windows, TEvent::kEventMouseDown, grip);
        Send(windows, TEvent::kEventMouseMove, end);
        Send(windows, TEvent::kEventMouseUp, end);
        windows.DispatchMessages();
        return slider->GetValue();
    }

    // Alt+Enter as the player presses it: through the platform's event
    // translation (which switches the display) and the game's main loop
    // (which stores the mode and hands the event to the windows).
    static void PressAltEnter(TPlatform* platform)
    {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.state = SDL_PRESSED;
        key.key.keysym.sym = SDLK_RETURN;
        key.key.keysym.mod = KMOD_LALT;
        // Waiting events are thrown away before the key is pushed; flushing afterwards would
        // discard the key press too.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_PushEvent(&key);
        TEvent event;
        // Other events may still come out first, so up to 100 are read until the toggle appears.
        // The limit keeps a missing toggle from hanging the test.
        for (int guard = 0; guard < 100 && event.type != TEvent::kEventFullscreenToggle; ++guard)
            platform->GetEvent(&event);
        // A failed assertion leaves only this helper, not the calling test, which goes on to its
        // own checks.
        ASSERT_EQ(unsigned(TEvent::kEventFullscreenToggle), event.type);
        dispatch_main_loop_event(event);
    }

    // Finds a control by name and casts it to the class the test expects. Most callers use the
    // result without a null check, so the name and class must match the dialog's description.
    template <class T>
    static T* Control(TWindow* dialog, const char* name)
    {
        return TWindow::GetCast<T>(dialog->GetChildWindow(name, -1));
    }

    bool PrefsExist() const
    {
        struct stat info {};
        return stat(PrefsPath().c_str(), &info) == 0;
    }
};

TEST_F(OptionsTest, VolumeMasksReadTheLowestTypeAndWriteEveryType)
{
    Session([](Settings& s, TWindowManager&) {
        // Type n gets (n + 1) / 10, so each volume tells which type it was read from.
        for (unsigned type = 0; type < 7; ++type)
            s.set_volume(type, 0.1f * float(type + 1));
        const struct {
            unsigned mask;
            float volume;
        } reads[] = {{0x01, 0.1f}, {EFFECTS_MASK, 0.2f}, {0x10, 0.5f}, {0x40, 0.7f}, {0x00, 1.0f}, {0x80, 1.0f}};
        // EFFECTS_MASK has bit 1 as its lowest, hence type 1's 0.2, and 0x40 is bit 6, hence 0.7.
        // The masks 0x00 and 0x80 name none of the types 0 to 6 and read as full volume.
        for (const auto& r : reads)
            EXPECT_FLOAT_EQ(r.volume, get_volume_for_mask(r.mask)) << "mask " << r.mask;

        set_volume_for_mask(EFFECTS_MASK, 0.25f);
        // Types 0 and 4 lie outside the mask and keep their 0.1 and 0.5.
        const float expected[] = {0.1f, 0.25f, 0.25f, 0.25f, 0.5f, 0.25f, 0.25f};
        for (unsigned type = 0; type < 7; ++type)
            EXPECT_FLOAT_EQ(expected[type], s.get_volume(type)) << "type " << type;
    });
}

TEST_F(OptionsTest, OpeningShowsTheStoredValuesAndGivesTheEffectsTheirShownVolume)
{
    Session([](Settings& s, TWindowManager& windows) {
        s.set_volume(0, 0.3f);
        // Types 1 and 3 start apart on purpose: the slider can show only one of them, and opening
        // must bring the other into line.
        s.set_volume(1, 0.5f);
        s.set_volume(3, 0.9f);
        s.set_volume(4, 0.6f);
        s.set_mute(true);
        s.set_fullscreen(false);

        TModalWindow* dialog = Open(windows);
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(dialog, windows.GetTopModalWindow());
        EXPECT_STREQ("options", dialog->GetName().c_str());
        ASSERT_NE(nullptr, Control<OptionsWindow>(dialog, "options_window"));
        EXPECT_TRUE(Control<TButton>(dialog, "check_mute")->IsOn());
        EXPECT_FALSE(Control<TButton>(dialog, "check_fullscreen")->IsOn());
        EXPECT_FLOAT_EQ(0.3f, Control<TSlider>(dialog, "slider_music")->GetValue());
        EXPECT_FLOAT_EQ(0.5f, Control<TSlider>(dialog, "slider_sfx")->GetValue()) << "the lowest type: effects";
        EXPECT_FLOAT_EQ(0.6f, Control<TSlider>(dialog, "slider_voice")->GetValue());
        for (unsigned type : {1u, 2u, 3u, 5u, 6u})
            EXPECT_FLOAT_EQ(0.5f, s.get_volume(type)) << "type " << type << " follows the effects slider";
        // Music and voice have sliders of their own, so evening out the effects must leave them
        // alone.
        EXPECT_FLOAT_EQ(0.3f, s.get_volume(0));
        EXPECT_FLOAT_EQ(0.6f, s.get_volume(4));
        windows.PopModal("options");
    });
}

TEST_F(OptionsTest, ClicksAndDragsReachTheSettingsAtOnce)
{
    Session([&](Settings& s, TWindowManager& windows) {
        s.set_fullscreen(false);
        TModalWindow* dialog = Open(windows);
        ASSERT_NE(nullptr, dialog);

        // Clicked twice, to show that the box switches both ways.
        Click(windows, Control<TButton>(dialog, "check_mute"));
        EXPECT_TRUE(s.get_mute());
        Click(windows, Control<TButton>(dialog, "check_mute"));
        EXPECT_FALSE(s.get_mute());

        Click(windows, Control<TButton>(dialog, "check_fullscreen"));
        EXPECT_TRUE(TPlatform::GetInstance()->IsFullscreen()) << "switched before the dialog closes";
        // The default passed is the opposite of the expected value, so a preference that was never
        // stored fails the check. The later check passes true for the same reason.
        EXPECT_TRUE(s.get_preference_bool("fullscreen", false, -1));
        Click(windows, Control<TButton>(dialog, "check_fullscreen"));
        EXPECT_FALSE(TPlatform::GetInstance()->IsFullscreen());
        EXPECT_FALSE(s.get_preference_bool("fullscreen", true, -1));

        const struct {
            const char* slider;
            float to;
            unsigned mask;
        } drags[] = {{"slider_music", 0.25f, 0x01}, {"slider_voice", 0.9f, 0x10}, {"slider_sfx", 0.4f, EFFECTS_MASK}};
        for (const auto& d : drags) {
            // The volumes are noted afresh before each drag, since the earlier drags have already
            // changed some of them.
            const float before[7] = {s.get_volume(0), s.get_volume(1), s.get_volume(2), s.get_volume(3),
                                     s.get_volume(4), s.get_volume(5), s.get_volume(6)};
            const float value = Drag(windows, Control<TSlider>(dialog, d.slider), d.to);
            EXPECT_NEAR(d.to, value, 0.02f) << d.slider;
            for (unsigned type = 0; type < 7; ++type) {
                // The shift binds before the &, so for EFFECTS_MASK and type 3 this is 0x6E & 8,
                // which is true, and for type 4 it is 0x6E & 16, which is false.
                const bool mine = d.mask & 1u << type;
                // Types under the slider are held to the value it reported, not to the requested
                // place, so pixel rounding does not count here. The rest must not have moved.
                EXPECT_NEAR(mine ? value : before[type], s.get_volume(type), 0.001f)
                    << d.slider << " type " << type;
            }
        }
        windows.PopModal("options");
    });
}

TEST_F(OptionsTest, TheFullScreenBoxFollowsAltEnterSoItsNextClickSwitchesBack)
{
    Session([&](Settings& s, TWindowManager& windows) {
        s.set_fullscreen(false);
        TModalWindow* dialog = Open(windows);
        ASSERT_NE(nullptr, dialog);
        TButton* box = Control<TButton>(dialog, "check_fullscreen");
        ASSERT_FALSE(box->IsOn());
        TPlatform* platform = TPlatform::GetInstance();

        // The display starts windowed and three presses leave it full screen, so the click that
        // follows has to switch it back. A box that had missed a press would ask for the wrong
        // mode.
        for (bool now : {true, false, true}) {
            PressAltEnter(platform);
            EXPECT_EQ(now, platform->IsFullscreen());
            EXPECT_EQ(now, box->IsOn()) << "the box shows the mode Alt+Enter switched to";
            EXPECT_EQ(now, s.get_preference_bool("fullscreen", !now, -1));
        }
        Click(windows, box);
        EXPECT_FALSE(platform->IsFullscreen()) << "the click does what the box showed";
        EXPECT_FALSE(box->IsOn());
        EXPECT_FALSE(s.get_preference_bool("fullscreen", true, -1));
        windows.PopModal("options");
    });
}

TEST_F(OptionsTest, ClosingWritesThePreferencesEvenWithoutAChange)
{
    Session([&](Settings&, TWindowManager& windows) {
        TModalWindow* dialog = Open(windows);
        ASSERT_NE(nullptr, dialog);
        // The file must be there first and is then deleted, so finding it again proves that
        // closing wrote it, although no setting was touched.
        ASSERT_TRUE(PrefsExist());
        unlink(PrefsPath().c_str());
        Click(windows, Control<TButton>(dialog, "close"));
        // Only the pointer is compared here; the dialog is not read through after the click.
        EXPECT_NE(dialog, windows.GetTopModalWindow()) << "the close button closes the dialog";
        // Closing takes the dialog off the top, but the window itself may wait to be destroyed.
        // Clearing such windows makes the destruction happen before the file is looked for.
        windows.ClearDestroyedWindows();
        EXPECT_TRUE(PrefsExist()) << "written when the window went";
    });
}

TEST_F(OptionsTest, TheGameEndingWithTheDialogOpenKeepsTheChanges)
{
    Session([&](Settings&, TWindowManager& windows) {
        TModalWindow* dialog = Open(windows);
        ASSERT_NE(nullptr, dialog);
        // Neither drag is followed by closing the dialog, so nothing in the body itself asks for
        // the preferences to be written.
        Drag(windows, Control<TSlider>(dialog, "slider_music"), 0.2f);
        Drag(windows, Control<TSlider>(dialog, "slider_sfx"), 0.7f);
        // The session ends as the game does: the settings go first, the
        // windows with the engine after them.
    });
    // A new session sees only what the first one stored, which is why the values are read here.
    // The tolerance is that of the drag, as the exact value reached was not kept.
    Session([](Settings& s, TWindowManager&) {
        EXPECT_NEAR(0.2f, s.get_volume(0), 0.02f);
        for (unsigned type : {1u, 2u, 3u, 5u, 6u})
            EXPECT_NEAR(0.7f, s.get_volume(type), 0.02f) << "type " << type;
    });
}

TEST_F(OptionsTest, ControlsMissingOrOfAnotherClassAreSkipped)
{
    Session([](Settings& s, TWindowManager& windows) {
        s.set_volume(1, 0.5f);
        // A text where the effects slider should be, and no mute switch.
        gametest::LuaResult("(function() PushModal('partial') MakeDialog{ OptionsWindow{ name = 'partial_window', "
                            "x = 0, y = 0, w = 200, h = 100, "
                            "Text{ name = 'slider_sfx', x = 0, y = 0, w = 100, h = 20, label = '#text' } } } "
                            "end)()");
        // The inner window is fetched by name so that messages can be handed to it directly,
        // without a button or slider to send them.
        TWindow* partial = windows.GetTopModalWindow()->GetChildWindow("partial_window", -1);
        ASSERT_NE(nullptr, TWindow::GetCast<OptionsWindow>(partial));
        EXPECT_EQ(200u, partial->GetWindowWidth()) << "not fitted to its children";
        // With no slider of the right class to show a volume, opening must leave the stored one as
        // it was.
        EXPECT_FLOAT_EQ(0.5f, s.get_volume(1));

        // Two messages carry names the options window knows, though one control is missing and the
        // other is a text. The third, "close", is not its own, so OnMessage returns false for it.
        TMessage press(TMessage::kButtonPress, "check_mute", nullptr);
        TMessage drag(TMessage::kSliderChanged, "slider_sfx", nullptr);
        TMessage other(TMessage::kButtonPress, "close", nullptr);
        EXPECT_TRUE(partial->OnMessage(&press)) << "its own names are handled, control or not";
        EXPECT_TRUE(partial->OnMessage(&drag));
        EXPECT_FALSE(partial->OnMessage(&other));
        // Handled does not mean changed: with no usable control to read from, mute and volume keep
        // their values.
        EXPECT_FALSE(s.get_mute());
        EXPECT_FLOAT_EQ(0.5f, s.get_volume(1));
        windows.PopModal("partial");
    });
}

} // namespace
