#pragma once
// RequesterTestScreen: the plain scene screen, which, once it has opened,
// queues the requesters its description lists under "queued_requesters"
// (an array of requester types). Scenes and the screen's other parts queue
// most requesters as the player plays; through this screen the driver's
// scripts reach each kind of requester on any scene description. Only the
// driver registers it (window type "RequesterTestScreen").

#include "src/core/window_class.h"
#include "src/screens/standard_screen.h"

namespace sceneplay {

TWindow* RequesterTestScreenDynamicCreate();

class RequesterTestScreen
    : public torvik_interactive::WindowClass<RequesterTestScreen, &RequesterTestScreenDynamicCreate,
                                             torvik_interactive::StandardScreen> {
public:
    static constexpr const char* TYPE_NAME = "RequesterTestScreen";

    void Init(TWindowStyle& style) override;
};

} // namespace sceneplay
