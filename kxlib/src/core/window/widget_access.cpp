// A widget not built yet stands for a class id without a factory, and no
// window is of it: its bodies answer as for any other window. Each becomes a
// cast to the widget class (TWindow::GetCast) and a call once that class
// exists.

#include "core/window/widget_access.h"

#include "core/script/lua_object_wrapper.h"
#include "core/window/text.h"
#include "core/window/text_edit.h"
#include "core/window/xsell_window.h"

namespace kxwidget {

TClassId ImageClassId()
{
    static const TClassId id = KxClassIdOf(&ImageClassId);
    return id;
}

TClassId ButtonClassId()
{
    static const TClassId id = KxClassIdOf(&ButtonClassId);
    return id;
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

TModalWindow* CreateDialog(str, str, str)
{
    return nullptr;
}

bool IsButton(TWindow*)
{
    return false;
}

bool IsDefaultButton(TWindow*)
{
    return false;
}

bool DoButtonCommand(TWindow*)
{
    return false;
}

void SetButtonCommand(TWindow*, TLuaFunction* command)
{
    delete command;
}

bool GetButtonOn(TWindow*, bool*)
{
    return false;
}

void SetButtonOn(TWindow*, bool)
{
}

bool GetLabel(TWindow* window, str* label)
{
    if (TText* text = TWindow::GetCast<TText>(window)) {
        *label = text->GetText();
        return true;
    }
    return false;
}

void SetLabel(TWindow* window, str label)
{
    if (TText* text = TWindow::GetCast<TText>(window))
        text->SetText(label);
}

void SetImage(TWindow*, str, float)
{
}

bool ImageHasTexture(TWindow*)
{
    return false;
}

void SelectLayer(TWindow*, int)
{
}

} // namespace kxwidget
