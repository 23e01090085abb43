/*
 * Edits one line of plain text from key and character events and shows it through the text graphic
 * of the base class. mText and mCursor hold the real state; UpdateText derives the displayed
 * string from them, with stars or the caret added, so a change to either must be followed by a
 * call to it. Typing, pasting and caret moves ask KeyHit before they change anything. Fields of
 * one modal window share a list of plain pointers, which CheckRegistration joins, Unregister
 * leaves and Tab walks. The caret must stay between 0 and the text length, because the erase and
 * substr calls index with it.
 */
#include "core/window/text_edit.h"

#include "core/platform/event.h"
#include "core/window/message.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_services.h"
#include "core/window/window_spider.h"
#include "core/window/window_style.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const char kBackspace = 8;
const char kTab = 9;
const char kReturn = 13;
const char kPasteLetter = 'V';
const int kHighestKeyToCheck = 90;

// The rebuild runs four times per blink period, so a change of caret phase shows up without input
// after about 200 ms at most.
const unsigned kRebuildPeriodMs = 200;
const unsigned kBlinkPeriodMs = 800;
const unsigned kCaretHiddenUpToMs = 400;
const double kDefaultLength = 10;

unsigned LengthLimit(double length)
{
    // NaN, zero and negative lengths give a limit of 0, at which the default KeyHit refuses every
    // character. The cap keeps the cast within 32 bits.
    if (std::isnan(length) || length <= 0)
        return 0;
    return unsigned(std::min(length, 4294967295.0));
}

// Control characters (and DEL, which the Delete key also sends as its
// character) are never text.
bool IsControl(unsigned char c)
{
    return c < 32 || c == 127;
}

// Clipboard text made fit for a field: cut to the limit, then without the
// ignored characters, then without anything outside printable ASCII.
str CleanPaste(const str& text, unsigned limit, const str& ignore)
{
    // Cutting comes first, so ignored characters use up the limit: with limit 5 and "-" ignored,
    // "a-b-cd" is cut to "a-b-c" and ends as "abc".
    std::string cut(text.c_str(), std::min(text.length(), limit));
    std::string clean;
    for (char c : cut) {
        const unsigned char code = static_cast<unsigned char>(c);
        if (ignore.find(c) == str::npos && code >= 32 && code < 128)
            clean += c;
    }
    return str(clean.c_str());
}

} // namespace

// Finds a field of the modal window that already has a ring and joins it.
class TextSpider : public TWindowSpider {
public:
    explicit TextSpider(TTextEdit* field) : mField(field) {}

    bool Process(TWindow* window) override
    {
        TTextEdit* other = window == mField ? nullptr : TWindow::GetCast<TTextEdit>(window);
        if (other && other->mRing) {
            // The list is shared, so it lives as long as some field holds it. Appending at the
            // back gives Tab its order.
            mField->mRing = other->mRing;
            mField->mRing->push_back(mField);
            mJoined = true;
            return false;
        }
        window->ForEachChild(this);
        // Carries a join made deeper in the tree up to this level. A walk that went on could meet
        // another field with a ring and add this one twice.
        return !mJoined;
    }

    bool mJoined = false;

private:
    TTextEdit* mField;
};

TWindow* TTextEditDynamicCreate()
{
    return new TTextEdit();
}

TTextEdit::TTextEdit() : TText(false)
{
    mFlags |= kFlagTakesFocus;
    mBlinkClock.Reset();
    mBlinkClock.Start();
}

TTextEdit::~TTextEdit()
{
    // The ring holds plain pointers, so a field has to take itself out before it dies, or Tab
    // could give the focus to a destroyed window.
    Unregister();
}

TClassId TTextEdit::ClassId()
{
    static const TClassId id = RegisterFactory(&TTextEditDynamicCreate);
    return id;
}

bool TTextEdit::IsKindOf(TClassId id) const
{
    return id == ClassId() || TText::IsKindOf(id);
}

void TTextEdit::Init(TWindowStyle& style)
{
    CheckRegistration();
    const bool password = style.GetBool("password", false);
    const unsigned length = LengthLimit(style.GetNumber("length", kDefaultLength));
    const str ignore = style.GetString("ignore", str());
    // A field's label is shown as written, never as a string-table key.
    TWindowManager* manager = TWindowManager::GetInstance();
    // The call hands back the previous setting, which is restored once the base class has resolved
    // the label.
    const bool stringTable = manager && manager->EnableStringTable(false);
    mPassword = password;
    // The label reaches only the graphic, not mText, so GetText does not return it and the next
    // UpdateText replaces it on screen.
    TText::Init(style);
    if (manager)
        manager->EnableStringTable(stringTable);
    mLengthLimit = length;
    mIgnore = ignore;
}

void TTextEdit::Draw()
{
    // Tried again here because Init may run before the field has a modal window above it. Once
    // mRing is set the call returns at once.
    CheckRegistration();
    TText::Draw();
}

bool TTextEdit::OnTaskAnimate()
{
    UpdateText();
    return true;
}

// The ring

void TTextEdit::CheckRegistration()
{
    if (mRing)
        return;
    TModalWindow* modal = FindParentModal();
    if (!modal)
        return;
    StartWindowAnimation(kRebuildPeriodMs, true, true, false);
    TextSpider spider(this);
    modal->ForEachChild(&spider);
    // No other field had a ring, so this one starts it as a list with a single entry, itself.
    if (!spider.mJoined)
        mRing = std::make_shared<Ring>(1, this);
}

void TTextEdit::Unregister()
{
    if (mRing) {
        mRing->remove(this);
        mRing.reset();
    }
    StopWindowAnimation();
}

bool TTextEdit::MoveFocusAlongRing()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!mRing || mRing->empty() || !FindParentModal() || !manager)
        return false;
    // In a ring of A, B and C, the step from C reaches the end and wraps to A. A lone field gives
    // the focus to itself and still reports the Tab as handled.
    auto self = std::find(mRing->begin(), mRing->end(), this);
    auto next = self == mRing->end() ? mRing->begin() : std::next(self);
    if (next == mRing->end())
        next = mRing->begin();
    manager->SetFocus(*next);
    // Taken: a Tab left unhandled would travel on to whatever window lies
    // under the pointer, and another field there would move the focus again.
    return true;
}

// Display

void TTextEdit::UpdateText()
{
    const str shown = mPassword ? str(std::string(mText.length(), '*').c_str()) : mText;
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager || manager->GetFocus() != this) {
        // The base version is called by name: the field's own SetText would store the stars or the
        // caret tag as the real text and call back into this method.
        TText::SetText(shown);
        return;
    }
    // At 1300 ms the remainder is 500, so the caret shows; at 1000 ms it is 200, so it is hidden.
    const bool caret = mBlinkClock.GetTime() % kBlinkPeriodMs > kCaretHiddenUpToMs;
    if (caret != mCaretShown) {
        mCaretShown = caret;
        // Needed for an empty field: TText::SetText requests no redraw when the text it replaces
        // is empty, so the caret's appearance would go unannounced.
        TWindowManager::RequestRedraw();
    }
    if (caret)
        TText::SetText(shown.substr(0, int(mCursor)) + str("<cursor>") + shown.substr(mCursor));
    else
        TText::SetText(shown);
}

void TTextEdit::SetText(str text)
{
    // The length limit is not applied and no message is posted here; Paste does both around its
    // call.
    mText = text;
    mCursor = text.length();
    UpdateText();
}

str TTextEdit::GetText()
{
    return mText;
}

// Keys

bool TTextEdit::KeyHit(eKeyType type, char key)
{
    switch (type) {
    case kKeyCharacter:
        if (mText.length() < mLengthLimit)
            return true;
        // Asked only so that an override hears of the full field; the answer is not used.
        KeyHit(kKeyNothingToDo, key);
        return false;
    case kKeyEdit:
    case kKeyPaste:
        return true;
    default:
        return false;
    }
}

bool TTextEdit::OnChar(char c)
{
    switch (c) {
    case kTab:
        // An override that accepts Tab or Return keeps the focus here and leads to the change
        // message below, although the text is the same.
        if (!KeyHit(kKeyTab, c))
            return MoveFocusAlongRing();
        break;
    case kReturn:
        if (!KeyHit(kKeyReturn, c))
            return false;
        break;
    case kBackspace:
        if (!Backspace())
            return false;
        break;
    default:
        if (!InsertCharacter(c))
            return false;
        break;
    }
    PostTextChanged();
    return true;
}

bool TTextEdit::Backspace()
{
    // With the default KeyHit this is false, so OnChar reports the key as unhandled and posts
    // nothing.
    if (mCursor == 0)
        return KeyHit(kKeyNothingToDo, kBackspace);
    if (!KeyHit(kKeyEdit, kBackspace))
        return false;
    mText.erase(mCursor - 1, 1);
    --mCursor;
    UpdateText();
    return true;
}

bool TTextEdit::InsertCharacter(char c)
{
    // char may be signed, in which case codes from 128 up would be negative and pass for control
    // characters.
    const unsigned char code = static_cast<unsigned char>(c);
    if (IsControl(code) || (code >= 128 && !mPassword))
        return false;
    // Swallowed, yet reported like a change.
    if (mIgnore.find(c) != str::npos)
        return true;
    if (!KeyHit(kKeyCharacter, c))
        return false;
    // With "ac" and the caret at 1, typing "b" gives "a" + "b" + "c" and moves the caret to 2,
    // behind the new character.
    mText = mText.substr(0, int(mCursor)) + c + mText.substr(mCursor);
    ++mCursor;
    UpdateText();
    return true;
}

bool TTextEdit::OnKeyDown(char key, unsigned flags)
{
    CheckRegistration();
    switch (key) {
    case TEvent::kLeft:
        return MoveCaret(key, mCursor == 0, -1);
    case TEvent::kRight:
        return MoveCaret(key, mCursor >= mText.length(), 1);
    case TEvent::kDelete:
        if (mCursor >= mText.length()) {
            KeyHit(kKeyNothingToDo, key);
            return true;
        }
        // The caret keeps its index as the following text moves up: "abc" with the caret at 1
        // becomes "ac", still at 1.
        mText.erase(mCursor, 1);
        UpdateText();
        // A change like any other: whoever watches the field hears of it.
        PostTextChanged();
        return true;
    default:
        break;
    }
    if (key > kHighestKeyToCheck)
        return false;
    if ((key == kPasteLetter && (flags & TEvent::kFlagControl)) || key == TEvent::kPaste)
        return Paste();
    return false;
}

bool TTextEdit::MoveCaret(char key, bool atEnd, int step)
{
    // At its end the key has nothing to do, yet it is the field's.
    if (atEnd) {
        KeyHit(kKeyNothingToDo, key);
        return true;
    }
    if (!KeyHit(kKeyEdit, key))
        return false;
    // The sum is made in int so that a step of -1 works. The atEnd test above keeps the result
    // within the text, and no change message is posted because the text is the same.
    mCursor = unsigned(int(mCursor) + step);
    UpdateText();
    return true;
}

bool TTextEdit::Paste()
{
    if (!KeyHit(kKeyPaste, TEvent::kPaste))
        return false;
    TWindowManager* manager = TWindowManager::GetInstance();
    const str clipboard = manager ? manager->GetPlatform()->StringFromClipboard() : str();
    // An empty clipboard leaves the text alone, but one holding nothing except dropped characters
    // replaces it with an empty string and is reported as a change.
    if (clipboard.length() == 0)
        return false;
    SetText(CleanPaste(clipboard, mLengthLimit, mIgnore));
    PostTextChanged();
    return true;
}

void TTextEdit::PostTextChanged()
{
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->PostWindowMessage(CreateNamedMessage(TMessage::kTextChanged, GetName()));
}
