/*
 * Builds a map from a table of scans and runs it frame by frame. Init turns each visit of every
 * scan into a dot, in one flat list split up by scan_starts, and then gives the current scan's
 * visits full locations that are tied to their dots by position in that list. The scan index in
 * the game state decides which scan gets locations, so it is clamped before anything is built from
 * it. Later frames swap the locations through a fade-out and a fade-in that never run together,
 * and clicks on locations are ignored while either runs. Init and leave must stay paired, because
 * one pushes the music list and the other pops it.
 */
#include "src/menus/time_scan.h"

#include "core/base/debug.h"
#include "core/base/random.h"
#include "core/render/renderer.h"
#include "core/render/vertex.h"
#include "core/script/lua_object_wrapper.h"
#include "core/task/clock.h"
#include "core/window/window_manager.h"
#include "core/window/window_style.h"
#include "src/core/callback.h"
#include "src/core/config_readers.h"
#include "src/core/dialogs.h"
#include "src/core/draw_helpers.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"
#include "src/game/game_state.h"
#include "src/menus/time_scan_locations.h"

#include <algorithm>

namespace torvik_interactive {

namespace {

const char* const IMAGE_DIRECTORY = "time_scan/images/";
const char* const HUB_WINDOW = "time_machine";
// A fixed seed hands the dots the same random sequence on each opening.
const unsigned DOT_SEED = 12345;
// Where dots and locations show, in the screen's coordinates.
const TRect MAP_AREA(79, 41, 720, 554);
// Hover tests of a point that is over nothing.
const TPoint NOWHERE(10000, 10000);

TURect to_unsigned(const TRect& rect)
{
    // A negative int cast straight to unsigned would become a huge coordinate, so -5 becomes 0
    // instead.
    auto u = [](int v) { return unsigned(std::max(v, 0)); };
    return TURect(u(rect.left), u(rect.top), u(rect.right), u(rect.bottom));
}

} // namespace

TWindow* TimeScanDynamicCreate()
{
    return new TimeScan();
}

// Defined here because the header only declares the dot, location and table types, and the owning
// pointers to them need the full types.
TimeScan::TimeScan() = default;

// The locations and dots go before the items whose sets they draw.
TimeScan::~TimeScan()
{
    // Members are destroyed in reverse order of declaration, which would take the items first,
    // hence the explicit clearing. Locations go before dots because each was built with a pointer
    // to its dot.
    locations.clear();
    dots.clear();
}

void TimeScan::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    clock = get_required_clock(this, "The scene selection");
    require_game_state("The scene selection");
    const unsigned start_time = clock->GetTime();

    items.initialize_items(style, "scene_items", IMAGE_DIRECTORY);
    items.initialize_items(style, "scene_items_overlay", IMAGE_DIRECTORY);
    // Icons and thumbnails are drawn by the locations, not by the items.
    std::list<VisualItemSet*> location_sets;
    items.gather_sets_with_prefix(location_sets, "scene_select_pr_icon");
    items.gather_sets_with_prefix(location_sets, "scene_select_pr_thumb");
    set_enabled(location_sets, false);

    // leave pops this list again, so each way out of the screen has to go through leave.
    if (ExtendedSoundManager* sound = ExtendedSoundManager::get_instance())
        sound->push_music_list();
    ambient_sounds.set_item_manger(&items);
    initialize_standard_sound_environment(style, "sound", ambient_sounds);
    items.initialize_item_animations(style, "scene_items", *clock, start_time, nullptr);

    buttons.add_button("back", true, items, "scene_select_pr_buttonback", str(),
                       create_callback(this, &TimeScan::back_to_time_machine), true);

    // Kept for the life of the screen, since the locations are built from it again at each change
    // of scan.
    visits.reset(style.GetTable("visits"));
    conditional_panic(!visits, "Informations about visits were not specified");
    dot_set = items.get_set("scene_select_pr_dot");
    // The dots draw this set at their own positions; left enabled, the items would draw it as
    // well.
    dot_set->set_enabled(false);
    initialize_dots();
    clamp_scan_index();

    // The first opening ever grows the locations out of their dots on the
    // first frame instead.
    if (!game().entering_timescan())
        initialize_locations();
    show_progress();

    items.set_particle_clock(*clock);
    start_screen_frames(this);
    last_frame_time = clock->GetTime();
    clock->Start();
}

// --- Building the map ---

void TimeScan::initialize_dots()
{
    // Reads the scans in table order and records where each begins. Scans of 4, 3 and 5 visits
    // give scan_starts 0, 4, 7, 12, where the last entry closes the list and is no scan.
    expected_visits.clear();
    TRandom random;
    random.Seed(DOT_SEED);
    detail::for_each_entry(*visits, "Empty entry within table found", str(), [&](TLuaTable& scan) {
        scan_starts.push_back(unsigned(dots.size()));
        detail::for_each_entry(scan, "Empty entry within table found", str(),
                               [&](TLuaTable& entry) { add_scan_dot(entry, random); });
        // A scan without visits would count as finished and as never
        // shown at once.
        conditional_panic(dots.size() == scan_starts.back(), "Scan %u lists no visits", scan_count());
    });
    scan_starts.push_back(unsigned(dots.size()));
}

void TimeScan::clamp_scan_index()
{
    // A damaged record may name a scan the map does not have; the last one
    // is the nearest to where the player got. A map without scans is the
    // description's fault, reported as it opens its scan.
    const unsigned index = game().get_time_scan_index();
    // With no scans the subtraction below would wrap round, so that case returns first. With 5
    // scans a saved index of 7 becomes 4.
    if (scan_count() == 0 || index < scan_count())
        return;
    WriteDbg("ERROR: the saved time scan %u lies beyond the last one, %u: the last one opens", index,
             scan_count() - 1);
    game().set_time_scan_index(scan_count() - 1);
}

void TimeScan::add_scan_dot(TLuaTable& entry, TRandom& random)
{
    dots.push_back(std::make_unique<LocationDot>(entry, random, dot_set, *clock));
    // The dot has checked both strings.
    str name = entry.GetString("name", str());
    // A scene's visits must come in order of kind across all scans, not just within one. A scene
    // not met before must start with kind 0, and after kind 1 only kind 2 is accepted.
    unsigned kind = find_visit_kind(entry.GetString("visit", str()));
    auto expected = expected_visits.find(name);
    conditional_panic(kind != (expected == expected_visits.end() ? 0 : expected->second),
                      "Error in scan table for scene '%s'", name.c_str());
    // After the last kind nothing more is expected: a fourth visit fails.
    expected_visits[name] = kind + 1;
}

void TimeScan::initialize_locations()
{
    // Must come first, because add_location takes the list's size as the position of the entry it
    // is adding.
    locations.clear();
    const unsigned index = game().get_time_scan_index();
    // Lua arrays count from 1 and the saved index from 0. An index out of range gives null and
    // panics below.
    TablePtr scan(index < scan_count() ? visits->GetTable(double(index + 1)) : nullptr);
    conditional_panic(!scan, "Damaged visit subtable for visit %u", index);
    const unsigned first = scan_starts[index];
    detail::for_each_entry(*scan, "Empty entry within table found", str(),
                           [&](TLuaTable& entry) { add_location(entry, first); });
}

void TimeScan::add_location(TLuaTable& entry, unsigned first_dot)
{
    // This relies on both passes reading a scan's entries in the same order. If the scan's first
    // dot is 4 and two locations exist already, the third entry gets dot 6.
    const LocationDot* dot = dots[first_dot + locations.size()].get();
    locations.push_back(std::make_unique<TargetLocation>(entry, items, dot, *clock));
}

void TimeScan::show_progress()
{
    unsigned complete = unsigned(std::count_if(dots.begin(), dots.end(), [](const auto& dot) {
        return dot->is_complete();
    }));
    // For example, 9 finished dots of 36 show as 25. Only Init calls this, so the figure stands
    // for the whole opening.
    unsigned percent = remap(complete, 0u, unsigned(dots.size()), 0u, 100u);
    VisualItem* text = items.get_set("progress_text")->get_item(0);
    conditional_panic(!text, "Set 'progress_text' has no item 0 to show the progress");
    text->set_text(localize("time_scan_progress", str::getFormatted("%3u", percent)));
}

// --- Frames ---

bool TimeScan::OnTaskAnimate()
{
    kill_requester_voice();
    redraw();
    items.update_time();
    // Init leaves the list empty on the first opening, which makes this frame act as if a fade-out
    // had just ended. The list is filled from here on, so this runs once.
    if (locations.empty()) {
        fadeout_completed();
        play_sound("time_scan_first_visit");
    }
    if (fade_out || fade_in) {
        update_fades();
    } else {
        // The tutorial and the change of scan wait for a frame without a fade, so a running
        // fade-out cannot advance the index a second time.
        show_tutorial();
        if (is_new_scan_available())
            activate_new_scan();
    }
    animate_locations();
    return true;
}

void TimeScan::update_fades()
{
    if (fade_out) {
        fade_out->update_time();
        if (fade_out->is_complete())
            fadeout_completed();
        // Even when the fade-out has just ended, the new fade-in gets its first update on the next
        // frame.
        return;
    }
    fade_in->update_time();
    if (fade_in->is_complete())
        fade_in.reset();
}

void TimeScan::show_tutorial()
{
    if (!game().is_requester_enabled(TUTORIAL_REQUESTER))
        return;
    start_requester_voice("tutorial_time_scan");
    display_requester(this, localize("tutorial_time_scan"), false, true, "tutorial_requester_title");
    game().requester_shown(TUTORIAL_REQUESTER);
}

bool TimeScan::is_new_scan_available() const
{
    // True for an empty list too, but the caller has filled it by now and a scan without visits
    // panics in Init.
    return std::all_of(locations.begin(), locations.end(), [](const auto& l) { return l->is_finished(); });
}

void TimeScan::activate_new_scan()
{
    const unsigned index = game().get_time_scan_index();
    // With 5 scans, index 4 is the last and stays stored.
    if (index + 1 >= scan_count()) {
        // The last scan is finished: the game is complete, there is nothing
        // to move on to.
        if (!game_completion_announced)
            play_sound("time_scan_activated");
        game_completion_announced = true;
        return;
    }
    play_sound("time_scan_activated");
    // From here on draw_dots counts the finished scan among the others, so its dots show again
    // beneath the locations that shrink into them.
    game().set_time_scan_index(index + 1);
    fade_out = start_fade();
}

void TimeScan::fadeout_completed()
{
    // Reads the index that activate_new_scan has already advanced, so these are the next scan's
    // locations. On the first opening the index is unchanged and there is no fade-out to reset.
    initialize_locations();
    fade_out.reset();
    fade_in = start_fade();
}

SequencerPtr TimeScan::start_fade() const
{
    return BasicSequencer::create(FADE_MS, 0, *clock, true);
}

void TimeScan::animate_locations()
{
    const unsigned now = clock->GetTime();
    // Unsigned subtraction stays right when the clock's counter wraps. Time beyond the cap is
    // dropped, not caught up: a stall of 3500 ms counts as 1000.
    const unsigned elapsed = std::min(now - last_frame_time, MAX_FRAME_STEP_MS);
    last_frame_time = now;
    for (const auto& location : locations) {
        location->update_scale(elapsed);
        location->update_animation();
    }
    for (const auto& dot : dots)
        dot->update_time();
}

// --- Input ---

void TimeScan::mouse_position(TPoint point)
{
    // During a fade nothing counts as hovered, so locations already grown head back to their rest
    // scale.
    if (is_fading())
        point = NOWHERE;
    for (const auto& location : locations) {
        const bool over = location->is_over(point);
        // The old target scale tells whether the pointer has just arrived, so the sound plays once
        // per entry. It has to be read before the new target is set below.
        if (over && location->get_target_scale() < TargetLocation::HOVER_SCALE)
            play_sound("time_scan_mouse_over");
        location->set_target_scale(over ? TargetLocation::HOVER_SCALE : TargetLocation::REST_SCALE);
        location->set_floating(!over);
    }
}

bool TimeScan::OnMouseMove(const TPoint& point)
{
    // As a listener the screen also hears moves outside itself, and when
    // the pointer leaves.
    TWindowManager::GetInstance()->AddMouseListener(this);
    buttons.mouse_moved(point);
    mouse_position(point);
    return true;
}

bool TimeScan::OnMouseUp(const TPoint& point)
{
    buttons.mouse_up();
    mouse_position(point);
    return true;
}

bool TimeScan::OnMouseLeave()
{
    buttons.mouse_up();
    mouse_position(NOWHERE);
    return true;
}

bool TimeScan::OnMouseDown(const TPoint& point)
{
    if (is_fading())
        return true;
    mouse_position(point);
    // The buttons come first, so a press they handle never selects a location beneath them.
    if (buttons.mouse_down(point))
        return true;
    for (const auto& location : locations)
        if (location->is_over(point)) {
            handle_location_click(*location);
            // One press selects at most one location, the first hit in list order.
            break;
        }
    return true;
}

void TimeScan::handle_location_click(TargetLocation& location)
{
    if (location.is_finished())
        return;
    // The selection must be stored before leaving, since the hub looks for it on its next frame to
    // start the travel.
    game().select_screen(location.get_name());
    leave();
}

void TimeScan::back_to_time_machine()
{
    play_sound("button_click_alt");
    leave();
}

bool TimeScan::escape_pressed(TEvent::EKeyFlags)
{
    if (!is_fading())
        leave();
    return true;
}

void TimeScan::leave()
{
    if (ExtendedSoundManager* sound = ExtendedSoundManager::get_instance())
        sound->pop_music_list();
    quit_to_window(HUB_WINDOW);
}

// --- Drawing ---

void TimeScan::Draw()
{
    items.update_time();
    TRenderer* renderer = TRenderer::GetInstance();
    TBegin2d scope;
    renderer->SetFilteringMode(TRenderer::kFilterLinear);
    renderer->SetTextureMapMode(TRenderer::kMapWrap, TRenderer::kMapWrap);
    items.draw(1);

    // Clipping rectangles are in screen coordinates.
    TRect screen;
    GetWindowRect(&screen);
    // With the window at (100, 50), the map area's corner (79, 41) becomes (179, 91).
    TRect area(MAP_AREA.left + screen.left, MAP_AREA.top + screen.top, MAP_AREA.right + screen.left,
               MAP_AREA.bottom + screen.top);
    TRect clip = clip_rectangle(renderer, area);
    // The map may lie wholly outside the current clipping area; then there is nothing to push or
    // draw.
    if (clip.left < clip.right && clip.top < clip.bottom) {
        renderer->PushClippingRectangle(to_unsigned(clip));
        draw_dots();
        draw_locations();
        renderer->PopClippingRectangle();
    }
    scope.Done();
}

void TimeScan::draw_dots() const
{
    const unsigned current = game().get_time_scan_index();
    for (unsigned scan = 0; scan < scan_count(); ++scan) {
        // The current scan shows as locations instead of dots. Before the first frame of the first
        // opening it has none yet, so its dots are drawn.
        if (scan == current && !locations.empty())
            continue;
        // The closing entry of scan_starts lets the last scan find its end here like the others.
        for (unsigned i = scan_starts[scan]; i < scan_starts[scan + 1]; ++i)
            dots[i]->draw_at(dots[i]->get_position(), 1.0f, 1.0f);
    }
}

float TimeScan::location_presence() const
{
    if (fade_out)
        return 1 - fade_out->get_progress();
    return fade_in ? fade_in->get_progress() : 1.0f;
}

void TimeScan::draw_locations() const
{
    const float presence = location_presence();
    for (const auto& location : locations)
        location->draw(presence);
}

} // namespace torvik_interactive
