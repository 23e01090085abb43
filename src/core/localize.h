#pragma once
// The game's texts by string-table label. A missing label reads "#####", so
// the gap shows on screen rather than stopping the game.

#include "core/base/str.h"

namespace torvik_interactive {

str localize(str label, str a1 = str(), str a2 = str(), str a3 = str());
// The same with any number of arguments, for texts of more than three.
str localize_arguments(str label, unsigned count, const str* args);
template <unsigned N>
str localize(str label, const str (&args)[N])
{
    return localize_arguments(label, N, args);
}
// The label's text; when it has none, the alternative's. Only a missing
// alternative is logged: the first label is allowed to be absent.
str localize_with_alternative(str label, str alternative, str a1 = str(), str a2 = str(),
                              str a3 = str());

} // namespace torvik_interactive
