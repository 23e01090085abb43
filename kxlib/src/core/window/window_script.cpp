#include "core/window/window_script.h"

bool TWindowScript::EnableStringTable(bool on)
{
    bool old = mStringTable;
    mStringTable = on;
    return old;
}
