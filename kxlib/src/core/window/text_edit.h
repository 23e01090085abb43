#pragma once
// TTextEdit: a single-line input field ("TextEdit" in window descriptions),
// a text window that shows its own plain text with a blinking caret while it
// has the keyboard focus.
//
// Typing: a printable character is inserted at the caret (up to the length
// limit; characters of the ignore string are swallowed), Backspace and
// Delete erase, Left and Right move the caret, Control+V (or the paste key)
// replaces the whole text with the clipboard's, cleaned. Every change that
// typing makes, and every swallowed character, posts kTextChanged named
// after the field. A password field shows one "*" per character; GetText
// always gives the plain text.
//
// Which keys a field takes is decided by KeyHit, asked with the kind of key
// before anything happens; a subclass overrides it to accept or refuse.
//
// All fields of one modal window share a focus ring in creation order: Tab
// gives the focus to the next one, after the last the first. A field joins
// its ring the first time it is set up, drawn or typed into inside a modal
// window, and leaves it when destroyed.
//
// The caret blinks on the field's own clock (800 ms period, shown in the
// second half); a 200 ms window animation on the modal window's clock
// rebuilds the display so that it blinks without input.

#include "core/task/clock.h"
#include "core/window/text.h"

#include <list>
#include <memory>

class TTextEdit;
TWindow* TTextEditDynamicCreate();

class TTextEdit : public TText {
public:
    // The kinds of key KeyHit is asked about.
    enum eKeyType {
        kKeyCharacter = 0,  // a character to insert
        kKeyEdit = 1,       // Left, Right, Backspace
        kKeyReturn = 2,
        kKeyTab = 3,
        kKeyPaste = 4,
        kKeyNothingToDo = 5,  // a key with nothing to act on (caret at an end, text full)
    };
    using Ring = std::list<TTextEdit*>;

    TTextEdit();
    ~TTextEdit() override;

    static TClassId ClassId();
    const char* GetTypeName() const override { return "TTextEdit"; }
    bool IsKindOf(TClassId id) const override;

    // Style keys: "password" (false), "length" (10), "ignore" (""), and
    // those of a text window; the label is never a string-table key.
    void Init(TWindowStyle& style) override;
    void Draw() override;
    // The display rebuilt; the animation goes on.
    bool OnTaskAnimate() override;
    bool OnChar(char c) override;
    bool OnKeyDown(char key, unsigned flags) override;

    // The plain text; setting it puts the caret at its end.
    void SetText(str text) override;
    str GetText() override;
    // The default answers: a character is accepted while the text is
    // shorter than the limit (at the limit kKeyNothingToDo is asked and it
    // is refused); edits and paste are accepted; Return, Tab and
    // kKeyNothingToDo are refused.
    virtual bool KeyHit(eKeyType type, char key);

    unsigned GetCursor() const { return mCursor; }
    bool IsPassword() const { return mPassword; }
    const std::shared_ptr<Ring>& GetRing() const { return mRing; }

private:
    friend class TextSpider;

    // Joins the modal window's focus ring (and starts the blinking) when
    // the field has none yet.
    void CheckRegistration();
    void Unregister();
    // The shown text (stars for a password), with the caret tag while the
    // field has the focus and the caret is in its visible phase.
    void UpdateText();
    // True when the focus moved.
    bool MoveFocusAlongRing();
    bool Backspace();
    // Left (step -1) or Right (1); atEnd: the caret cannot go that way.
    bool MoveCaret(char key, bool atEnd, int step);
    bool InsertCharacter(char c);
    bool Paste();
    void PostTextChanged();

    unsigned mLengthLimit = 10;
    std::shared_ptr<Ring> mRing;
    str mText;
    unsigned mCursor = 0;
    bool mPassword = false;
    bool mCaretShown = false;
    str mIgnore;
    TClock mBlinkClock;
};
