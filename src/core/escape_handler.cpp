#include "src/core/escape_handler.h"

namespace torvik_interactive {

TWindow* EscapeHandlerDynamicCreate()
{
    return new EscapeHandler();
}

TClassId EscapeHandler::ClassId()
{
    static const TClassId id = RegisterFactory(&EscapeHandlerDynamicCreate);
    return id;
}

bool EscapeHandler::IsKindOf(TClassId id) const
{
    return id == ClassId() || TWindow::IsKindOf(id);
}

bool EscapeHandler::escape_pressed(TEvent::EKeyFlags)
{
    return false;
}

} // namespace torvik_interactive
