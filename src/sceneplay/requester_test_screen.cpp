/*
 * Queues the requesters listed by number in the window's style as the screen initialises, so a
 * script can choose which ones appear.
 */
#include "src/sceneplay/requester_test_screen.h"

#include "core/script/lua_object_wrapper.h"
#include "core/window/window_style.h"
#include "src/core/config_readers.h"

namespace sceneplay {

TWindow* RequesterTestScreenDynamicCreate()
{
    return new RequesterTestScreen();
}

void RequesterTestScreen::Init(TWindowStyle& style)
{
    StandardScreen::Init(style);
    torvik_interactive::TablePtr types(style.GetTable("queued_requesters"));
    if (!types)
        return;
    for (int i = 1; i <= types->GetSize(); ++i) {
        // An entry without a number reads as 0, which the range test below skips.
        double type = types->GetNumber(double(i), 0);
        // Bits of the 64-bit mask only.
        if (type >= 1 && type < 64)
            queue_requester(torvik_interactive::RequesterType(type));
    }
}

} // namespace sceneplay
