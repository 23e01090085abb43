// Buttons driven by injected mouse and key events: each table row is an
// event and what the button looks like after it, with the messages the
// window script was handed meanwhile.

#include "window/widget_fixture.h"

#include "core/sound/sound.h"
#include "core/sound/sound_data.h"
#include "core/sound/sound_manager.h"

namespace wintest {
namespace {

// Opens a dialog from a piece of window script, sends it mouse or key events, and compares two
// strings with what is expected. Look describes a button by its mouse state, the layer it shows
// and whether it is on; Seen returns the messages that came since it was last called, joined by
// semicolons. Because Seen empties its log, messages left unread turn up in the next comparison.
// Eval runs script code in the same environment and gives its result as text, which is how globals
// and script functions are checked.
const char* const kPushGraphics = "graphics = { 'w/n.png', 'w/p.png', 'w/r.png' }";
const char* const kFourGraphics = "graphics = { 'w/n.png', 'w/p.png', 'w/r.png', 'w/onr.png' }";

// An empty seen means that no message may arrive at this step, not that messages are ignored.
struct Step {
    uint32_t event;
    int x, y;
    const char* look;
    const char* seen;
};

class ButtonTest : public WidgetTest {
protected:
    // Looks the button up by name again at every step and reads Seen each time, so a row lists
    // just the messages of its own event. A mismatch does not stop the run; the step reported is
    // the row's index, counted from 0.
    void Run(const char* button, const std::vector<Step>& steps)
    {
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            Send(step.event, step.x, step.y);
            EXPECT_EQ(step.look, Look(ButtonNamed(button))) << "after step " << i;
            EXPECT_EQ(step.seen, Seen()) << "after step " << i;
        }
    }
};

const uint32_t kDown = TEvent::kEventMouseDown;
const uint32_t kUp = TEvent::kEventMouseUp;
const uint32_t kMove = TEvent::kEventMouseMove;

TEST_F(ButtonTest, PushButtonShowsALayerPerMouseStateAndPostsItsPressOnRelease)
{
    Open(std::string("Button{ name = 'push', x = 100, y = 100, ") + kPushGraphics + " }");
    TButton* push = ButtonNamed("push");
    ASSERT_TRUE(push);
    EXPECT_EQ("0,0,64,32", Text(TRect(0, 0, int(push->GetWindowWidth()), int(push->GetWindowHeight()))));
    // An image is a child window named after its place in graphics, and the layers it belongs to
    // decide when it shows.
    EXPECT_TRUE(push->InLayer(push->GetChildWindow("image0", 1), 0));
    EXPECT_TRUE(push->InLayer(push->GetChildWindow("image2", 1), 2));
    EXPECT_EQ(nullptr, push->GetChildWindow("image3", 1)) << "a push button has three looks";
    EXPECT_EQ("state 0 layer 0 off", Look(push));

    // State 0 is the pointer elsewhere, 1 pressed and 2 pointer over the button, and for a push
    // button the layer has the same number. The last release lands outside, so no press is posted
    // and the script gets the unhandled mouse:up instead.
    Run("push", {
                    {kMove, 110, 110, "state 2 layer 2 off", ""},
                    {kDown, 110, 110, "state 1 layer 1 off", ""},
                    {kUp, 110, 110, "state 2 layer 2 off", "3 push"},
                    {kDown, 110, 110, "state 1 layer 1 off", ""},
                    // Leaving while pressed cancels the click.
                    {kMove, 300, 300, "state 0 layer 0 off", ""},
                    {kUp, 300, 300, "state 0 layer 0 off", "4 mouse:up"},
                });
}

TEST_F(ButtonTest, ToggleButtonPressShowsTheLookTheClickWillGive)
{
    Open(std::string("Button{ name = 'tog', type = kToggle, x = 100, y = 100, ") + kFourGraphics + " }");
    // While the button is off, the layer equals the state. While it is on, the pointer over it
    // gives layer 3 and a press gives layer 0, the look of a button that is off and untouched. The
    // switch happens on release, so a row with kDown still reports the old on or off.
    Run("tog", {
                   {kMove, 110, 110, "state 2 layer 2 off", ""},
                   {kDown, 110, 110, "state 1 layer 1 off", ""},
                   {kUp, 110, 110, "state 2 layer 3 on", "3 tog"},
                   {kDown, 110, 110, "state 1 layer 0 on", ""},
                   {kUp, 110, 110, "state 2 layer 2 off", "3 tog"},
                   {kMove, 300, 300, "state 0 layer 0 off", ""},
               });
}

TEST_F(ButtonTest, EmptyGraphicsEntryRepeatsThePreviousImage)
{
    Open("Button{ name = 'b', type = kToggle, x = 0, y = 0, graphics = { 'w/n.png', '', 'w/r.png' } }");
    TButton* button = ButtonNamed("b");
    ASSERT_TRUE(button);
    // The second entry is empty, so image0 serves layers 0 and 1 and stops at layer 2, which has
    // an image of its own.
    TWindow* image0 = button->GetChildWindow("image0", 1);
    ASSERT_TRUE(image0);
    EXPECT_TRUE(button->InLayer(image0, 0));
    EXPECT_TRUE(button->InLayer(image0, 1));
    EXPECT_FALSE(button->InLayer(image0, 2));
    // The name follows the entry's place in the list, so the third entry is image2 although the
    // second made no image of its own. It also fills layer 3, as the list has no fourth entry.
    EXPECT_TRUE(button->InLayer(button->GetChildWindow("image2", 1), 3)) << "an absent entry counts as empty";
}

TEST_F(ButtonTest, RadioButtonsSwitchOffTheRestOfTheirGroupOnly)
{
    // BeginGroup starts a new group, so r1 and r2 form one and r3 and r4 the other. Each group
    // begins with its first button on.
    Open(std::string("BeginGroup(),\n"
                     "Button{ name = 'r1', type = kRadio, x = 0, y = 100, on = true, ") + kFourGraphics + " },\n" +
         "Button{ name = 'r2', type = kRadio, x = 70, y = 100, " + kFourGraphics + " },\n" +
         "BeginGroup(),\n"
         "Button{ name = 'r3', type = kRadio, x = 140, y = 100, on = true, " + kFourGraphics + " },\n" +
         "Button{ name = 'r4', type = kRadio, x = 210, y = 100, " + kFourGraphics + " },");
    // One digit for each button in the order r1 to r4, so 1010 means that r1 and r3 are on.
    auto states = [this] {
        std::string s;
        for (const char* name : {"r1", "r2", "r3", "r4"})
            s += ButtonNamed(name)->IsOn() ? '1' : '0';
        return s;
    };
    EXPECT_EQ("1010", states());
    // x = 80 lies in r2, which starts at 70. It goes on and r1 goes off, while the second group
    // keeps its 10.
    PointAndClick(80, 110);
    EXPECT_EQ("0110", states());
    EXPECT_EQ("3 r2", Seen());
    // A click on the button that is already on changes nothing but still posts its press.
    PointAndClick(80, 110);
    EXPECT_EQ("0110", states()) << "clicking never switches a radio button off";
    EXPECT_EQ("3 r2", Seen());
    PointAndClick(220, 110);
    EXPECT_EQ("0101", states());
    // From a script as well.
    Eval("SetButtonToggleState('r1', true)");
    // Setting r1 from a script switches r2 off just as a click would, and r4 stays on.
    EXPECT_EQ("1001", states());
    EXPECT_EQ("true", Eval("return GetButtonToggleState('r1')"));
}

TEST_F(ButtonTest, ClickMaskExcludesItsDarkPixels)
{
    Open(std::string("Button{ name = 'm', x = 100, y = 100, mask = 'w/mask.png', ") + kPushGraphics + " }");
    // The button starts at x = 100, so 110 is 10 pixels into the mask, in the black half, and 150
    // is 50 pixels in, past the middle of its 64. The release over the black half posts no press,
    // and no mouse:up reaches the script either.
    Run("m", {
                 // The left half of the mask is black: a press there ends at once.
                 {kDown, 110, 110, "state 0 layer 0 off", ""},
                 {kUp, 110, 110, "state 0 layer 0 off", ""},
                 {kDown, 150, 110, "state 1 layer 1 off", ""},
                 {kUp, 150, 110, "state 2 layer 2 off", "3 m"},
             });
}

TEST_F(ButtonTest, ClickMaskIsReadFromThePixelsKeptInMemory)
{
    // Set only while the dialog is opened, and put back at once because it is static and would
    // affect later tests. The click below is at the point which the mask excludes in the test
    // before.
    TCpuSurface::sNoMemory = true;
    Open(std::string("Button{ name = 'm', x = 100, y = 100, mask = 'w/mask.png', ") + kPushGraphics + " }");
    TCpuSurface::sNoMemory = false;
    // Without a memory copy there is no mask: the whole rectangle counts.
    PointAndClick(110, 110);
    EXPECT_EQ("3 m", Seen());
}

TEST_F(ButtonTest, CloseButtonClosesItsModalWindowBeforeThePressArrives)
{
    Open(std::string("Button{ name = 'ok', close = true, x = 100, y = 100, ") + kPushGraphics + " }");
    // Read before the click, while the dialog is still open; the id is needed for the message that
    // reports its end.
    const std::string id = Eval("return gModal");
    PointAndClick(110, 110);
    EXPECT_EQ(mScreen, mManager->GetTopModalWindow());
    EXPECT_EQ("3 ok", Seen());
    EXPECT_EQ("ok", Eval("return gReturnValue"));
    // The press was there right after the click, but the message about the closed window comes
    // only after an idle pass.
    Idle();
    EXPECT_EQ("6 " + id, Seen());
}

TEST_F(ButtonTest, CommandRunsInTheScriptAndAButtonItRemovedPostsNoPress)
{
    Open(std::string("Button{ name = 'cmd', x = 0, y = 0, command = function() ran = (ran or 0) + 1 end, ") +
         kPushGraphics + " },\n" +
         "Button{ name = 'gone', x = 100, y = 0, command = function() DestroyWindow('gone') end, " + kPushGraphics +
         " },\n" +
         "Button{ name = 'gone2', x = 200, y = 0, sendToParent = true, command = function() DestroyWindow('gone2') "
         "end, " +
         kPushGraphics + " },");
    // The command is reported first and the press second. That order lets a command remove its own
    // button before the press is posted, as gone does below.
    PointAndClick(10, 10);
    EXPECT_EQ("8 LuaAction:cmd;3 cmd", Seen());
    EXPECT_EQ("1", Eval("return ran"));
    PointAndClick(110, 10);
    EXPECT_EQ("8 LuaAction:gone", Seen());
    PointAndClick(210, 10);
    EXPECT_EQ("8 LuaAction:gone2;3 gone2", Seen()) << "sendToParent posts it anyway";
    // SetCommand replaces a command from a script.
    Eval("SetCommand('cmd', function() ran = 10 end)");
    // The old command would have made ran 2; 10 shows that the new one took its place.
    PointAndClick(10, 10);
    EXPECT_EQ("10", Eval("return ran"));
}

TEST_F(ButtonTest, EnterRunsOnlyTheDefaultButtonsCommand)
{
    Open(std::string("Button{ name = 'def', type = kToggle, default = true, x = 100, y = 100, ") + kFourGraphics +
         " }");
    Send(TEvent::kEventChar, 0, 0, TEvent::kEnter);
    // Still in the tree, so the focus window (the dialog here) gets the
    // default action too, at once, before the press is delivered.
    EXPECT_EQ("2 ;3 def", Seen());
    // A click would have left this toggle button on and in state 2. Enter posts the press without
    // going through the mouse states.
    EXPECT_EQ("state 0 layer 0 off", Look(ButtonNamed("def"))) << "no look and no on state change";
}

TEST_F(ButtonTest, PressedSoundPlaysOnReleaseAndOnlyWhileTheButtonIsShown)
{
    // A local of the test, so it is destroyed before the fixture's windows. That is why the dialog
    // has to be closed by hand at the end.
    TSoundManager sounds;
    sounds.Init(TSoundManager::kOutputNone);
    Open(std::string("Window{ name = 'box', x = 0, y = 0, w = 400, h = 400,\n"
                     "  Button{ name = 's', x = 100, y = 100, sound = 'w/click.ogg', rolloversound = 'w/roll.ogg', ") +
         kPushGraphics + " } }");
    // Gets the sounds by the names the button uses, so that the lists of playing sounds read below
    // include what the button starts.
    std::shared_ptr<TSound> click = TSound::Get("w/click.ogg", true, 0);
    std::shared_ptr<TSound> roll = TSound::Get("w/roll.ogg", true, 0);
    ASSERT_TRUE(click && roll);
    // The click sound's count comes first, then the rollover sound's. Nothing ends a sound between
    // the steps, so the numbers add up.
    auto plays = [&click, &roll] {
        return std::to_string(click->GetData()->mPlaying.size()) + " " +
               std::to_string(roll->GetData()->mPlaying.size());
    };
    Send(kMove, 110, 110);
    EXPECT_EQ("0 1", plays()) << "the pointer came over it";
    Send(kDown, 110, 110);
    EXPECT_EQ("0 1", plays()) << "nothing on press";
    Send(kUp, 110, 110);
    // The release takes the button from state 1 back to 2, which counts as the pointer coming over
    // it once more.
    EXPECT_EQ("1 2", plays()) << "the click, and rollover again";
    Send(kDown, 110, 110);
    // Hides the parent between press and release, so the release reaches a button that is pressed
    // but no longer shown.
    Eval("EnableWindow('box', false)");
    Send(kUp, 110, 110);
    EXPECT_EQ("1 2", plays()) << "silent while a parent is hidden";
    EXPECT_EQ("state 0 layer 0 off", Look(ButtonNamed("s")));
    // Seen was not read before, so this holds both clicks: the audible one and the silent one.
    EXPECT_EQ("3 s;3 s", Seen()) << "the click itself still counts";
    // The button and its sounds go before the sound manager.
    mManager->PopModal("dlg");
    Idle();
}

TEST_F(ButtonTest, LabelAndLayerCallsFromScriptsFindOnlyButtons)
{
    Open(std::string("Button{ name = 'b', x = 0, y = 0, ") + kPushGraphics + " },\n" +
         "Window{ name = 'plain', x = 100, y = 0, w = 10, h = 10 },");
    EXPECT_EQ("", Eval("return GetLabel('b')")) << "a button without a label window";
    // GetLabel answers a window of the wrong kind with a text that starts with its name, while
    // GetButtonToggleState simply gives false.
    EXPECT_EQ("plain_is_not_a_TText_window_or_TButton", Eval("return GetLabel('plain')"));
    EXPECT_EQ("false", Eval("return GetButtonToggleState('plain')"));
}

} // namespace
} // namespace wintest
