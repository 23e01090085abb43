/*
 * Runs a jigsaw played inside a window. Init loads the pictures, then builds the pieces from a
 * seeded scatter and the saved mask, so layout and progress are settled before the first frame.
 * Mouse and key handlers move a piece between three states: loose on the track, carried by the
 * pointer, or fixed in the picture. piece_fixed stores each step and, on the last piece, starts
 * the colour fade; OnTaskAnimate watches that fade, shows the requester and then leaves. The flags
 * completing, finished and left go from false to true and are never reset, so a window plays
 * through once.
 */
#include "src/menus/scene_puzzle_minigame.h"

#include "core/base/random.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/render/vertex.h"
#include "core/task/clock.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_style.h"
#include "src/core/callback.h"
#include "src/core/config_readers.h"
#include "src/core/dialogs.h"
#include "src/core/image.h"
#include "src/core/keyed_animation.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"
#include "src/game/game_state.h"
#include "src/game/screen_state.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace torvik_interactive {

namespace {

const char* const IMAGE_DIRECTORY = "minigames/scene_puzzle/images/";
const char* const BACKGROUND_ITEMS = "background_items";
// The scene's own tables, drawn in this order.
const char* const SCENE_TABLES[] = {"full_bellow", "pieces", "full_over"};
const char* const GRAY_SCENE_SET = "puzzle_bg_pr_grayscene";
const char* const COLOR_SCENE_SET = "puzzle_bg_pr_colorscene";
const char* const CODE_TEXT_SET = "code_stabilized";
const char* const PIECES_TEXT_SET = "pieces_fixes";
const char* const PIECE_PREFIX = "puzzle_pr_piece";
const char* const BACK_BUTTON = "scene_puzzle_pr_buttonback";
// Left over from the scene selection's art, which the puzzle's shares.
const char* const HIDDEN_PREFIXES[] = {"scene_select_pr_icon", "scene_select_pr_thumb"};

const char* const HUB_WINDOW = "time_machine";
const char* const TIME_SCAN_DIALOG = "time_scan";
const char* const TIME_SCAN_SCRIPT = "time_scan/show_time_scan.lua";
const char* const REQUESTER_TITLE = "requester_title";

const unsigned COLOR_FADE_IN_MS = 1000;
const uint32_t SEED_FACTOR = 65537;
// A loose piece lies up to this far from its point on the track, in
// whole pixels either way.
const int SCATTER = 20;

// Image takes its angle as a fraction of a full turn, so a piece with rotation 3 is drawn at 0.75.
const float QUARTER_TURN = 0.25f;
const TVec2 NATURAL_SIZE(1, 1);

} // namespace

const TVec2 ScenePuzzleMinigame::INNER_SCENE_TOP_CORNER(166, 179);
// With the right and bottom edges outside, this accepts x from 166 to 645 and y from 178 to 537.
const TRect ScenePuzzleMinigame::PLACEMENT_AREA(166, 178, 646, 538);
// The track runs up the left side, across the top and down the right: 368 + 650 + 368 = 1386
// pixels.
const std::vector<TVec2> ScenePuzzleMinigame::TRACK_POINTS = {
    TVec2(75, 443), TVec2(75, 75), TVec2(725, 75), TVec2(725, 443)};

// --- Pieces ---

void ScenePuzzleMinigame::PieceInfo::draw(TVec2 centre, unsigned turns) const
{
    // A set without an active image draws nothing here, whereas get_distance insists on having
    // one.
    if (const Image* image = VisualItemSet::get_active_image(set))
        image->draw_rotated_at(centre, NATURAL_SIZE, 1.0f, float(turns) * QUARTER_TURN);
}

void ScenePuzzleMinigame::PieceInfo::draw() const
{
    if (!fixed)
        draw(loose_position, rotation);
}

bool ScenePuzzleMinigame::PieceInfo::is_over(TPoint point) const
{
    // Fixed pieces never answer, so a click on the finished part of the picture cannot pick one up
    // again.
    if (fixed)
        return false;
    const Image* image = VisualItemSet::get_active_image(set);
    // Position, size and angle must match those draw() uses, or the clickable pixels would drift
    // from the visible ones.
    return image && image->is_on_rotated_image(point, 0, loose_position, NATURAL_SIZE, float(rotation) * QUARTER_TURN);
}

float ScenePuzzleMinigame::PieceInfo::get_distance(TPoint point) const
{
    // The centre comes from the image in its set, which initialize_pieces places relative to the
    // scene's corner, so this measures to the piece's final place even while the piece lies on the
    // track.
    const Image* image = VisualItemSet::get_required_active_image(set);
    return (to_vec2(point) - image->get_center_position()).Length();
}

// --- The track and the scatter ---

float ScenePuzzleMinigame::track_length(const std::vector<TVec2>& points)
{
    float length = 0;
    // Starts at the second point, so a list of no points or one has length 0.
    for (size_t i = 1; i < points.size(); ++i)
        length += (points[i] - points[i - 1]).Length();
    return length;
}

// Walks the segments, using up the offset as it goes. For offset 500 on TRACK_POINTS the first
// segment takes 368 and leaves 132; the second is 650 long, so the result lies 132 pixels along
// it, at (207, 75).
TVec2 ScenePuzzleMinigame::position_in_offset(const std::vector<TVec2>& points, float offset)
{
    if (points.empty())
        return TVec2(0, 0);
    for (size_t i = 1; i < points.size(); ++i) {
        TVec2 segment = points[i] - points[i - 1];
        float length = segment.Length();
        // An offset that falls exactly on a corner ends the earlier segment with t = 1, which is
        // the same point as the start of the next.
        if (length >= offset) {
            // Two equal points would divide by zero, and a negative offset would run backwards off
            // the track; both give the segment's start instead.
            float t = length > 0 ? std::min(std::max(offset / length, 0.0f), 1.0f) : 0.0f;
            return points[i - 1] + segment * t;
        }
        offset -= length;
    }
    // Also catches an offset that rounding has pushed slightly past the track's length.
    return points.back();
}

// Splits the draw into 41 equal steps around zero: 0 gives -20, 0.5 gives floor(20.5) - 20 = 0,
// and 0.99 gives floor(40.59) - 20 = 20.
int ScenePuzzleMinigame::offset_from_draw(float u)
{
    // A draw that rounded up to 1 would give 21, a pixel past the spread.
    int offset = int(std::floor(u * float(2 * SCATTER + 1))) - SCATTER;
    return std::min(offset, SCATTER);
}

unsigned ScenePuzzleMinigame::rotation_from_draw(float u)
{
    // A draw that rounded up to 1 would give a full turn, which looks
    // upright but would never count as upright.
    return unsigned(std::floor(u * float(QUARTER_TURNS))) % QUARTER_TURNS;
}

std::vector<ScenePuzzleMinigame::LooseSpot> ScenePuzzleMinigame::scatter(unsigned scene_index, unsigned count)
{
    TRandom random;
    // The layout depends on the sequence of draws as well as on the seed: first the shuffle, then
    // x, y and rotation for each spot. Adding, dropping or reordering a draw changes where a
    // scene's pieces lie.
    random.Seed(scene_index * SEED_FACTOR);
    const float length = track_length(TRACK_POINTS);
    std::list<unsigned> numbers;
    for (unsigned i = 0; i < count; ++i)
        numbers.push_back(i);
    // Piece numbers in the order they will lie along the track, so the returned spots are in track
    // order and not in index order.
    std::list<unsigned> order;
    randomly_select_from_container(order, numbers, count, &random);

    std::vector<LooseSpot> spots;
    unsigned i = 0;
    for (unsigned index : order) {
        // A single piece has no spread: the empty range maps it onto the
        // track's start.
        float offset = remap(float(i++), 0.0f, float(count - 1), 0.0f, length);
        // Four pieces get the offsets 0, 462, 924 and 1386, so both ends of the track are
        // occupied.
        LooseSpot spot;
        spot.index = index;
        spot.position = position_in_offset(TRACK_POINTS, offset);
        spot.position.x += float(offset_from_draw(unit_draw(random)));
        spot.position.y += float(offset_from_draw(unit_draw(random)));
        spot.rotation = rotation_from_draw(unit_draw(random));
        spots.push_back(spot);
    }
    return spots;
}

str ScenePuzzleMinigame::code_text(unsigned fixed, unsigned count)
{
    // The count must not be zero. 4 of 16 pieces give 25, which the format pads to three
    // characters so that the text keeps its length up to 100.
    unsigned percent = remap(fixed, 0u, count, 0u, 100u);
    return localize("scene_puzzle_code_stabilized", str::getFormatted("%3u", percent));
}

str ScenePuzzleMinigame::pieces_text(unsigned fixed)
{
    return localize("scene_puzzle_pieces_fixed", str::getFormatted("%2u", fixed));
}

// --- The window ---

TWindow* ScenePuzzleMinigameDynamicCreate()
{
    return new ScenePuzzleMinigame();
}

ScenePuzzleMinigame::ScenePuzzleMinigame() = default;

// --- Init ---

void ScenePuzzleMinigame::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    clock = get_required_clock(this, "The scene puzzle");
    require_game_state("The scene puzzle");
    FindParentModal()->SetDefaultFocus(this);
    const unsigned start_time = clock->GetTime();

    // The sets have to exist before the steps below, because the animations, the back button and
    // the pieces look them up by name.
    initialize_items(style);
    items.initialize_item_animations(style, BACKGROUND_ITEMS, *clock, start_time, nullptr);
    buttons.add_button("back", true, items, BACK_BUTTON, str(),
                       create_callback(this, &ScenePuzzleMinigame::back_button_pressed), true);
    initialize_pieces();

    items.set_particle_clock(*clock);
    start_screen_frames(this);
    clock->Start();
}

void ScenePuzzleMinigame::initialize_items(TWindowStyle& style)
{
    scene_name = get_required_string(style, "scene_name", "Name of scene was not specified");
    // The shared art comes from a fixed directory, the scene's own tables from one named in the
    // description; the shared art goes in first and so lies underneath.
    items.initialize_items(style, BACKGROUND_ITEMS, IMAGE_DIRECTORY);
    str scene_images = get_required_string(style, "scene_images_dir",
                                           "Directory with scene specific images was not specified");
    for (const char* table : SCENE_TABLES)
        items.initialize_items(style, table, scene_images);

    for (const char* prefix : HIDDEN_PREFIXES) {
        std::list<VisualItemSet*> hidden;
        items.gather_sets_with_prefix(hidden, prefix);
        set_enabled(hidden, false);
    }
    gray_scene = items.get_set(GRAY_SCENE_SET);
    color_scene = items.get_set(COLOR_SCENE_SET);
    gray_scene->set_relative_position(INNER_SCENE_TOP_CORNER);
    color_scene->set_relative_position(INNER_SCENE_TOP_CORNER);
    // Stays off until piece_fixed has counted the last piece.
    color_scene->set_enabled(false);
    code_text_item = find_text_item(CODE_TEXT_SET);
    pieces_text_item = find_text_item(PIECES_TEXT_SET);
}

VisualItem* ScenePuzzleMinigame::find_text_item(const char* set_name)
{
    // The item is kept for as long as the window lives, since update_counters rewrites its text
    // after each fixed piece.
    VisualItem* item = items.get_set(set_name)->get_item(0);
    conditional_panic(!item, "Set '%s' has no item 0 to carry its text", set_name);
    return item;
}

void ScenePuzzleMinigame::initialize_pieces()
{
    StandardScreenState record;
    game().get_screen_state(record, scene_name);
    const uint32_t mask = record.get_prepared_mask();
    std::list<VisualItemSet*> sets;
    // The number of sets is found by prefix, but below each set is fetched by its number. Pieces
    // numbered 0, 1 and 3 count as three, and the search for number 2 then fails.
    items.gather_sets_with_prefix(sets, PIECE_PREFIX);
    const unsigned count = unsigned(sets.size());
    // No piece would leave the counters dividing by zero; a 33rd would
    // share its bit of the mask with the first.
    conditional_panic(count == 0 || count > MAX_PIECES, "The scene puzzle of '%s' has %u pieces: 1 to %u are allowed",
                      scene_name.c_str(), count, MAX_PIECES);

    // carried_piece points at an element of this vector, so pieces must not be added, removed or
    // reordered once play has begun.
    pieces.reserve(count);
    for (const LooseSpot& spot : scatter(game().get_scene_index(scene_name), count)) {
        PieceInfo piece;
        piece.index = spot.index;
        piece.loose_position = spot.position;
        piece.rotation = spot.rotation;
        // A gap in the numbering panics here, naming the missing set.
        piece.set = items.get_set(str::getFormatted("%s%u", PIECE_PREFIX, spot.index));
        piece.set->set_relative_position(INNER_SCENE_TOP_CORNER);
        // A mask of 5 is binary 101, so pieces 0 and 2 start fixed. The modulo keeps the shift
        // below 32, beyond which it would be undefined.
        piece.fixed = (mask >> (spot.index % MAX_PIECES)) & 1;
        // A piece's set is enabled exactly when the piece is fixed: the item manager then draws
        // it, while a loose piece is drawn by PieceInfo. Changing one without the other would show
        // the piece twice or not at all.
        piece.set->set_enabled(piece.fixed);
        pieces.push_back(piece);
    }
    update_counters();
}

unsigned ScenePuzzleMinigame::fixed_count() const
{
    return unsigned(std::count_if(pieces.begin(), pieces.end(), [](const PieceInfo& p) { return p.fixed; }));
}

void ScenePuzzleMinigame::update_counters()
{
    const unsigned fixed = fixed_count();
    code_text_item->set_text(code_text(fixed, unsigned(pieces.size())));
    pieces_text_item->set_text(pieces_text(fixed));
}

// --- The frame ---

bool ScenePuzzleMinigame::OnTaskAnimate()
{
    redraw();
    // Tested first, so the frame that follows the closed requester leaves at once and cannot open
    // a second one.
    if (finished) {
        switch_to_time_scan();
        return true;
    }
    items.update_time();
    // Not animated while the requester is on top: the frame after it
    // closed finds the puzzle finished.
    KeyedAnimation* fade = completing ? color_scene->get_transparency_animation() : nullptr;
    // fade is null until completing is set, so the pointer has to be tested before its sequencer
    // is asked.
    if (fade && fade->get_sequencer()->is_complete()) {
        display_requester(this, localize("scene_puzzle_complete"), false, false, REQUESTER_TITLE);
        finished = true;
    }
    return true;
}

void ScenePuzzleMinigame::Draw()
{
    items.update_time();
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetFilteringMode(TRenderer::kFilterLinear);
    TBegin2d scope;
    renderer->SetTextureMapMode(TRenderer::kMapWrap, TRenderer::kMapWrap);
    items.draw(1);
    // Loose pieces lie over the pictures in vector order, which select_piece walks backwards to
    // find the topmost. The carried one is left out here and drawn last, above the others.
    for (const PieceInfo& piece : pieces)
        if (&piece != carried_piece.get())
            piece.draw();
    if (carried_piece)
        carried_piece.draw(VisualItemSet::get_active_image(carried_piece->set));
    scope.Done();
}

// --- Input ---

bool ScenePuzzleMinigame::OnMouseDown(const TPoint& point)
{
    carried_piece.move_to(point);
    if (completing)
        return true;
    // A carried piece takes the click before the buttons do, so the back button reacts to a press
    // only when nothing is carried.
    if (carried_piece)
        mouse_down_with_selected_piece(point);
    else if (!buttons.mouse_down(point))
        select_piece(point);
    return true;
}

bool ScenePuzzleMinigame::OnExtendedMouseEvent(const TPoint&, TPlatform::ExtendedMouseEvents event)
{
    if (event == TURN_BUTTON)
        rotate_piece();
    return true;
}

bool ScenePuzzleMinigame::OnMouseUp(const TPoint& point)
{
    carried_piece.move_to(point);
    buttons.mouse_up();
    return true;
}

bool ScenePuzzleMinigame::OnMouseMove(const TPoint& point)
{
    carried_piece.move_to(point);
    buttons.mouse_moved(point);
    return true;
}

bool ScenePuzzleMinigame::OnKeyDown(char key, unsigned flags)
{
    if (completing)
        return true;
    if (key == TURN_KEY)
        rotate_piece();
    else if (key == 'P' && (flags & TEvent::kFlagShift) && TPlatform::IsEnabled(TPlatform::kCheatMode))
        fix_all_pieces();
    return true;
}

bool ScenePuzzleMinigame::escape_pressed(TEvent::EKeyFlags)
{
    // Once the last piece is fixed, Escape no longer leaves; the window goes on to the fade and
    // the requester.
    if (completing)
        return true;
    if (carried_piece)
        drop_piece();
    else
        switch_to_time_scan();
    return true;
}

void ScenePuzzleMinigame::mouse_down_with_selected_piece(TPoint point)
{
    if (!PLACEMENT_AREA.Contains(point)) {
        select_piece(point);
        return;
    }
    // The turn tested is the one made in the hand, not the piece's stored rotation. Distance is
    // measured from the click: 12 pixels off sideways and 16 down is exactly 20 and still fits. A
    // miss leaves the piece in the hand.
    if (carried_piece.get_rotation() != 0 || carried_piece->get_distance(point) > PLACEMENT_DISTANCE)
        return;
    // The reference has to be taken before the drop empties carried_piece; it stays valid because
    // the piece itself lives in pieces.
    PieceInfo& piece = *carried_piece.get();
    carried_piece.drop();
    play_sound("scene_piece_fixed");
    piece_fixed(piece);
}

bool ScenePuzzleMinigame::select_piece(TPoint point)
{
    // The last drawn lies on top.
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        // The carried piece still has its old loose position, so without this test a click on that
        // empty spot would take it again instead of dropping it.
        if (&*piece == carried_piece.get() || !piece->is_over(point))
            continue;
        // Taking a piece while another is carried swaps them. The former one shows up at its old
        // spot, because carrying never changes loose_position or rotation.
        carried_piece.take(*piece, piece->rotation);
        play_sound("scene_piece_taken");
        return true;
    }
    // No loose piece lies under the click, so whatever is carried goes back to the track.
    drop_piece();
    return false;
}

void ScenePuzzleMinigame::drop_piece()
{
    carried_piece.drop();
}

void ScenePuzzleMinigame::rotate_piece()
{
    // The secondary button reaches this without the completing test that OnKeyDown makes, so the
    // test is repeated here.
    if (!completing && carried_piece.turn())
        play_sound("scene_piece_rotated");
}

// --- Progress ---

void ScenePuzzleMinigame::piece_fixed(PieceInfo& piece)
{
    // The flag comes first because the counters, the saved mask and the completion test below all
    // read it.
    piece.fixed = true;
    piece.set->set_enabled(true);
    update_counters();
    save_state();
    redraw();
    if (fixed_count() < pieces.size())
        return;
    color_scene->set_enabled(true);
    color_scene->set_transparency_animation(create_fadein_animation(COLOR_FADE_IN_MS, *clock));
    completing = true;
    play_sound("scene_pieces_complete");
}

void ScenePuzzleMinigame::fix_all_pieces()
{
    // A piece still in the hand would be fixed below and yet go on being drawn at the pointer.
    if (carried_piece)
        drop_piece();
    // Each call saves, but just the last one passes the completion test and starts the fade. With
    // nothing left loose the loop does nothing, so a running fade is not restarted.
    for (PieceInfo& piece : pieces)
        if (!piece.fixed)
            piece_fixed(piece);
}

void ScenePuzzleMinigame::save_state()
{
    // The stored record is read first, so that only its mask is replaced.
    StandardScreenState record;
    game().get_screen_state(record, scene_name);
    uint32_t mask = 0;
    for (const PieceInfo& piece : pieces)
        if (piece.fixed)
            mask |= uint32_t(1) << (piece.index % MAX_PIECES);
    // Pieces 0, 2 and 5 give 1 + 4 + 32 = 37. Twelve of twelve would give 4095, but the full value
    // is stored instead, so a complete scene is recognised without knowing its number of pieces.
    record.set_prepared_mask(fixed_count() == pieces.size() ? StandardScreenState::PREPARED : mask);
    game().set_screen_state(record, true);
}

// --- Leaving ---

void ScenePuzzleMinigame::back_button_pressed()
{
    play_sound("button_click");
    switch_to_time_scan();
}

void ScenePuzzleMinigame::switch_to_time_scan()
{
    if (left)
        return;
    // Set before the windows change, so a later frame or key press finds the way out already
    // taken.
    left = true;
    show_system_cursor(true);
    quit_to_window(HUB_WINDOW);
    // The top window is asked for after the quit, so the dialog is attached to what remains open
    // and not to this puzzle.
    TWindowManager* windows = TWindowManager::GetInstance();
    display_centered_dialog(windows->GetTopModalWindow(), TIME_SCAN_DIALOG, TIME_SCAN_SCRIPT, "", "");
}

} // namespace torvik_interactive
