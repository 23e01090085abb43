// The cross-sell page: a page description with every window the page
// fills, set up from the sample "xsell/xsell.xml" and from variants of it,
// and the addresses its buttons open.

#include "window/window_fixture.h"

#include "core/render/text_graphic.h"
#include "core/window/text.h"
#include "core/window/xsell_window.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace wintest {
namespace {

std::string SampleFile()
{
    std::ifstream in(std::string(KX_DATA_DIR) + "/assets/xsell/xsell.xml");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Game(int n, bool linkText = true)
{
    const std::string id = std::to_string(n);
    return "<gameinfo description=\"Game " + id + "\"" + (linkText ? " linktext=\"Get " + id + "\"" : "") +
           " link=\"https://example.org/" + id + "\"/>\n";
}

class XSellTest : public ScriptWindowTest {
protected:
    XSellTest()
    {
        mFolder->MakeFolder("assets/xsell");
        mScript->mPassOn = false;
    }

    // The page: descriptions down the left, buttons at x 400 (40 x 20) that
    // launch their game, the site button, the free texts and the two logos
    // (21 x 11). With waiting, the page is built by a script that then
    // waits for messages, so that button commands run.
    void Open(const std::string& file, bool waiting = false)
    {
        if (file.empty())
            ::remove((mFolder->Path() + "/assets/xsell/xsell.xml").c_str());
        WriteAsset("xsell/other.txt", "");
        if (!file.empty())
            WriteAsset("xsell/xsell.xml", file);
        std::string page = "PushModal('shop') MakeDialog{ XSellWindow{ name = 'page', w = 800, h = 600,\n";
        for (int n = 1; n <= 8; ++n) {
            const std::string id = std::to_string(n), y = std::to_string(n * 50);
            page += "Text{ name = 'descrip" + id + "', x = 10, y = " + y + ", w = 300, h = 40 },\n";
            page += "Button{ name = 'xsellbutton" + id + "', x = 400, y = " + y +
                    ", w = 40, h = 20, command = function() LaunchGameLink(" + id + ") end },\n";
        }
        page += "Window{ name = 'gamesite', x = 600, y = 500, w = 60, h = 30 },\n"
                "Text{ name = 'centertext1', x = 500, y = 10, w = 200, h = 30 },\n"
                "Text{ name = 'centertext2', x = 500, y = 40, w = 200, h = 30 },\n"
                "Window{ name = 'sitelogo', x = 600, y = 100, w = 21, h = 11 },\n"
                "Window{ name = 'quorvantlogo', x = 600, y = 200, w = 21, h = 11 } } }\n"
                "SetupXSell()";
        if (waiting)
            Start(page + " while true do WaitForMessage() end");
        else
            ASSERT_EQ("nil", Eval(page));
        mPage = TWindow::GetCast<TXSellWindow>(Find("page"));
        ASSERT_TRUE(mPage);
    }

    std::string TextOf(const char* name)
    {
        TText* text = TWindow::GetCast<TText>(Find(name));
        return text ? text->GetText().c_str() : "(none)";
    }

    // "+" for each slot whose description and button show, "-" for each
    // hidden one, "?" where the two differ.
    std::string Slots()
    {
        std::string slots;
        for (int n = 1; n <= 8; ++n) {
            const bool description = Find(("descrip" + std::to_string(n)).c_str())->HasFlag(TWindow::kFlagEnabled);
            const bool button = Find(("xsellbutton" + std::to_string(n)).c_str())->HasFlag(TWindow::kFlagEnabled);
            slots += description != button ? '?' : description ? '+' : '-';
        }
        return slots;
    }

    // What LaunchGameLink(0) .. (9) and (-1) open, in that order.
    std::vector<std::string> Launches()
    {
        mPlatform.mOpened.clear();
        for (int n = -1; n <= 9; ++n)
            Eval("LaunchGameLink(" + std::to_string(n) + ")");
        return mPlatform.mOpened;
    }

    // A point of the text window on its link to the id, in screen
    // coordinates (the page fills the screen).
    TPoint LinkPoint(const char* name, const char* id)
    {
        TText* text = TWindow::GetCast<TText>(Find(name));
        for (int y = 0; text && y < int(text->GetWindowHeight()); y += 2) {
            for (int x = 0; x < int(text->GetWindowWidth()); x += 2) {
                if (text->GetTextGraphic()->Pick(TPoint(x, y), 0) == str(id))
                    return TPoint(text->GetRect().left + x, text->GetRect().top + y);
            }
        }
        ADD_FAILURE() << "no link to " << id << " in " << name;
        return TPoint();
    }

    TXSellWindow* mPage = nullptr;
};

TEST_F(XSellTest, TheSamplePageShowsItsTwoGames)
{
    mScript->mPassOn = true;
    Open(SampleFile(), true);
    EXPECT_EQ("++------", Slots());
    EXPECT_EQ("Clockwork Garden: wind up the flowers before the frost comes. <u><font color=\"003cff\">"
              "<a id='xsellbutton1'>Visit the garden</a></font></u>",
              TextOf("descrip1"));
    EXPECT_EQ("Lantern Bay: light the harbour for the ships lost in the fog. <u><font color=\"003cff\">"
              "<a id='xsellbutton2'>Visit the bay</a></font></u>",
              TextOf("descrip2"));
    EXPECT_EQ("More games", TextOf("centertext1"));
    EXPECT_EQ("from the makers of this one", TextOf("centertext2"));
    EXPECT_TRUE(Find("gamesite")->HasFlag(TWindow::kFlagEnabled));
    EXPECT_EQ((std::vector<std::string>{"https://example.org/games", "https://example.org/games/clockwork-garden",
                                        "https://example.org/games/lantern-bay"}),
              Launches());
    // Centred on the positions the description gave, by half their size
    // (the eighth button is only ever hidden).
    const struct {
        const char* name;
        const char* rect;
    } centred[] = {
        {"xsellbutton1", "380,40,420,60"},   {"xsellbutton8", "400,400,440,420"},
        {"gamesite", "570,485,630,515"},     {"sitelogo", "590,95,611,106"},
        {"quorvantlogo", "590,195,611,206"}, {"descrip1", "10,50,310,90"},
    };
    for (const auto& row : centred)
        EXPECT_EQ(row.rect, Text(Find(row.name)->GetRect())) << row.name;
    // The link in a description performs its game's button: the address
    // opens.
    mPlatform.mOpened.clear();
    const TPoint link = LinkPoint("descrip2", "xsellbutton2");
    Send(TEvent::kEventMouseMove, link.x, link.y);
    Click(link.x, link.y);
    EXPECT_EQ((std::vector<std::string>{"https://example.org/games/lantern-bay"}), mPlatform.mOpened);
    Eval("SetupXSell()");
    EXPECT_EQ("360,30,400,50", Text(Find("xsellbutton1")->GetRect())) << "each run centres again";
}

TEST_F(XSellTest, VariantsOfTheFile)
{
    const struct {
        const char* what;
        std::string file;
        const char* slots;
        bool siteShown;
        std::vector<std::string> opened;
        const char* log;
    } cases[] = {
        {"three games, one without link text, no site link",
         "<xsell>" + Game(1) + "<other/>" + Game(2, false) + Game(3) + "<centertext text1=\"a\"/></xsell>", "+++-----",
         false, {"https://example.org/1", "https://example.org/2", "https://example.org/3"}, ""},
        {"nine games: the last two are left out",
         "<xsell><sitelink link=\"https://example.org/site\"/>" + Game(1) + Game(2) + Game(3) + Game(4) + Game(5) +
             Game(6) + Game(7) + Game(8) + Game(9) + "</xsell>",
         "+++++++-", true,
         {"https://example.org/site", "https://example.org/1", "https://example.org/2", "https://example.org/3",
          "https://example.org/4", "https://example.org/5", "https://example.org/6", "https://example.org/7"},
         "ERROR: xsell/xsell.xml: the page has room for 7 games; \"https://example.org/8\" is left out\n"
         "ERROR: xsell/xsell.xml: the page has room for 7 games; \"https://example.org/9\" is left out\n"},
        {"no xsell element", "<page>" + Game(1) + "</page>", "--------", true, {}, ""},
        {"no file", "", "--------", true, {}, ""},
    };
    for (const auto& row : cases) {
        testing::internal::CaptureStderr();
        Open(row.file);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(row.slots, Slots()) << row.what;
        EXPECT_EQ(row.siteShown, Find("gamesite")->HasFlag(TWindow::kFlagEnabled)) << row.what;
        EXPECT_EQ(row.opened, Launches()) << row.what;
        EXPECT_EQ(row.log, log) << row.what;
        Eval("PopModal('shop')");
        Idle();
        EXPECT_EQ("nil", Eval("return SetupXSell")) << "the page takes its functions with it";
    }
    // The first case, read once more for its texts.
    Open(cases[0].file);
    EXPECT_EQ("Game 2", TextOf("descrip2")) << "no link text, no link";
    EXPECT_EQ("a", TextOf("centertext1"));
    EXPECT_EQ("", TextOf("centertext2")) << "a missing attribute is empty";
}

} // namespace
} // namespace wintest
