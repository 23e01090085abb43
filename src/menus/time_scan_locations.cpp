/*
 * Builds the dots and thumbnails of the scene selection from script table entries and the saved
 * scene records, then moves and draws them. Both constructors look the visit kind up in one table,
 * settle the finished state once and create a random path. After that the update calls advance the
 * path, and drawing and hit tests use the position it gives. A location asks its dot for its
 * position at each draw, so the dot must outlive the location.
 */
#include "src/menus/time_scan_locations.h"

#include "core/base/random.h"
#include "core/render/text_graphic.h"
#include "script/lua.h"
#include "src/core/config_readers.h"
#include "src/core/image.h"
#include "src/core/keyed_animation.h"
#include "src/core/localize.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/visual_item_set.h"
#include "src/game/game_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace torvik_interactive {

const char* const IMP_TYPE_STRING = "imp";
const char* const FAR_TYPE_STRING = "far";
const char* const CAF_KID_TYPE_STRING = "cafkid";

const TVec2 DOT_AREA_MIN(32, 45);
const TVec2 DOT_AREA_MAX(637, 523);
const TVec2 THUMBNAIL_TO_ICON_OFFSET(76.5f, -21.5f);
const TColor COMPLETE_DOT_COLOR(0.1372f, 0.5f, 0.9843f, 1.0f);
const TColor INCOMPLETE_DOT_COLOR(1, 1, 1, 1);

namespace {

// What the scene selection knows of each visit kind: the scene progress
// that finishes it, its icons and its title.
struct VisitKind {
    const char* name;
    unsigned finished_progress;
    const char* open_icon;
    const char* finished_icon;
    const char* title_key;
};

// The row number is the visit kind: find_visit_kind returns it, CAF_KID_KIND names row 2 and the
// icon states are computed from it. Reordering the rows means changing all of these together.
const VisitKind VISIT_KINDS[VISIT_KIND_COUNT] = {
    {IMP_TYPE_STRING, 2, "scene_select_pr_iconimp", "scene_select_pr_iconimpfinished", "imp_title"},
    {FAR_TYPE_STRING, 4, "scene_select_pr_iconfar", "scene_select_pr_iconfarfinished", "far_title"},
    {CAF_KID_TYPE_STRING, 6, "scene_select_pr_iconcaf", "scene_select_pr_iconcaffinished", "caf_title"},
};

const unsigned CAF_KID_KIND = 2;

// The dot's random offset reaches this far from the visit's position, and
// its path this far from the offset point.
const float DOT_SCATTER = 80.0f;
const TVec2 DOT_DRIFT(10, 10);
const unsigned DOT_PATH_POINTS = 10;
const float LOCATION_DRIFT = 20.0f;
const unsigned LOCATION_PATH_POINTS = 20;
const unsigned LOCATION_SEED_FACTOR = 1025;
const float DRIFT_SPEED = 2.0f;

// The hovered location's title: the scene's name over the visit's title,
// centred below the location.
const char* const TITLE_FONT = "fonts/arial.mvec";
const unsigned TITLE_FONT_SIZE = 15;
const int TITLE_BOX_WIDTH = 800;
const int TITLE_BOX_HEIGHT = 600;
const int TITLE_GAP = 49;
// Lies between REST_SCALE and HOVER_SCALE, so a title shows only on a location that is fully faded
// in and has all but finished growing.
const float TITLE_SHOWN_SCALE = 0.99f;
// Rate of the hover growth: scale units times frame milliseconds.
const float SCALE_RATE = 200.0f;

const char* const ICON_SHADOW_SET = "scene_select_pr_iconshadowstandalone";
const char* const THUMBNAIL_SHADOW_SET = "scene_select_pr_thumbsceneshadowstandalone";

str read_name(TLuaTable& entry)
{
    return get_required_string(entry, "name", "Internal name of the visit location was not specified");
}

// The entry's visit kind; an unknown one panics with the message of the
// dots or of the locations.
unsigned read_visit_kind(TLuaTable& entry, bool location)
{
    str visit = get_required_string(entry, "visit", "Type of visit not specified");
    unsigned kind = find_visit_kind(visit);
    // Callers index VISIT_KINDS with the result, so VISIT_KIND_COUNT, one past the last row, must
    // not be returned from here.
    if (kind == VISIT_KIND_COUNT)
        panic(location ? "Unsupported type of visit specified: '%s'" : "Incorrect type of visit '%s' specified",
              visit.c_str());
    return kind;
}

TPoint read_position(TLuaTable& entry)
{
    TablePtr position(entry.GetTable("position"));
    conditional_panic(!position, "Original position of the item was not specified");
    return initialize(*position, TPoint());
}

StandardScreenState scene_record(const str& name)
{
    StandardScreenState state;
    game().get_screen_state(state, name);
    return state;
}

TVec2 path_values(const KeyedAnimation& movement)
{
    // The paths run between TVec3 bounds, hence room for three values; z is 0 in both bounds and
    // is dropped.
    float values[3];
    movement.get_values(values);
    return TVec2(values[0], values[1]);
}

TVec3 vec3(TVec2 v)
{
    return TVec3(v.x, v.y, 0);
}

void draw_active_image(const VisualItemSet* set, TVec2 centre, float scale)
{
    VisualItemSet::get_required_active_image(set)->draw_at(centre, scale, 1.0f);
}

} // namespace

unsigned find_visit_kind(const str& visit)
{
    for (unsigned kind = 0; kind < VISIT_KIND_COUNT; ++kind)
        if (visit == VISIT_KINDS[kind].name)
            return kind;
    return VISIT_KIND_COUNT;
}

// --- LocationDot ---

TimeScan::LocationDot::LocationDot(TLuaTable& entry, TRandom& random, VisualItemSet* dot_set, TClock& clock)
    : dot_set(dot_set)
{
    str name = read_name(entry);
    unsigned progress = scene_record(name).get_progress();
    unsigned kind = read_visit_kind(entry, false);
    complete = progress >= VISIT_KINDS[kind].finished_progress;

    TVec2 position = to_vec2(read_position(entry));
    // The offset takes its two draws as separate statements, y first. Swapping them, or making
    // them arguments of one call, could change where the dots land. A draw of 0.25 gives 2 * 0.25
    // * 80 - 80 = -40.
    float dy = 2 * unit_draw(random) * DOT_SCATTER - DOT_SCATTER;
    float dx = 2 * unit_draw(random) * DOT_SCATTER - DOT_SCATTER;
    // A visit at x 40 with an offset of -30 would land at 10 and is moved to the area's left edge,
    // 32.
    base_position = min(max(position + TVec2(dx, dy), DOT_AREA_MIN), DOT_AREA_MAX);

    // The path stays inside the dot area.
    TVec2 upper = min(base_position + DOT_DRIFT, DOT_AREA_MAX) - base_position;
    // Both limits are relative to the base. With a base x of 35 the lower one is max(25, 32) - 35
    // = -3 and the upper one 10, so this dot may drift 3 px left but 10 px right. The base was
    // clamped before, so the lower limit is at most 0 and the upper at least 0.
    TVec2 lower = max(base_position - DOT_DRIFT, DOT_AREA_MIN) - base_position;
    // The path draws from the same generator as the offsets, so another number of points here also
    // shifts the dots made after this one.
    movement.reset(create_random_movement(TVec3(0, 0, 0), vec3(lower), vec3(upper), DRIFT_SPEED, DOT_PATH_POINTS,
                                          clock, &random));
}

TimeScan::LocationDot::~LocationDot() = default;

TVec2 TimeScan::LocationDot::get_position() const
{
    return base_position + path_values(*movement);
}

void TimeScan::LocationDot::update_time()
{
    movement->update_time();
}

void TimeScan::LocationDot::draw_at(TVec2 centre, float scale, float alpha) const
{
    Image* image = VisualItemSet::get_required_active_image(dot_set);
    // Dots given the same set share its image, so the tint has to be set before each draw;
    // otherwise a dot would take the colour of the one drawn before it.
    image->set_tint_color(complete ? COMPLETE_DOT_COLOR : INCOMPLETE_DOT_COLOR);
    image->draw_at(centre, scale, alpha);
}

// --- TargetLocation ---

TimeScan::TargetLocation::TargetLocation(TLuaTable& entry, VisualItemManager& items, const LocationDot* dot,
                                         TClock& clock)
    : dot(dot)
{
    name = read_name(entry);
    StandardScreenState record = scene_record(name);
    unsigned kind = read_visit_kind(entry, true);
    const VisitKind& visit = VISIT_KINDS[kind];
    bool finished = record.get_progress() == visit.finished_progress;
    // The first two kinds have an open and a finished state each: "far" is kind 1, giving 2 or 3.
    // "cafkid" has a third state, so it gets a branch of its own, where finished is tested first
    // and the clean-and-fix flag counts only while the visit is unfinished.
    if (kind == CAF_KID_KIND)
        icon_state = finished ? CAF_FINISHED : record.get_u8(CLEAN_AND_FIX_DONE_OFFSET) ? CAF_FIXED : CAF_OPEN;
    else
        icon_state = kind * 2 + (finished ? 1 : 0);
    // CAF_FIXED has no picture of its own: it takes the open icon, and only icon_state tells the
    // two apart.
    icon_set = items.get_set(finished ? visit.finished_icon : visit.open_icon);

    position = read_position(entry);
    unsigned index = game().get_scene_index(name);
    // The index is padded to two digits: scene 7 asks for the set ending in "07".
    thumbnail_set = items.get_set(str::getFormatted("scene_select_pr_thumbscene%2.2u", index));

    TRandom random;
    // A local generator, so the draws made here leave the dots' sequence alone. Scene 3 seeds it
    // with 3 * 1025 = 3075.
    random.Seed(index * LOCATION_SEED_FACTOR);
    movement.reset(create_random_movement(TVec3(0, 0, 0), TVec3(-LOCATION_DRIFT, -LOCATION_DRIFT, 0),
                                          TVec3(LOCATION_DRIFT, LOCATION_DRIFT, 0), DRIFT_SPEED,
                                          LOCATION_PATH_POINTS, clock, &random));
    icon_shadow_set = items.get_set(ICON_SHADOW_SET);
    thumbnail_shadow_set = items.get_set(THUMBNAIL_SHADOW_SET);
    // Gives hit tests and drawing a valid place before the first update_animation.
    animated_position = to_vec2(position);
    // Last, as nothing after it may panic and leave it behind.
    str title = str("<font size=\"20\" color=\"ffffff\">") + localize(str("play_game_") + name) + "</font><br>"
                + localize(visit.title_key);
    text = TTextGraphic::Create(title, TITLE_BOX_WIDTH, TITLE_BOX_HEIGHT, TTextGraphic::kCenter, TITLE_FONT,
                                TITLE_FONT_SIZE, TColor(1, 1, 1, 1));
}

TimeScan::TargetLocation::~TargetLocation()
{
    // The text is held by a raw pointer and belongs to this object; as copying is deleted, it is
    // destroyed once.
    TTextGraphic::Destroy(text);
}

bool TimeScan::TargetLocation::is_finished() const
{
    return icon_state == IMP_FINISHED || icon_state == FAR_FINISHED || icon_state == CAF_FINISHED;
}

bool TimeScan::TargetLocation::update_scale(unsigned elapsed)
{
    if (scale == target_scale)
        return false;
    // Elapsed 0 (the first frame) reaches the target at once.
    float step = elapsed ? SCALE_RATE / float(elapsed) : HUGE_VALF;
    // The min and max land exactly on the target, which is what lets the equality test above end
    // the movement. The call that lands there still returns true; the next one returns false.
    scale = scale < target_scale ? std::min(scale + step, target_scale) : std::max(scale - step, target_scale);
    return true;
}

void TimeScan::TargetLocation::update_animation()
{
    movement->update_time();
    // Worked out from the fixed position each time, not added to the last result, so no error
    // builds up.
    animated_position = to_vec2(position) + path_values(*movement);
}

void TimeScan::TargetLocation::set_floating(bool floating)
{
    SequencerPtr sequencer = movement->get_sequencer();
    if (floating)
        sequencer->resume();
    else
        sequencer->pause();
}

bool TimeScan::TargetLocation::is_over(TPoint point) const
{
    TVec2 d = to_vec2(point) - animated_position;
    // The distances are cut to whole pixels before the test. At scale 0.7 half the side is 32.2,
    // so 32.9 px away still counts as inside and 33 does not.
    float half = THUMBNAIL_SIZE * scale * 0.5f;
    return float(std::abs(truncate_to_int(d.x))) < half && float(std::abs(truncate_to_int(d.y))) < half;
}

void TimeScan::TargetLocation::draw(float presence) const
{
    float s = presence * scale;
    // Presence counts twice for the icon, so it trails the thumbnail as the location grows:
    // presence 0.5 at scale 0.7 draws the thumbnail at 0.35 and the icon at 0.175. Its offset
    // shrinks by the same factor, which keeps it tucked in near the centre.
    float icon_scale = presence * s;
    TVec2 from = dot->get_position();
    TVec2 centre = from + (animated_position - from) * presence;
    TVec2 icon_centre = centre + THUMBNAIL_TO_ICON_OFFSET * icon_scale;

    // Both shadows go first so that neither falls on a picture; the thumbnail goes last and covers
    // the icon where they overlap.
    draw_active_image(thumbnail_shadow_set, centre, s);
    draw_active_image(icon_shadow_set, icon_centre, icon_scale);
    draw_active_image(icon_set, icon_centre, icon_scale);
    draw_active_image(thumbnail_set, centre, s);
    // The dot fades out over the growing thumbnail. At presence 0 it has scale 1 and full alpha at
    // its own position, just like a plain dot, so the change between the two does not jump.
    if (presence < 1)
        dot->draw_at(centre, std::max(1.0f, s * THUMBNAIL_SIZE / 6), 1 - presence);
    if (s >= TITLE_SHOWN_SCALE)
        draw_title();
}

TRect TimeScan::TargetLocation::get_title_bounds(TVec2 centre) const
{
    TRect bounds;
    text->GetTextBounds(&bounds);
    // Centres the laid-out text, not its box: bounds of 300 to 500 around x 200 give left = 200 -
    // 400 = -200, and so a rectangle from 100 to 300.
    int left = truncate_to_int(centre.x) - (bounds.left + bounds.right) / 2;
    int top = truncate_to_int(centre.y) + TITLE_GAP;
    return TRect(left + bounds.left, top, left + bounds.right, top + bounds.bottom - bounds.top);
}

void TimeScan::TargetLocation::draw_title() const
{
    // Draw takes the whole box the text was created with, so the shift in get_title_bounds is
    // undone here: bounds.top 280 shown at 149 puts the box's top at -131.
    TRect bounds, shown = get_title_bounds(animated_position);
    text->GetTextBounds(&bounds);
    // The text's box, placed so that its laid-out bounds fall there.
    int left = shown.left - bounds.left, top = shown.top - bounds.top;
    text->Draw(TRect(left, top, left + TITLE_BOX_WIDTH, top + TITLE_BOX_HEIGHT), 1.0f, 0, 1.0f);
}

} // namespace torvik_interactive
