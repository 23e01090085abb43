// Text windows and input fields built from descriptions: labels and the
// string table, fonts, links, and the input field's keys as a table of
// events against text, caret and messages, its focus ring and its caret's
// blinking on the hand-stepped clock.

#include "window/window_fixture.h"

#include "core/render/text_graphic.h"
#include "core/render/text_line.h"
#include "core/window/text.h"
#include "core/window/text_edit.h"
#include "core/xml/string_table.h"

#include <algorithm>
#include <map>

namespace wintest {
namespace {

// One entry: the first cell of the row is the key, the second its text.
const char kStrings[] = "<Workbook><Table>\n"
                        "<Row><Cell><Data>greet</Data></Cell><Cell><Data>Hello there</Data></Cell></Row>\n"
                        "</Table></Workbook>\n";

// An input field that logs what KeyHit is asked ("hit KIND CHAR") and can be
// told to answer differently for a kind.
class KeyLogEdit : public TTextEdit {
public:
    // The local static registers the factory on the first call, so the id stays the same
    // afterwards and the class is registered once.
    static TClassId ClassId()
    {
        static const TClassId id = RegisterFactory(&Create);
        return id;
    }
    const char* GetTypeName() const override { return "KeyLogEdit"; }
    // Own id first, then the base's chain, so that a cast to TTextEdit or TText accepts this class
    // too.
    bool IsKindOf(TClassId id) const override { return id == ClassId() || TTextEdit::IsKindOf(id); }

    // The question is logged before the answer is chosen, so forced answers show up in the log as
    // well.
    bool KeyHit(eKeyType type, char key) override
    {
        sLog->push_back("hit " + std::to_string(int(type)) + " " + std::to_string(int(key)));
        auto forced = mAnswers.find(type);
        return forced != mAnswers.end() ? forced->second : TTextEdit::KeyHit(type, key);
    }

    // Static because the factory builds fields without arguments, so a log can't be handed to one.
    // The fixture's constructor points it at its own log before a field is built.
    static Log* sLog;
    // Answers by kind; a kind without an entry gets the one of TTextEdit.
    std::map<eKeyType, bool> mAnswers;

private:
    static TWindow* Create() { return new KeyLogEdit(); }
};

Log* KeyLogEdit::sLog = nullptr;

// The script fixture with a string table lent to the platform, a logging field type that
// descriptions can name, and messages that are logged but not passed on.
class TextTest : public ScriptWindowTest {
protected:
    TextTest()
    {
        // The size leaves out the terminating zero, which is no part of the XML.
        mStrings.MergeBuffer(kStrings, sizeof kStrings - 1);
        mPlatform.mStrings = &mStrings;
        // Messages stop here after logging; the links test turns this on again, because a button's
        // command needs a waiting script to run.
        mScript->mPassOn = false;
        mScript->AddWindowType("KeyLogEdit", KeyLogEdit::ClassId());
        KeyLogEdit::sLog = &mLog;
    }

    // A screen-sized modal window "d" built from the description entries.
    void Build(const std::string& entries)
    {
        EXPECT_EQ("nil", Eval("PushModal('d') MakeDialog{ " + entries + " }"));
        mDialog = mManager->GetTopModalWindow();
        Take();
    }

    // A missing window, or one that is no T, is reported and comes back as null; the test isn't
    // ended here.
    template <class T = TText>
    T* Get(const char* name)
    {
        T* window = TWindow::GetCast<T>(Find(name));
        EXPECT_TRUE(window) << name;
        return window;
    }

    // The text the graphic lays out (for a field: what it shows).
    static std::string Shown(TText* text) { return text->GetTextGraphic()->GetText().c_str(); }

    TStringTable mStrings;
    TModalWindow* mDialog = nullptr;
};

TEST_F(TextTest, LabelsComeFromTheStringTableWhenItIsOn)
{
    Build("Text{ name = 'key', label = 'greet', w = 200, h = 30 },"
          "Text{ name = 'hash', label = '#greet', w = 200, h = 30 },"
          "Text{ name = 'number', label = '12.5', w = 200, h = 30 },"
          "TextEdit{ name = 'field', label = 'greet', w = 200, h = 30 }");
    // Affects windows built from now on; the four above keep the text they have.
    mManager->EnableStringTable(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ("nil", Eval("MakeDialog{ Text{ name = 'missing', label = 'nokey', w = 200, h = 30 },"
                          "  Text{ name = 'on', label = 'greet', w = 200, h = 30 },"
                          "  Text{ name = 'onhash', label = '#greet', w = 200, h = 30 },"
                          "  Text{ name = 'onnumber', label = '12.5', w = 200, h = 30 },"
                          "  TextEdit{ name = 'onfield', label = 'greet', w = 200, h = 30 } }"));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("'nokey'")) << log;
    // With the table on, a missing key shows as #####, a leading # is dropped and the rest shown
    // untranslated, and a number is not looked up.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"key", "greet"},      {"hash", "#greet"},      {"number", "12.5"},  {"field", "greet"},
        {"missing", "#####"},  {"on", "Hello there"},   {"onhash", "greet"}, {"onnumber", "12.5"},
        // An input field's label is never a key, and the switch survives it.
        {"onfield", "greet"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(row.shown, Shown(Get(row.name))) << row.name;
    // Returns the setting it replaces, which shows whether building the field left the table on.
    EXPECT_TRUE(mManager->EnableStringTable(false)) << "still on after the field";
}

TEST_F(TextTest, FontDefaultsAndWindowsWithoutSize)
{
    testing::internal::CaptureStderr();
    // 'plain' names no font and gets size 16, 'zero' asks for size 0 and gets 12, and 'red' leaves
    // out just the font's name but keeps its own size and colour.
    Build("Text{ name = 'plain', label = 'A', w = 100, h = 30 },"
          "Text{ name = 'zero', label = 'B', w = 100, h = 30, font = { '__DEFAULT', 0 } },"
          "Text{ name = 'red', label = 'C', w = 100, h = 30, font = { nil, 20, { 1, 0, 0, 1 } } },"
          "Text{ name = 'flat', label = 'D', w = 100, h = 0 }");
    const std::string log = testing::internal::GetCapturedStderr();
    const struct {
        const char* name;
        int size;
        TColor colour;
    } cases[] = {
        {"plain", 16, TColor(0, 1, 0, 1)},
        {"zero", 12, TColor(0, 1, 0, 1)},
        {"red", 20, TColor(1, 0, 0, 1)},
    };
    for (const auto& row : cases) {
        const TTextRun& run = Get(row.name)->GetTextGraphic()->GetLines().at(0)->runs.at(0);
        EXPECT_EQ(row.size, run.size) << row.name;
        EXPECT_EQ(row.colour.r, run.colour.r) << row.name;
        EXPECT_EQ(row.colour.g, run.colour.g) << row.name;
    }
    EXPECT_NE(std::string::npos,
              log.find("ERROR: Attempting to create text window of size(0,0): named 'flat', label 'D'"))
        << log;
    TText* flat = Get("flat");
    // A window without height gets no graphic, so setting and reading the text have to work
    // without one: the set is dropped and the read gives an empty string.
    EXPECT_EQ(nullptr, flat->GetTextGraphic());
    flat->SetText("anything");
    EXPECT_EQ("", std::string(flat->GetText().c_str()));
    EXPECT_EQ("", Eval("return GetLabel('flat')"));
}

TEST_F(TextTest, GetLabelAndSetLabelReachTextsAndFields)
{
    Build("Text{ name = 'caption', label = 'old', w = 200, h = 30 },"
          "TextEdit{ name = 'secret', password = true, w = 200, h = 30 },"
          "Button{ name = 'ok', y = 100, w = 60, h = 30, Text{ name = 'label', label = 'OK', w = 60, h = 30 } }");
    EXPECT_EQ("old", Eval("return GetLabel('caption')"));
    EXPECT_EQ("OK", Eval("return GetLabel('ok')")) << "a button's label is its text window's";
    Eval("SetLabel('caption', 'new') SetLabel('secret', 'pw') SetLabel('ok', 'Go')");
    EXPECT_EQ("new", Eval("return GetLabel('caption')"));
    EXPECT_EQ("Go", Eval("return GetLabel('ok')"));
    EXPECT_EQ("pw", Eval("return GetLabel('secret')")) << "the plain text, never the stars";
    EXPECT_EQ("**", Shown(Get("secret")));
    EXPECT_EQ(2u, Get<TTextEdit>("secret")->GetCursor());
}

// One row: an event on the field (a character, or a key-down with flags),
// then the text, the caret, whether the field took it and what it logged
// (KeyHit's questions and the messages that reached the script).
struct KeyRow {
    const char* what;
    bool keyDown;
    // Narrowed to char at the call, so -23 arrives as the byte E9.
    int key;
    unsigned flags;
    const char* clipboard;
    bool handled;
    const char* text;
    // Characters in front of the caret: 0 is the start, the text's length the end.
    unsigned cursor;
    Log log;
};

TEST_F(TextTest, TypingIntoAField)
{
    // Room for three characters, and # is left out of the text. Each row goes on from the text and
    // caret the one before left, so the order of the rows matters.
    Build("KeyLogEdit{ name = 'f', w = 200, h = 30, length = 3, ignore = '#' }");
    KeyLogEdit* field = Get<KeyLogEdit>("f");
    mManager->SetFocus(field);
    const int kCtrl = TEvent::kFlagControl;
    // In the log, kind 0 is a character, 1 a caret key or backspace, 2 return, 4 a paste, and 5 a
    // key that can do nothing where the caret or the length stands. In the paste that is cleaned,
    // six characters are cut to the first three, x, # and a tab; then # and the tab go, and the
    // remaining x replaces the old "za" whole.
    const KeyRow rows[] = {
        {"a character", false, 'a', 0, "", true, "a", 1, {"hit 0 97", "script 7 f"}},
        {"another", false, 'b', 0, "", true, "ab", 2, {"hit 0 98", "script 7 f"}},
        {"an ignored one is reported", false, '#', 0, "", true, "ab", 2, {"script 7 f"}},
        {"the last that fits", false, 'c', 0, "", true, "abc", 3, {"hit 0 99", "script 7 f"}},
        {"one too many", false, 'd', 0, "", false, "abc", 3, {"hit 0 100", "hit 5 100"}},
        {"left", true, TEvent::kLeft, 0, "", true, "abc", 2, {"hit 1 28"}},
        {"delete is a change", true, TEvent::kDelete, 0, "", true, "ab", 2, {"script 7 f"}},
        {"delete at the end", true, TEvent::kDelete, 0, "", true, "ab", 2, {"hit 5 127"}},
        {"right at the end", true, TEvent::kRight, 0, "", true, "ab", 2, {"hit 5 29"}},
        {"the character of Delete is no text", false, 127, 0, "", false, "ab", 2, {}},
        {"backspace", false, 8, 0, "", true, "a", 1, {"hit 1 8", "script 7 f"}},
        {"left to the start", true, TEvent::kLeft, 0, "", true, "a", 0, {"hit 1 28"}},
        {"left at the start", true, TEvent::kLeft, 0, "", true, "a", 0, {"hit 5 28"}},
        {"backspace at the start", false, 8, 0, "", false, "a", 0, {"hit 5 8"}},
        {"typing at the caret", false, 'z', 0, "", true, "za", 1, {"hit 0 122", "script 7 f"}},
        {"right", true, TEvent::kRight, 0, "", true, "za", 2, {"hit 1 29"}},
        {"return is refused", false, 13, 0, "", false, "za", 2, {"hit 2 13"}},
        {"a control character", false, 1, 0, "", false, "za", 2, {}},
        {"Latin-1 outside a password field", false, -23, 0, "", false, "za", 2, {}},
        {"a plain key", true, 'Q', 0, "", false, "za", 2, {}},
        {"keys above 90", true, 'v', kCtrl, "", false, "za", 2, {}},
        {"paste with an empty clipboard", true, 'V', kCtrl, "", false, "za", 2, {"hit 4 0"}},
        {"paste: cut, then cleaned", true, 'V', kCtrl, "x#\tyzw", true, "x", 1, {"hit 4 0", "script 7 f"}},
        {"the paste key", true, TEvent::kPaste, 0, "QRSTU", true, "QRS", 3, {"hit 4 0", "script 7 f"}},
        {"V without Control", true, 'V', 0, "abc", false, "QRS", 3, {}},
    };
    for (const KeyRow& row : rows) {
        mPlatform.mClipboard = row.clipboard;
        const bool handled = row.keyDown ? field->OnKeyDown(char(row.key), row.flags) : field->OnChar(char(row.key));
        // The field posts its change; without the dispatch the script's line would be missing from
        // this row's log.
        mManager->DispatchMessages();
        EXPECT_EQ(row.handled, handled) << row.what;
        EXPECT_EQ(row.text, std::string(field->GetText().c_str())) << row.what;
        EXPECT_EQ(row.cursor, field->GetCursor()) << row.what;
        EXPECT_EQ(row.log, Take()) << row.what;
    }
}

TEST_F(TextTest, KeysReachTheFocusFieldThroughTheWindowManager)
{
    Build("TextEdit{ name = 'f', w = 200, h = 30 }");
    TTextEdit* field = Get<TTextEdit>("f");
    Send(TEvent::kEventChar, 0, 0, 'x');
    EXPECT_EQ("", std::string(field->GetText().c_str())) << "no focus, no typing";
    Click(10, 10);
    EXPECT_EQ(field, mManager->GetFocus()) << "a click gives the field the focus";
    Take();
    for (char c : std::string("hi"))
        Send(TEvent::kEventChar, 0, 0, c);
    // The field handles the arrow itself and its text stays the same, so nothing is logged for it;
    // Q is left to the modal window and arrives as raw:Q.
    Send(TEvent::kEventKeyDown, 0, 0, TEvent::kLeft);
    Send(TEvent::kEventKeyDown, 0, 0, 'Q');
    EXPECT_EQ((Log{"script 7 f", "script 7 f", "script 4 raw:Q"}), Take())
        << "a key the field leaves goes on to its modal window";
    Click(10, 10);
    // The arrow had put it between h and i, at 1.
    EXPECT_EQ(1u, field->GetCursor()) << "a click does not move the caret";
    EXPECT_EQ("hi", std::string(field->GetText().c_str()));
}

TEST_F(TextTest, PasswordFieldsShowStarsAndTakeLatin1)
{
    Build("TextEdit{ name = 'pw', password = true, w = 200, h = 30 }");
    TTextEdit* field = Get<TTextEdit>("pw");
    EXPECT_TRUE(field->OnChar('a'));
    // The byte E9; a plain field refuses the same character in TypingIntoAField.
    EXPECT_TRUE(field->OnChar(char(-23)));
    EXPECT_EQ("**", Shown(field));
    EXPECT_EQ("a\xE9", std::string(field->GetText().c_str()));
}

TEST_F(TextTest, TabMovesTheFocusAroundTheFieldsOfAModalWindow)
{
    // The second field sits in a nested window, to show that the ring belongs to the modal window
    // and not to the direct parent.
    Build("TextEdit{ name = 'one', y = 0, w = 200, h = 30 },"
          "Window{ name = 'box', y = 40, w = 300, h = 100,"
          "  TextEdit{ name = 'two', w = 200, h = 30 } },"
          "KeyLogEdit{ name = 'three', y = 200, w = 200, h = 30 }");
    TTextEdit* one = Get<TTextEdit>("one");
    TTextEdit* two = Get<TTextEdit>("two");
    KeyLogEdit* three = Get<KeyLogEdit>("three");
    ASSERT_TRUE(one->GetRing());
    EXPECT_EQ((TTextEdit::Ring{one, two, three}), *one->GetRing()) << "one ring, in creation order";
    // Compares the pointers: the fields share one ring object, so a change to it is seen from each
    // of them.
    EXPECT_EQ(one->GetRing(), three->GetRing());

    // Through the manager, with the pointer's point in the key event over
    // the field the Tab leads to: the key stops at the field it moved the
    // focus from.
    mManager->SetFocus(one);
    const struct {
        TTextEdit* from;
        TTextEdit* to;
        TPoint pointer;
    } steps[] = {{one, two, {10, 50}}, {two, three, {10, 210}}, {three, one, {10, 10}}};
    for (const auto& step : steps) {
        // The three steps go once round and wrap from the last field to the first.
        Send(TEvent::kEventChar, step.pointer.x, step.pointer.y, 9);
        EXPECT_EQ(step.to, mManager->GetFocus()) << step.from->GetName().c_str();
    }
    // Three fields got a Tab, but 'three' is the one that logs KeyHit; a single line means it was
    // asked once, for its own step.
    EXPECT_EQ((Log{"hit 3 9"}), Take()) << "Tab posts nothing";

    // Forces the answer true for Tab: the field then treats the key as its own, reports a change
    // and lets the focus stay.
    three->mAnswers[TTextEdit::kKeyTab] = true;
    mManager->SetFocus(three);
    EXPECT_TRUE(three->OnChar(9));
    mManager->DispatchMessages();
    EXPECT_EQ(three, mManager->GetFocus()) << "a field that takes Tab keeps the focus";
    EXPECT_EQ((Log{"hit 3 9", "script 7 three"}), Take());

    mManager->SafeDestroyWindow(Find("box"));
    // Gives the manager a turn to carry out the destruction before the ring is read.
    Idle();
    EXPECT_EQ((TTextEdit::Ring{one, three}), *one->GetRing()) << "a destroyed field leaves its ring";

    // A field made outside any modal window joins when it is first drawn in
    // one, at the end of the ring.
    TTextEdit* late = new TTextEdit();
    EXPECT_FALSE(late->OnChar(9)) << "no ring, nothing to move along: the key goes on";
    EXPECT_FALSE(late->GetRing());
    mDialog->AdoptChild(late, true);
    late->Draw();
    EXPECT_EQ((TTextEdit::Ring{one, three, late}), *one->GetRing());
}

TEST_F(TextTest, TheCaretBlinksOnlyInTheFocusField)
{
    Build("TextEdit{ name = 'f', w = 200, h = 30 }, TextEdit{ name = 'g', y = 40, w = 200, h = 30 }");
    TTextEdit* field = Get<TTextEdit>("f");
    TTextEdit* other = Get<TTextEdit>("g");
    other->SetText("zz");
    mManager->SetFocus(field);
    // Leaves the caret behind b; the arrow key below moves it in front of b, where the steps
    // expect it.
    field->SetText("ab");
    // The blink clock started with the field, at the fixture's time; the
    // display is rebuilt every 200 ms. The caret shows while the clock's
    // time modulo 800 is above 400, in front of the character at the caret.
    field->OnKeyDown(TEvent::kLeft, 0);
    // Times since the start: 600 and 1400, which is 600 modulo 800, lie above 400 and show the
    // caret; 400 is not above it, and 800 starts over at 0.
    const struct {
        unsigned at;
        const char* shown;
    } steps[] = {{200, "ab"}, {400, "ab"}, {600, "a<cursor>b"}, {800, "ab"}, {1400, "a<cursor>b"}};
    unsigned now = 0;
    for (const auto& step : steps) {
        Idle(step.at - now);
        now = step.at;
        EXPECT_EQ(step.shown, Shown(field)) << step.at;
        EXPECT_EQ("zz", Shown(other)) << step.at;
    }
    mRenderer.mLogStacks = false;
    Take();
    mManager->InvalidateScreen();
    // At 1420, or 620 modulo 800, the caret is still showing, so the drawn text has to contain it.
    Idle(20);
    const Log drawn = Take();
    EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), "text a<cursor>b"));
    EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), "text zz"));
}

TEST_F(TextTest, LinksPerformTheCommandOfTheButtonTheyName)
{
    // A script that waits for messages, so that the button's command runs.
    mScript->mPassOn = true;
    Start("PushModal('d') MakeDialog{"
          "  Text{ name = 'links', w = 300, h = 60, label = \"<a id='go'>AAAA</a>\" },"
          "  Window{ name = 'plain', x = 0, y = 100, w = 10, h = 10 },"
          "  Button{ name = 'go', x = 0, y = 200, w = 10, h = 10, command = function() went = true end } }"
          "while true do WaitForMessage() end");
    TText* links = Get("links");
    const TPoint onLink(10, 8);
    const TPoint offLink(450, 300);
    // Makes sure the point hits the link, as the hover and the clicks below rely on it.
    ASSERT_EQ("go", std::string(links->GetTextGraphic()->Pick(onLink, 0).c_str()));

    Send(TEvent::kEventMouseMove, onLink.x, onLink.y);
    EXPECT_TRUE(mManager->IsMouseListener(links)) << "hovering a link holds the mouse";
    EXPECT_EQ("go", std::string(links->GetTextGraphic()->GetHoveredLink().c_str()));
    Take();
    testing::internal::CaptureStderr();
    Click(onLink.x, onLink.y);
    EXPECT_EQ("true", Eval("return went"));
    EXPECT_EQ((Log{"script 8 LuaAction:go", "script 3 go"}), Take()) << "the button's command, then its press";
    // No window is called 'gone', and 'plain' is a window but no button: each click logs its own
    // error and runs no command.
    for (const char* target : {"gone", "plain"}) {
        links->SetText(str("<a id='") + target + "'>AAAA</a>");
        Click(onLink.x, onLink.y);
    }
    // Released elsewhere: nothing happens.
    links->SetText("<a id='go'>AAAA</a>");
    // Clears the mark of the first click, so that the last check shows whether this release ran
    // the command.
    Eval("went = nil");
    Send(TEvent::kEventMouseDown, onLink.x, onLink.y);
    // Goes straight to the text window, at a point inside its 300 by 60 but away from the link.
    links->OnMouseUp(TPoint(290, 50));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("ERROR: Command window gone not found")) << log;
    EXPECT_NE(std::string::npos, log.find("ERROR: Command window plain not a derived class of TButton")) << log;
    EXPECT_EQ("nil", Eval("return went"));

    Send(TEvent::kEventMouseMove, offLink.x, offLink.y);
    EXPECT_FALSE(mManager->IsMouseListener(links)) << "leaving the window lets go";
    EXPECT_EQ("", std::string(links->GetTextGraphic()->GetHoveredLink().c_str()));
}

TEST_F(TextTest, ScrollingMovesThroughTheLines)
{
    // Six lines in a height of 20, so there is something to scroll.
    Build("Text{ name = 'long', w = 100, h = 20, label = 'a<br>b<br>c<br>d<br>e<br>f' }");
    TText* text = Get("long");
    TTextGraphic* graphic = text->GetTextGraphic();
    ASSERT_GT(graphic->GetMaxScroll(1, 0), 0);
    // An x of 1 ends at the largest scroll plus 0.5, an x of 0 at the top.
    text->SetScroll(1, 0);
    EXPECT_FLOAT_EQ(graphic->GetMaxScroll(1, 0) + 0.5f, graphic->mScroll);
    text->SetScroll(0, 1);
    EXPECT_FLOAT_EQ(0, graphic->mScroll) << "y is not used";
}

} // namespace
} // namespace wintest
