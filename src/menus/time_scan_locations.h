#pragma once
// The two things the scene selection shows for a visit (see time_scan.h):
//
// LocationDot: a visit of any scan as a small dot, white while the visit is
// open and blue once it is finished. It floats slowly around a base point,
// which is the visit's map position moved by a random offset of up to 80 px
// and kept inside the dot area; the offsets and paths of all dots come from
// one generator in table order, so the map looks the same at every opening.
//
// TargetLocation: a visit of the current scan as a floating thumbnail of
// its scene with a visit icon (open, finished, or for "cafkid" also
// clean-and-fix done), and a title shown while it is hovered. It grows out
// of its paired dot when a scan fades in and shrinks back into it when the
// scan fades out. Its path is seeded by the scene's index, so a scene
// floats the same way wherever it appears.
//
// Both read the scene's progress from the game state as they are made.

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/base/vec.h"
#include "src/menus/time_scan.h"

#include <memory>

class TTextGraphic;

namespace torvik_interactive {

class KeyedAnimation;

// The visit types of a scan entry, in the order a scene's visits come.
extern const char* const IMP_TYPE_STRING;
extern const char* const FAR_TYPE_STRING;
extern const char* const CAF_KID_TYPE_STRING;
constexpr unsigned VISIT_KIND_COUNT = 3;

// The scene record's flag that the clean-and-fix part of the "cafkid"
// visit is done (the child is still to be found).
constexpr size_t CLEAN_AND_FIX_DONE_OFFSET = 569;

// The dots float inside this area, each within this distance of its base.
extern const TVec2 DOT_AREA_MIN;
extern const TVec2 DOT_AREA_MAX;
// The offset of a visit icon from its thumbnail's centre, at scale 1.
extern const TVec2 THUMBNAIL_TO_ICON_OFFSET;
extern const TColor COMPLETE_DOT_COLOR;
extern const TColor INCOMPLETE_DOT_COLOR;

// The visit kind (0 "imp", 1 "far", 2 "cafkid") the string names, or
// VISIT_KIND_COUNT for any other.
unsigned find_visit_kind(const str& visit);

class TimeScan::LocationDot {
public:
    // Reads "name", "visit" and "position" (see time_scan.h); takes two
    // draws for the offset and then the path's draws from the generator.
    LocationDot(TLuaTable& entry, TRandom& random, VisualItemSet* dot_set, TClock& clock);
    ~LocationDot();
    LocationDot(const LocationDot&) = delete;
    LocationDot& operator=(const LocationDot&) = delete;

    bool is_complete() const { return complete; }
    TVec2 get_base_position() const { return base_position; }
    // The base position moved along the path.
    TVec2 get_position() const;
    void update_time();
    // The dot's image in its colour; the dot set's image must exist.
    void draw_at(TVec2 centre, float scale, float alpha) const;

private:
    VisualItemSet* dot_set;
    bool complete;
    TVec2 base_position;
    std::unique_ptr<KeyedAnimation> movement;
};

class TimeScan::TargetLocation {
public:
    // Icon states by visit and the scene's record.
    enum IconState : unsigned {
        IMP_OPEN = 0,
        IMP_FINISHED = 1,
        FAR_OPEN = 2,
        FAR_FINISHED = 3,
        CAF_OPEN = 4,
        CAF_FIXED = 5,  // clean and fix done, the child still to be found
        CAF_FINISHED = 6,
    };
    static constexpr float REST_SCALE = 0.7f;
    static constexpr float HOVER_SCALE = 1.0f;
    // The thumbnails' size at scale 1.
    static constexpr float THUMBNAIL_SIZE = 92.0f;

    // The sets are the items'; the dot is the location's pair among the
    // screen's dots.
    TargetLocation(TLuaTable& entry, VisualItemManager& items, const LocationDot* dot, TClock& clock);
    ~TargetLocation();
    TargetLocation(const TargetLocation&) = delete;
    TargetLocation& operator=(const TargetLocation&) = delete;

    const str& get_name() const { return name; }
    unsigned get_icon_state() const { return icon_state; }
    bool is_finished() const;
    const LocationDot* get_dot() const { return dot; }

    float get_scale() const { return scale; }
    float get_target_scale() const { return target_scale; }
    void set_target_scale(float scale) { target_scale = scale; }
    // Moves the scale toward the target by 200 / elapsed (at once for an
    // elapsed time of 0); true when it was not at the target.
    bool update_scale(unsigned elapsed);
    // Follows the floating path.
    void update_animation();
    TVec2 get_animated_position() const { return animated_position; }
    // The floating stops while the location is hovered.
    void set_floating(bool floating);
    // Within the thumbnail's square at the current scale.
    bool is_over(TPoint point) const;

    // Drawn standing `presence` (0..1) out of its dot: 0 is the dot
    // itself, 1 the location in place.
    void draw(float presence) const;
    // Where the hovered title's text shows, its laid-out bounds, with the
    // location's centre at `centre`: centred under it, 49 px below.
    TRect get_title_bounds(TVec2 centre) const;

private:
    void draw_title() const;

    str name;
    unsigned icon_state;
    VisualItemSet* icon_set;
    VisualItemSet* thumbnail_set;
    TPoint position;
    std::unique_ptr<KeyedAnimation> movement;
    VisualItemSet* icon_shadow_set;
    VisualItemSet* thumbnail_shadow_set;
    TTextGraphic* text;
    float scale = REST_SCALE;
    float target_scale = REST_SCALE;
    TVec2 animated_position;
    const LocationDot* dot;
};

} // namespace torvik_interactive
