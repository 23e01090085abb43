// Image windows (size from the texture, the scale, the turn and the
// description; opacity; drawing) and dialogs opened from native code
// (texts handed over through the stack, the close wait, web addresses).

#include "window/widget_fixture.h"

#include "core/render/texture.h"
#include "core/window/dialog.h"

namespace wintest {
namespace {

// Builds image windows and dialogs from Lua text and reads back their sizes, flags, recorded
// sprite lines and Lua globals. The image tests open descriptions and look the windows up by name.
// The dialog tests share a dialog script and a main loop that logs the messages it takes, both set
// up in the fixture's constructor, so a test can tell whether a press went to the dialog's own
// wait or to that loop. Idle lets frames, deletions and the loop move on between checks.
class ImageTest : public WidgetTest {};

std::string Size(TWindow* window)
{
    return window ? std::to_string(window->GetWindowWidth()) + "x" + std::to_string(window->GetWindowHeight())
                  : "missing";
}

TEST_F(ImageTest, SizeComesFromTextureScaleTurnAndDescription)
{
    // The odd texture measures 101 by 51, as its 202x102 at scale 2 below shows. At 0.5 that is
    // 50.5 by 25.5, and the halves round up to 51x26. A given w or h replaces just that side, so w
    // = 30 keeps the height of 40, and a negative scale yields an empty window.
    const struct {
        const char* keys;
        const char* size;
    } cases[] = {
        {"image = 'w/wide.png'", "100x40"},
        {"image = 'w/wide.png', rotate = true", "40x100"},
        {"image = 'w/odd.png', scale = 0.5", "51x26"},
        {"image = 'w/wide.png', w = 30, h = 20", "30x20"},
        {"image = 'w/wide.png', w = 30", "30x40"},
        {"image = 'w/missing.png', w = 30, h = 20", "30x20"},
        {"image = 'w/wide.png', scale = -2", "0x0"},
    };
    std::string description;
    // The row index becomes the window's name, so the later checks on i0 and i5 depend on the
    // order of the rows.
    for (size_t i = 0; i < std::size(cases); ++i)
        description += "Bitmap{ name = 'i" + std::to_string(i) + "', x = 0, y = 0, " + cases[i].keys + " },\n";
    Open(description);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].size, Size(Find(("i" + std::to_string(i)).c_str()))) << cases[i].keys;
    EXPECT_EQ("true", Eval("return ImageLoaded('i0')"));
    EXPECT_EQ("false", Eval("return ImageLoaded('i5')"));
    // A new texture from a script sizes the window to it.
    Eval("SetBitmap('i5', 'w/odd.png', 2)");
    // The script's scale of 2 replaces the 30x20 that the description had given.
    EXPECT_EQ("202x102", Size(Find("i5")));
}

TEST_F(ImageTest, FullSizeImageMakesItsModalWindowOpaqueUnlessItHasAlpha)
{
    Open("Bitmap{ name = 'solid', x = 0, y = 0, image = 'w/full.png' },\n"
         "Bitmap{ name = 'glass', x = 0, y = 0, image = 'w/full.png', alpha = true },");
    TModalWindow* dialog = mManager->GetTopModalWindow();
    EXPECT_TRUE(dialog->HasFlag(TWindow::kFlagOpaque));
    // The flag is read right after the call with no event in between, so destroying the window has
    // to update its modal window at once.
    Eval("DestroyWindow('solid')");
    EXPECT_FALSE(dialog->HasFlag(TWindow::kFlagOpaque)) << "the image with alpha leaves it see-through";
}

TEST_F(ImageTest, DrawsItsTextureAtItsOriginWithItsMirrorFlags)
{
    Open("Bitmap{ name = 'a', x = 10, y = 20, image = 'w/wide.png', hflip = true },\n"
         "Bitmap{ name = 'b', x = 10, y = 20, image = 'w/odd.png', vflip = true, rotate = true },\n"
         "Bitmap{ name = 'c', x = 10, y = 20, image = 'w/missing.png', w = 5, h = 5 },");
    // Drops what opening the windows recorded, leaving just the frame drawn below.
    Take();
    mManager->InvalidateScreen();
    Idle(20);
    std::vector<std::string> sprites;
    for (const std::string& line : Take()) {
        // A prefix test: searching backwards from position 0 can match at the start of the line
        // and nowhere else.
        if (line.rfind("sprite", 0) == 0)
            sprites.push_back(line);
    }
    const std::vector<std::string> expected = {"sprite w/wide.png 0,0 flags 9", "sprite w/odd.png 0,0 flags 10"};
    EXPECT_EQ(expected, sprites) << "oldest first; nothing for the image without texture";
}

class DialogTest : public WidgetTest {
protected:
    // The script copies both texts into globals so that a test can still read them after
    // MakeDialog has run. Its buttons start at x = 0, 70 and 140, which is what the click
    // positions in the tests rely on.
    DialogTest()
    {
        WriteAsset("dialog.lua",
                   "seenBody = gDialogTable.body\n"
                   "seenTitle = gDialogTable.title\n"
                   "local g = { 'w/n.png', 'w/p.png', 'w/r.png' }\n"
                   "MakeDialog{\n"
                   "  Button{ name = 'close', close = true, x = 0, y = 0, graphics = g },\n"
                   "  Button{ name = 'http=https://example.org/x?a=1&b=\"2\"', x = 70, y = 0, graphics = g },\n"
                   "  Button{ name = 'http=', x = 140, y = 0, graphics = g },\n"
                   "}\n"
                   "DoFitToChildren()\n");
        // A main loop that records what it takes, as the game's would.
        Start("gSeen = {}\n"
              "while true do\n"
              "  local m = WaitForMessage()\n"
              "  if m then table.insert(gSeen, m.type .. ' ' .. m.name) end\n"
              "end\n");
    }
};

TEST_F(DialogTest, BodyAndTitleReachTheScriptAsTheyAre)
{
    // The first body closes Lua long brackets of two levels and then assigns to table. If the text
    // were pasted into source code, the quoting would end early and the assignment would run.
    const struct {
        const char* body;
        const char* title;
    } cases[] = {
        {"a ]] b\n]==] c; table = nil", "t]]"},
        {"", ""},
    };
    for (const auto& row : cases) {
        TModalWindow* dialog = mManager->DisplayDialog("dialog.lua", row.body, row.title, "d");
        ASSERT_TRUE(dialog);
        // The type check tells an empty string from a missing value, which would come back as
        // false.
        EXPECT_EQ(row.body, Eval("return type(seenBody) == 'string' and seenBody"));
        EXPECT_EQ(row.title, Eval("return type(seenTitle) == 'string' and seenTitle"));
        EXPECT_EQ("table", Eval("return type(table)")) << "no text ran as code";
        mManager->PopModal("d");
        Idle();
        Idle();
    }
}

TEST_F(DialogTest, ScriptWaitsInTheDialogUntilItCloses)
{
    TModalWindow* dialog = mManager->DisplayDialog("dialog.lua", "body", "title", "d");
    ASSERT_TRUE(TWindow::GetCast<TDialog>(dialog));
    EXPECT_EQ("function", Eval("return type(gDialogFunction)"));
    // The window is fitted to its buttons: the last one starts at 140 and is 64 wide, giving 204.
    EXPECT_EQ("204x32", Size(dialog));
    PointAndClick(10, 10);
    EXPECT_EQ(mScreen, mManager->GetTopModalWindow());
    EXPECT_EQ("close", Eval("return gReturnValue"));
    EXPECT_EQ("", Seen()) << "the dialog's wait takes the messages while it is open";
    Idle();
    // The entry is the type, a space and the name, so the message that arrives here has an empty
    // name.
    EXPECT_EQ("8 ", Seen()) << "the main loop is back";
}

TEST_F(DialogTest, AddressButtonsOpenTheirAddressAsOneArgument)
{
    mManager->DisplayDialog("dialog.lua", "", "", "d");
    PointAndClick(80, 10);
    PointAndClick(150, 10);
    // The ampersand and the quotes must come through unchanged and unsplit, and the single entry
    // also shows that the second click added nothing.
    const std::vector<std::string> opened = {"https://example.org/x?a=1&b=\"2\""};
    EXPECT_EQ(opened, mPlatform.mOpened) << "an empty address opens nothing";
    EXPECT_EQ("nil", Eval("return gLastMessage")) << "both presses were the dialog's";
    EXPECT_STREQ("d", mManager->GetTopModalWindow()->GetName().c_str());
}

} // namespace
} // namespace wintest
