// The widgets are not built yet: every type name below names a class without
// a factory, and no window is a widget. Each body becomes a cast to the
// widget class (TWindow::GetCast) and a call once that class exists.

#include "core/window/widget_access.h"

#include "core/script/lua_object_wrapper.h"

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

bool GetLabel(TWindow*, str*)
{
    return false;
}

void SetLabel(TWindow*, str)
{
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
