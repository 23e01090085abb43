/*
 * Fills a page of game advertisements from an XML file and opens the matching web address when the
 * script asks for it. Constructing the page publishes two of its methods as script globals, and
 * destroying it removes them. SetupXSell then reads the file, stores the addresses, writes texts
 * into child windows found by name, hides unused slots and finally centres the buttons and logos.
 * LaunchGameLink uses only the addresses stored by that run, so before it there is nothing to
 * open.
 */
#include "core/window/xsell_window.h"

#include "core/base/debug.h"
#include "core/window/text.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_services.h"
#include "core/xml/xml_node.h"
#include "script/lua.h"

namespace {

const char* const kXSellFile = "xsell/xsell.xml";
// The page has windows for one slot more than it has games: that slot is
// only ever hidden.
const int kSlotWindows = TXSellWindow::kGameSlots + 1;

// Null when there is no manager or no script; the constructor and destructor then skip the
// binding.
lua_State* ScriptState()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    return script ? script->GetState() : nullptr;
}

str Numbered(const char* name, int n)
{
    return str::getFormatted("%s%d", name, n);
}

// The description, and the link text as a link that performs the game
// button's command.
str DescriptionText(TXmlNode* game, int n)
{
    str text = game->GetAttribute("description");
    const str linkText = game->GetAttribute("linktext");
    // A game without link text gets its bare description. Otherwise the link's id names the button
    // of the same slot, so game 2 links to xsellbutton2.
    if (linkText.length() == 0)
        return text;
    return text + str(" <u><font color=\"003cff\"><a id='") + Numbered("xsellbutton", n) + str("'>") + linkText +
           str("</a></font></u>");
}

} // namespace

TWindow* TXSellWindowDynamicCreate()
{
    return new TXSellWindow();
}

TXSellWindow::TXSellWindow()
{
    lua_State* L = ScriptState();
    if (!L)
        return;
    lua_pushstring(L, "SetupXSell");
    // The closure carries a raw pointer to this page, so the global must not outlive the object;
    // the destructor sees to that.
    lua_pushdirectclosure(L, this, &TXSellWindow::SetupXSell, 0);
    lua_settable(L, LUA_GLOBALSINDEX);
    lua_pushstring(L, "LaunchGameLink");
    lua_pushdirectclosure(L, this, &TXSellWindow::LaunchGameLink, 0);
    lua_settable(L, LUA_GLOBALSINDEX);
}

TXSellWindow::~TXSellWindow()
{
    lua_State* L = ScriptState();
    if (!L)
        return;
    // Clearing the globals keeps the script from calling into a destroyed page through them.
    for (const char* name : {"SetupXSell", "LaunchGameLink"}) {
        lua_pushstring(L, name);
        lua_pushnil(L);
        lua_settable(L, LUA_GLOBALSINDEX);
    }
}

TClassId TXSellWindow::ClassId()
{
    // The factory is registered once, on the first call, and later calls return the same id.
    static const TClassId id = RegisterFactory(&TXSellWindowDynamicCreate);
    return id;
}

bool TXSellWindow::IsKindOf(TClassId id) const
{
    return id == ClassId() || TWindow::IsKindOf(id);
}

str TXSellWindow::GetGameLink(int game) const
{
    // Games count from 1 while the array counts from 0; a number outside 1 to 7 gives an empty
    // address.
    return game >= 1 && game <= kGameSlots ? mGameLinks[game - 1] : str();
}

void TXSellWindow::LaunchGameLink(int game)
{
    const str link = game == 0 ? mSiteLink : GetGameLink(game);
    TWindowManager* manager = TWindowManager::GetInstance();
    // An unknown game, a slot without an address and a call before SetupXSell all end here with an
    // empty link, and nothing is opened.
    if (link.length() > 0 && manager)
        manager->GetPlatform()->OpenBrowser(link.c_str());
}

void TXSellWindow::SetupXSell()
{
    // Every run starts afresh: a file that lost a game or its site link
    // leaves no address of the last run behind.
    for (str& link : mGameLinks)
        link = str();
    mSiteLink = str();
    TXmlNode document;
    document.ParseFile(kXSellFile);
    TXmlNode* xsell = document.GetChild("xsell");
    int games = 0;
    if (xsell) {
        games = ReadGames(xsell);
        ReadSiteLink(xsell);
        ReadCentreTexts(xsell);
    }
    // With 5 games this hides slots 6, 7 and 8; with no usable file games stays 0 and all eight
    // are hidden.
    for (int n = games + 1; n <= kSlotWindows; ++n) {
        Hide(Numbered("descrip", n));
        Hide(Numbered("xsellbutton", n));
    }
    // Hiding does not matter to this loop: it moves the buttons of all seven game slots, used or
    // not.
    for (int n = 1; n <= kGameSlots; ++n)
        CentreOnPosition(Numbered("xsellbutton", n));
    for (const char* name : {"sitelogo", "quorvantlogo", "gamesite"})
        CentreOnPosition(name);
}

int TXSellWindow::ReadGames(TXmlNode* xsell)
{
    int games = 0;
    str name;
    TXmlNode* child = nullptr;
    // Starts the child iteration from the first element, since GetNextChild continues from a
    // position kept in the node.
    xsell->ResetChildren();
    while (xsell->GetNextChild(&name, &child)) {
        if (name != str("gameinfo"))
            continue;
        // Goes on instead of stopping, so that each surplus game gets its own log line. The test
        // also keeps the index into mGameLinks below 7.
        if (games == kGameSlots) {
            WriteDbg("ERROR: %s: the page has room for %d games; \"%s\" is left out", kXSellFile, kGameSlots,
                     child->GetAttribute("link").c_str());
            continue;
        }
        // Counting first gives the 1-based number used in window names; the array index is one
        // less.
        ++games;
        SetTextOf(Numbered("descrip", games), DescriptionText(child, games));
        mGameLinks[games - 1] = child->GetAttribute("link");
    }
    return games;
}

void TXSellWindow::ReadSiteLink(TXmlNode* xsell)
{
    TXmlNode* site = xsell->GetChild("sitelink");
    if (!site) {
        // mSiteLink needs no reset here, because SetupXSell emptied it before reading.
        Hide("gamesite");
        return;
    }
    mSiteLink = site->GetAttribute("link");
}

void TXSellWindow::ReadCentreTexts(TXmlNode* xsell)
{
    TXmlNode* centre = xsell->GetChild("centertext");
    if (!centre)
        return;
    SetTextOf("centertext1", centre->GetAttribute("text1"));
    SetTextOf("centertext2", centre->GetAttribute("text2"));
}

void TXSellWindow::Hide(str name)
{
    // Hiding clears just the enabled bit and leaves the window's other flags as they were.
    if (TWindow* window = GetChildWindow(name, -1))
        window->SetFlags(window->GetFlags() & ~unsigned(kFlagEnabled));
}

void TXSellWindow::SetTextOf(str name, str text)
{
    // A window of that name that is not a TText is left alone.
    if (TText* window = GetCast<TText>(GetChildWindow(name, -1)))
        window->SetText(text);
}

void TXSellWindow::CentreOnPosition(str name)
{
    TWindow* window = GetChildWindow(name, -1);
    if (!window)
        return;
    const TRect& rect = window->GetRect();
    // The window's current top left corner is taken as the wanted centre: at 100, 50 with a size
    // of 40 by 21 it moves to 80, 40, the odd half being rounded down.
    window->SetWindowPos(rect.left - int(window->GetWindowWidth()) / 2,
                         rect.top - int(window->GetWindowHeight()) / 2);
}
