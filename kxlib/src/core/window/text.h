#pragma once
// TText: a window that shows marked-up text ("Text" in window descriptions,
// the label of a button, the texts of the cross-sell page). The text is laid
// out once per change by a TTextGraphic the window owns, sized to the window.
//
// With the window manager's string-table use on, a description's label is a
// key of the string table, except a label beginning with "#" (shown without
// the "#") and one made only of digits and dots (shown as it is).
//
// Links in the markup ("<a id='name'>...</a>") are live: a click that
// presses and releases the same link performs the command of the button of
// that name in the enclosing modal window. While the pointer hovers a link
// the window holds the mouse (it is a mouse listener) until the pointer
// leaves it.
//
// A window of zero width or height has no text graphic: it shows nothing,
// SetText does nothing and GetText gives the empty string.

#include "core/base/color.h"
#include "core/window/window.h"

class TText;
class TTextGraphic;
TWindow* TTextDynamicCreate();

class TText : public TWindow {
public:
    // A cacheable text carries kFlagCacheable; the factory makes plain ones.
    explicit TText(bool cacheable = false);
    ~TText() override;

    static TClassId ClassId();
    const char* GetTypeName() const override { return "TText"; }
    bool IsKindOf(TClassId id) const override;

    // Style keys: "font" {name, size, colour} (defaults: the built-in font,
    // 16, opaque green; a size of 0 is 12), "label", "flags" (default
    // "defflags"), "padding", "rotation" (degrees) about "rotationOriginX"
    // and "rotationOriginY" (window-position encodings inside the text
    // window, aligned by "rotationAlign": bits 0/1 centre/far for x, bits
    // 2/3 for y).
    void Init(TWindowStyle& style) override;
    void Draw() override;
    // x from 0 to 1 scrolls from the first line to the last; y is not used.
    void SetScroll(float x, float y) override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;

    // The shown text; an unchanged text is not laid out again.
    virtual void SetText(str text);
    virtual str GetText();

    // Makes the text graphic and sizes the window to it; false, with nothing
    // made, for a zero width or height.
    bool Create(str text, unsigned width, unsigned height, unsigned flags, const char* font, unsigned size,
                const TColor& colour);

    TTextGraphic* GetTextGraphic() const { return mGraphic; }

protected:
    float mScale = 1.0f;
    float mOpacity = 1.0f;
    int mPadding = 0;

private:
    // The description's label as shown: looked up in the string table when
    // that is switched on.
    static str ResolveLabel(str label);
    void ApplyRotation(float degrees, int x, int y, unsigned align);

    TTextGraphic* mGraphic = nullptr;  // owned
    float mScrollBias = 0.5f;
    str mPressedLink;
};
