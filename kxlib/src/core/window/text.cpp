/*
 * Shows a block of marked-up text in a window and turns clicks on its links into button commands.
 * Init reads the style, resolves the label and hands both to Create, which makes the one graphic
 * that drawing, scrolling and the mouse handlers work on. That graphic stays null until Create
 * succeeds, so those methods test it first. A link click spans two calls: OnMouseDown stores the
 * name of the link, and OnMouseUp picks again and acts only when the names agree.
 */
#include "core/window/text.h"

#include "core/base/debug.h"
#include "core/render/text_graphic.h"
#include "core/script/lua_object_wrapper.h"
#include "core/window/modal_window.h"
#include "core/window/widget_access.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_services.h"
#include "core/window/window_style.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

const char* const kDefaultFont = "__DEFAULT";
const double kDefaultFontSize = 16;
const unsigned kZeroFontSize = 12;
const TColor kDefaultColour(0, 1, 0, 1);

// Also false without a window manager or a script; labels are then shown as written, a leading "#"
// included.
bool StringTableEnabled()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    return script && script->IsStringTableEnabled();
}

// Numbers are shown as written, never looked up.
bool IsNumeral(const str& label)
{
    const char* text = label.c_str();
    // strspn gives the length of the leading run of digits and dots, so the test asks whether that
    // run reaches the end: "12.5" stops at the terminator and is a numeral, "12a" stops at the "a"
    // and is not.
    return text[strspn(text, "0123456789.")] == '\0';
}

unsigned FontSize(double size)
{
    // NaN and negative sizes give 0, while exactly 0 gives kZeroFontSize. The cap below comes
    // before the cast because converting a double too large for unsigned is undefined.
    if (std::isnan(size) || size <= 0)
        return size == 0 ? kZeroFontSize : 0;
    return unsigned(std::min(size, double(UINT_MAX)));
}

struct TFontStyle {
    str name = kDefaultFont;
    unsigned size = unsigned(kDefaultFontSize);
    TColor colour = kDefaultColour;
};

TFontStyle ReadFont(TWindowStyle& style)
{
    TFontStyle font;
    // The table belongs to this function and is freed on return. Its entries are read by position:
    // 1 name, 2 size, 3 colour.
    std::unique_ptr<TLuaTable> table(style.GetTable("font"));
    if (!table)
        return font;
    font.name = table->GetString(1.0, kDefaultFont);
    font.size = FontSize(table->GetNumber(2.0, kDefaultFontSize));
    font.colour = table->GetColor(3.0, kDefaultColour);
    return font;
}

} // namespace

TWindow* TTextDynamicCreate()
{
    return new TText(false);
}

TText::TText(bool cacheable)
{
    if (cacheable)
        mFlags |= kFlagCacheable;
}

TText::~TText()
{
    TTextGraphic::Destroy(mGraphic);
}

TClassId TText::ClassId()
{
    static const TClassId id = RegisterFactory(&TTextDynamicCreate);
    return id;
}

bool TText::IsKindOf(TClassId id) const
{
    return id == ClassId() || TWindow::IsKindOf(id);
}

str TText::ResolveLabel(str label)
{
    // The empty label must be turned away before label[0] is read, and IsNumeral would accept it
    // too. With the table on, "#Play" becomes "Play", "3.5" stays, and "play" is looked up as a
    // key.
    if (!StringTableEnabled() || label.length() == 0)
        return label;
    if (label[0] == '#')
        return label.substr(1);
    if (IsNumeral(label))
        return label;
    return KxWindowString(label);
}

void TText::Init(TWindowStyle& style)
{
    const TFontStyle font = ReadFont(style);
    const str name = style.GetString("name", str());
    const str label = ResolveLabel(style.GetString("label", str()));
    const int flags = style.GetInt("flags", style.GetInt("defflags", 0));
    const int padding = style.GetInt("padding", 0);
    const float rotation = float(style.GetNumber("rotation", 0));
    const int originX = style.GetInt("rotationOriginX", 0);
    const int originY = style.GetInt("rotationOriginY", 0);
    const int rotationAlign = style.GetInt("rotationAlign", 0);
    TWindow::Init(style);
    // The size is known only once TWindow::Init has run. Returning here also keeps ApplyRotation,
    // which uses the graphic without a test, from running when none was made.
    if (GetWindowWidth() == 0 || GetWindowHeight() == 0) {
        WriteDbg("ERROR: Attempting to create text window of size(0,0): named '%s', label '%s'", name.c_str(),
                 label.c_str());
        return;
    }
    mPadding = padding;
    Create(label, GetWindowWidth(), GetWindowHeight(), unsigned(flags), font.name.c_str(), font.size,
           font.colour);
    if (rotation != 0)
        ApplyRotation(rotation, originX, originY, unsigned(rotationAlign));
}

void TText::ApplyRotation(float degrees, int x, int y, unsigned align)
{
    const int width = int(std::min(GetWindowWidth(), unsigned(kLayoutLimit)));
    const int height = int(std::min(GetWindowHeight(), unsigned(kLayoutLimit)));
    // The origin is a point: the encodings place it, and the alignment bits,
    // which need a size, leave it where it is.
    int pointSize = 0;
    // The low two bits align x and the next two y: an align of 9 (1 + 8) centres x and puts y at
    // the far side.
    FixSize(&x, &pointSize, &width, align & 1, align & 2, align != 0);
    // FixSize gets this by address and may have changed it, so it is zeroed again before y is
    // placed.
    pointSize = 0;
    FixSize(&y, &pointSize, &height, align & 4, align & 8, align != 0);
    mGraphic->SetRotation(degrees, unsigned(std::max(x, 0)), unsigned(std::max(y, 0)));
}

bool TText::Create(str text, unsigned width, unsigned height, unsigned flags, const char* font, unsigned size,
                   const TColor& colour)
{
    // Refused before the old graphic is destroyed, so a failed call leaves the window as it was.
    if (width == 0 || height == 0)
        return false;
    TTextGraphic::Destroy(mGraphic);
    // Laid out with its text at once, so that a field's own SetText never
    // sees the description's label.
    mGraphic = TTextGraphic::Create(text, int(std::min(width, unsigned(INT_MAX))),
                                    int(std::min(height, unsigned(INT_MAX))), flags, font, size, colour);
    SetWindowSize(width, height);
    // The qualified name bypasses virtual dispatch, so an override in a derived class does not
    // run.
    TText::SetText(text);
    return true;
}

void TText::SetText(str text)
{
    // This comparison lets callers such as the periodic rebuild of an input field pass the same
    // text repeatedly without a new layout.
    if (!mGraphic || text == mGraphic->GetText())
        return;
    if (mGraphic->GetText().length() > 0)
        TWindowManager::RequestRedraw();
    mGraphic->SetText(text);
}

str TText::GetText()
{
    return mGraphic ? mGraphic->GetText() : str();
}

void TText::SetScroll(float x, float)
{
    if (!mGraphic)
        return;
    // The bias is added before scaling: with a maximum of 10 and x at 0.5 the result is (10 + 0.5)
    // * 0.5 = 5.25. x is not clamped here.
    mGraphic->mScroll = (float(mGraphic->GetMaxScroll(mScale, mPadding)) + mScrollBias) * x;
    TWindowManager::RequestRedraw();
}

void TText::Draw()
{
    if (!mGraphic)
        return;
    TWindowRenderer* renderer = TWindowManager::CurrentRenderer();
    TRect client;
    GetClientRect(&client);
    renderer->DrawText(*mGraphic, client, mScale, mPadding, mOpacity);
}

// Links

bool TText::OnMouseDown(const TPoint& point)
{
    if (!mGraphic)
        return false;
    mPressedLink = mGraphic->Pick(point, mPadding);
    // An empty name means no link was hit, and the press is then left unhandled.
    return mPressedLink.length() > 0;
}

bool TText::OnMouseUp(const TPoint& point)
{
    if (mPressedLink.length() == 0)
        return false;
    // Copied and cleared before anything else, so one press leads to at most one command.
    const str link = mPressedLink;
    mPressedLink = str();
    // Releasing away from the pressed link cancels the click, yet the event still counts as
    // handled because the press was.
    if (!mGraphic || mGraphic->Pick(point, mPadding) != link)
        return true;
    TModalWindow* modal = FindParentModal();
    TWindow* target = modal ? modal->GetChildWindow(link, -1) : nullptr;
    if (!target)
        WriteDbg("ERROR: Command window %s not found", link.c_str());
    else if (!kxwidget::IsButton(target))
        WriteDbg("ERROR: Command window %s not a derived class of TButton", link.c_str());
    else
        kxwidget::DoButtonCommand(target);
    return true;
}

bool TText::OnMouseMove(const TPoint& point)
{
    // Without a true answer from Rollover there is neither a redraw nor a listener registration.
    if (!mGraphic || !mGraphic->Rollover(&point, mPadding))
        return false;
    TWindowManager::RequestRedraw();
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->AddMouseListener(this);
    return true;
}

bool TText::OnMouseLeave()
{
    if (mGraphic) {
        mGraphic->Rollover(nullptr, 0);
        TWindowManager::RequestRedraw();
    }
    // Undoes the registration made in OnMouseMove, whether or not a graphic exists.
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->RemoveMouseListener(this);
    return true;
}
