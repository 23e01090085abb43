// The hub's frame: the per-frame work of OnTaskAnimate (start-up guard,
// tutorials, buttons and tooltips, the gadget light, the travel) and the
// layers of Draw.

#include "src/menus/time_machine.h"

#include "core/render/renderer.h"
#include "core/render/vertex.h"
#include "core/window/modal_window.h"
#include "src/core/balloon.h"
#include "src/core/dialogs.h"
#include "src/core/draw_helpers.h"
#include "src/core/image.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/math_helpers.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"
#include "src/game/game_state.h"

namespace torvik_interactive {

namespace {

// The hub's tutorials in the order a new profile sees them: the requester
// type recorded in the game state, the text and voice, where the arrow
// points (a negative x hides it) and whether the requester stands beside
// the arrow rather than in the middle.
struct HubTutorial {
    unsigned type;
    const char* key;
    TVec2 arrow;
    bool beside_arrow;
};
const HubTutorial TUTORIALS[] = {
    {48, "tutorial_machine_features", TVec2(-1, 0), false},
    {49, "tutorial_machine_time_trawel", TVec2(606, 500), true},
    {50, "tutorial_machine_gadgets", TVec2(327, 230), true},
    {51, "tutorial_machine_album", TVec2(273, 525), true},
    {52, "tutorial_machine_exit", TVec2(108, 192), true},
};
const char* const TUTORIAL_TITLE = "tutorial_requester_title";
const TPoint TUTORIAL_REQUESTER_CENTER(600, 200);
// After the tutorials the arrow keeps pointing at the scene selection.
const TVec2 RESTING_ARROW(606, 500);

// The white flash rises over this part of the travel.
const float FLASH_START = 0.9f;
const float FLASH_FULL = 0.99f;

} // namespace

bool TimeMachine::OnTaskAnimate()
{
    if (!startup_guard)
        startup_guard = BasicSequencer::create(STARTUP_GUARD_MS, 0, *clock, true);
    else
        startup_guard->update_time();
    redraw();
    if (spawn_tutorial_requester()) {
        destroy_balloons();
        return true;
    }
    for (ItemButton& button : buttons.get_buttons())
        button.set_enabled(true);
    show_tooltip();
    tooltip_balloons->update_balloons();
    configure_from_game_state();
    // A dialog opened over the hub took the focus; keys come back here.
    FindParentModal()->SetDefaultFocus(this);
    ambient_sounds.suspend(false);
    for (VisualItemManager* items : {&below_items, &vortex_items, &over_items})
        items->update_time();
    if (game().selected_screen().length())
        update_travel();
    return true;
}

bool TimeMachine::spawn_tutorial_requester()
{
    for (const HubTutorial& tutorial : TUTORIALS) {
        if (!game().is_requester_enabled(tutorial.type))
            continue;
        // Recorded before it shows: leaving the hub now resumes with the
        // next one.
        game().disable_requester(tutorial.type);
        tutorial_arrow_position = tutorial.arrow;
        start_requester_voice(tutorial.key);
        str text = localize(tutorial.key);
        if (tutorial.beside_arrow)
            display_requester_around_position(TUTORIAL_REQUESTER_CENTER, this, text, false, true, TUTORIAL_TITLE);
        else
            display_requester(this, text, false, true, TUTORIAL_TITLE);
        return true;
    }
    kill_requester_voice();
    tutorial_arrow_position = RESTING_ARROW;
    return false;
}

void TimeMachine::update_travel()
{
    destroy_balloons();
    if (!is_travelling()) {
        initialize_vortex();
        play_sound("vortex");
    }
    // The flash is only known to be complete once a frame has drawn it.
    if (travel_sequencer->is_complete() && flash_complete)
        leave_for(MAIN_LOOP_TARGET_GAME_SCREEN);
}

void TimeMachine::Draw()
{
    if (tutorial_arrow_position.x >= 0) {
        tutorial_arrow->update_time();
        redraw();
    }
    for (VisualItemManager* items : {&below_items, &vortex_items, &over_items})
        items->update_time();
    TBegin2d scope;
    // Texture-scrolling items (the vortex) wrap around their picture.
    TRenderer::GetInstance()->SetTextureMapMode(TRenderer::kMapWrap, TRenderer::kMapWrap);
    for (VisualItemManager* items : {&below_items, &vortex_items, &over_items})
        items->draw(1);
    if (is_travelling()) {
        draw_flash();
    } else {
        draw_tutorial_arrow();
        tooltip_balloons->draw_balloons();
    }
    scope.Done();
}

void TimeMachine::draw_flash()
{
    float alpha = remap(travel_sequencer->get_progress(), FLASH_START, FLASH_FULL, 0.0f, 1.0f);
    if (alpha >= 1.0f)
        flash_complete = true;
    TRenderer* renderer = TRenderer::GetInstance();
    TURect clip = renderer->GetClippingRectangle();
    renderer->SetTexture(nullptr);
    renderer->SetBlendMode(TRenderer::kBlendAdditiveAlpha);
    fill_rectangle(renderer, TRect(int(clip.left), int(clip.top), int(clip.right), int(clip.bottom)),
                   TColor(1, 1, 1, alpha));
    renderer->SetBlendMode(TRenderer::kBlendNormal);
}

void TimeMachine::draw_tutorial_arrow()
{
    if (tutorial_arrow_position.x < 0)
        return;
    const Image* image = VisualItemSet::get_active_image(tutorial_arrow);
    if (image)
        image->draw_at(tutorial_arrow_position + image->get_relative_position(), 1.0f, 1.0f);
}

} // namespace torvik_interactive
