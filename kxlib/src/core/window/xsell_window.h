#pragma once
// TXSellWindow: the page that presents the publisher's other games
// ("XSellWindow" in window descriptions). The description lays the page out;
// its texts and web addresses come from "xsell/xsell.xml":
//
//   <xsell>
//     <gameinfo description="..." linktext="..." link="https://..."/>  (up to 7)
//     <sitelink link="https://..."/>
//     <centertext text1="..." text2="..."/>
//   </xsell>
//
// While the page exists the window script has two functions of it:
// SetupXSell(), which the description calls once its windows exist, and
// LaunchGameLink(n), which the page's buttons call: 1 to 7 open game n's
// address, 0 the site's. Addresses go to the system's URL opener as one
// argument, never through a shell.
//
// SetupXSell fills the page's windows, found by name anywhere inside it:
// "descrip<n>" (a text window) shows game n's description followed by its
// link text as a link to "xsellbutton<n>"; the description and button of
// every slot without a game (up to slot 8) are hidden, and so is
// "gamesite" without a site address; "centertext1" and "centertext2" get
// the free texts. The buttons, "gamesite", "sitelogo" and "quorvantlogo" are
// then centred on the positions the description gave them (each run moves
// them again by half their size). A game past the seventh is left out, with
// a logged line.

#include "core/script/lua_binding.h"
#include "core/window/window.h"

class TXSellWindow;
class TXmlNode;
TWindow* TXSellWindowDynamicCreate();

class TXSellWindow : public TWindow, public TLuaBindTarget {
public:
    static const int kGameSlots = 7;

    // Binds SetupXSell and LaunchGameLink in the window script.
    TXSellWindow();
    // Sets both script functions to nil.
    ~TXSellWindow() override;

    static TClassId ClassId();
    const char* GetTypeName() const override { return "TXSellWindow"; }
    bool IsKindOf(TClassId id) const override;

    void SetupXSell();
    void LaunchGameLink(int game);

    str GetGameLink(int game) const;
    str GetSiteLink() const { return mSiteLink; }

private:
    // Fills the slots of the games; returns how many there are.
    int ReadGames(TXmlNode* xsell);
    void ReadSiteLink(TXmlNode* xsell);
    void ReadCentreTexts(TXmlNode* xsell);
    void Hide(str name);
    void SetTextOf(str name, str text);
    void CentreOnPosition(str name);

    str mGameLinks[kGameSlots];
    str mSiteLink;
};
