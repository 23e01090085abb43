// Requesters and centred dialogs: what the requester dialog is given, where
// dialogs land, and the frame choice that cannot be met.

#include "ui_fixture.h"

#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "src/core/dialogs.h"

using namespace torvik_interactive;
using gametest::PanicText;

namespace {

TEST(Requesters, BetterFrameAndGrandpaTogetherPanic)
{
    TWindow parent;
    EXPECT_EQ("Currently the requester can only have a better frame or grandpa image.",
              PanicText([&] { display_requester(&parent, "text", true, true, "title"); }));
    EXPECT_EQ("Currently the requester can only have a better frame or grandpa image.",
              PanicText([&] { display_requester_around_position(TPoint(1, 2), nullptr, "text", true, true, ""); }));
}

} // namespace
