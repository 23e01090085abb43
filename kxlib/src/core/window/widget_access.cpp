/*
 * Reaches concrete widgets through plain TWindow pointers. The calls that take a window cast it
 * with TWindow::GetCast, which tests the class at run time and gives null for a null window too,
 * so the caller needs no check of its own. The label calls try a button first and fall back to the
 * text calls. Nothing is stored here: the state lives in the widgets.
 */
#include "core/window/widget_access.h"

#include "core/render/texture.h"
#include "core/script/lua_object_wrapper.h"
#include "core/window/button.h"
#include "core/window/dialog.h"
#include "core/window/image_window.h"
#include "core/window/text.h"
#include "core/window/text_edit.h"
#include "core/window/xsell_window.h"

namespace kxwidget {

namespace {

TButton* AsButton(TWindow* window)
{
    return TWindow::GetCast<TButton>(window);
}

} // namespace

TClassId ImageClassId()
{
    return TImage::ClassId();
}

TClassId ButtonClassId()
{
    return TButton::ClassId();
}

TClassId TextClassId()
{
    return TText::ClassId();
}

TClassId TextEditClassId()
{
    return TTextEdit::ClassId();
}

TClassId XSellWindowClassId()
{
    return TXSellWindow::ClassId();
}

TModalWindow* CreateDialog(str script, str body, str title)
{
    return new TDialog(script, body, title);
}

bool IsButton(TWindow* window)
{
    return AsButton(window) != nullptr;
}

bool IsDefaultButton(TWindow* window)
{
    TButton* button = AsButton(window);
    return button && button->IsDefault();
}

// False means either no button or a button that did not take the press; the caller cannot tell the
// two apart.
bool DoButtonCommand(TWindow* window)
{
    TButton* button = AsButton(window);
    return button && button->DoCommand();
}

// Ownership of the command passes to this call whatever the window is, so the caller must not use
// or delete it afterwards.
void SetButtonCommand(TWindow* window, TLuaFunction* command)
{
    if (TButton* button = AsButton(window))
        button->SetCommand(new TButton::LuaAction(command));
    else
        delete command;
}

// The return value says whether there was a button to ask, not whether it is on; *on is written
// only when the result is true.
bool GetButtonOn(TWindow* window, bool* on)
{
    TButton* button = AsButton(window);
    if (!button)
        return false;
    *on = button->IsOn();
    return true;
}

void SetButtonOn(TWindow* window, bool on)
{
    if (TButton* button = AsButton(window))
        button->SetOn(on);
}

bool GetLabel(TWindow* window, str* label)
{
    if (TButton* button = AsButton(window)) {
        *label = button->GetLabel();
        return true;
    }
    return GetTextLabel(window, label);
}

void SetLabel(TWindow* window, str label)
{
    if (TButton* button = AsButton(window))
        button->SetLabel(label);
    else
        SetTextLabel(window, label);
}

bool GetTextLabel(TWindow* window, str* text)
{
    TText* textWindow = TWindow::GetCast<TText>(window);
    if (!textWindow)
        return false;
    *text = textWindow->GetText();
    return true;
}

void SetTextLabel(TWindow* window, str text)
{
    if (TText* textWindow = TWindow::GetCast<TText>(window))
        textWindow->SetText(text);
}

void SetImage(TWindow* window, str image, float scale)
{
    // The texture is looked up only once the cast has succeeded, so a window that is no image
    // costs no lookup.
    if (TImage* target = TWindow::GetCast<TImage>(window))
        target->SetTexture(TTexture::Get(image, 0), scale);
}

bool ImageHasTexture(TWindow* window)
{
    TImage* image = TWindow::GetCast<TImage>(window);
    return image && image->GetTexture();
}

void SelectLayer(TWindow* window, int layer)
{
    if (TLayeredWindow* layered = TWindow::GetCast<TLayeredWindow>(window))
        layered->SetCurrentLayer(layer);
}

} // namespace kxwidget
