/*
 * Supplies the default answer to Escape: not handled, for screens without an override.
 */
#include "src/core/escape_handler.h"

namespace torvik_interactive {

TWindow* EscapeHandlerDynamicCreate()
{
    return new EscapeHandler();
}

bool EscapeHandler::escape_pressed(TEvent::EKeyFlags)
{
    return false;
}

} // namespace torvik_interactive
