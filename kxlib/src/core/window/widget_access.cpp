// The text windows and the cross-sell window are not built yet: their type
// names name classes without a factory, and no window is one of them. Each
// of their bodies becomes a cast to the class (TWindow::GetCast) and a call
// once that class exists.

#include "core/window/widget_access.h"

#include "core/render/texture.h"
#include "core/script/lua_object_wrapper.h"
#include "core/window/button.h"
#include "core/window/dialog.h"
#include "core/window/image_window.h"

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
    static const TClassId id = KxClassIdOf(&TextClassId);
    return id;
}

TClassId TextEditClassId()
{
    static const TClassId id = KxClassIdOf(&TextEditClassId);
    return id;
}

TClassId XSellWindowClassId()
{
    static const TClassId id = KxClassIdOf(&XSellWindowClassId);
    return id;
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

bool DoButtonCommand(TWindow* window)
{
    TButton* button = AsButton(window);
    return button && button->DoCommand();
}

void SetButtonCommand(TWindow* window, TLuaFunction* command)
{
    if (TButton* button = AsButton(window))
        button->SetCommand(new TButton::LuaAction(command));
    else
        delete command;
}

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

bool GetTextLabel(TWindow*, str*)
{
    return false;
}

void SetTextLabel(TWindow*, str)
{
}

void SetImage(TWindow* window, str image, float scale)
{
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
