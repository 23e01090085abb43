#pragma once
// GadgetsMinigame: the gadget assembly, opened from the hub's gadget cabinet
// as the dialog "gadget_minigame" (window type "GadgetsMinigame"). The
// player puts the three gadgets of the child rescue together (heart beat,
// heat sensor, tracking device) from the parts found in the scenes, one
// gadget shown at a time; previous and next switch between them.
//
// The side bar lists the shown gadget's parts not yet placed, five rows at
// a time, 87 pixels apart from y 60: found parts in colour, the others as
// black shapes that cannot be taken. A found part taken from the bar rides
// at the pointer (the system cursor hidden) in the quarter turns it lies
// at; the secondary button or Space turns it on. Dropped inside the
// assembly area upright and within 50 pixels of its place, it is placed
// for good (saved at once) and stands in the assembly. A click outside the
// area takes the part under it instead, or drops the carried one;
// scrolling, switching gadgets and Escape drop it too. Once every part of
// the shown gadget is placed the gadget is complete (saved): its completed
// shadows fade in over a second, input waits meanwhile, and the completion
// requester follows. The gadget can then be used in the scenes, and the
// hub's cabinet light stops calling for it.
//
// The first opening after any part was found shows the tutorial requester
// 47 with its voice, once per profile. The screen opens on the unfinished
// gadget closest to completion. Back and Escape restore the hub's music
// and return to it.
//
// Description keys (images under "minigames/gadgets/images/"):
//   "scene_items", "overlay_items"  the items, drawn in layer 1 below the
//                     carried part and layer 2 above it; the animations of
//                     "scene_items" in "scene_items_animations";
//   "sound"           the music and ambient sounds.
// Sets, all required: per gadget its background ("gadgets_pr_bgheartbeat",
// "gadgets_pr_bgheatsensor", "gadgets_pr_bgtracingdevice") and caption
// ("gadget_heart_beat", "gadget_heat_sensor", "gadget_tracking_device");
// its completed shadows are the sets beginning with
// "gadgets_pr_hbshadowcompleted" (and "hs", "td"). Every part of
// minigames/gadgets/gadget_info.lua appears as "gadgets_pr_" + its
// assembly base name + "small" (in the side bar, laid out in its own row:
// the row is read from its image's centre) and + "big" (on its place in
// the assembly); the parts of a view are the "small" sets whose names
// begin with "gadgets_pr_hb" (and "hs", "td"). The buttons
// "gadgets_pr_back", "gadgets_pr_previous", "gadgets_pr_next",
// "gadgets_pr_up", "gadgets_pr_down", each + "na", "click" and "mo".
// A part unknown to the gadget list, or a listed part missing from its
// view, stops the game as the screen opens.
//
// Saved (through the game state): the placed parts, the completed gadgets
// and the tutorial shown.

#include "core/base/rect.h"
#include "core/base/str.h"
#include "src/core/escape_handler.h"
#include "src/core/item_button.h"
#include "src/core/sequencer.h"
#include "src/core/sound/ambient_sound_manager.h"
#include "src/core/visual_item_manager.h"
#include "src/core/window_class.h"
#include "src/menus/held_item.h"
#include "src/game/game_state.h"

#include <list>
#include <vector>

class TClock;

namespace torvik_interactive {

class Image;
class VisualItemSet;

class GadgetsMinigame;
TWindow* GadgetsMinigameDynamicCreate();

class GadgetsMinigame : public WindowClass<GadgetsMinigame, &GadgetsMinigameDynamicCreate, EscapeHandler> {
public:
    static constexpr unsigned COMPLETION_FADE_MS = 1000;
    static constexpr unsigned TUTORIAL_REQUESTER = 47;
    static constexpr unsigned SIDEBAR_ROWS = 5;
    static constexpr int ROW_PITCH = 87;
    // How near its place a part must be dropped, in pixels.
    static constexpr float PLACING_DISTANCE = 50;
    // The assembly area: left and top inclusive, right and bottom not.
    static const TRect ACTION_AREA;
    // The side bar's scroll indicator.
    static const TRect BAR_RECTANGLE;

    // What a view is made of: the gadget, the key its part sets begin
    // with, and its background, caption and shadow sets.
    struct ViewDescription;

    // One part of a gadget: its picture in the side bar and on its place.
    class GadgetPart {
    public:
        // Small and big sets are required; the base name must be in the
        // gadget list.
        GadgetPart(VisualItemManager& items, const str& base_name);

        bool is_available() const;
        bool is_placed() const;
        // Shown in the side bar under the point.
        bool is_on(TPoint point) const;
        // Lays the part out for the shown gadget; 1 when it takes a side-bar
        // row (shown or scrolled away, or emptied while it is carried).
        unsigned update(Gadgets shown, int row, bool carried);
        // Upright and near enough its place: placed and saved.
        bool place(TPoint point, unsigned rotation);
        // Found and placed, whatever the player did.
        void forced_place();

        Gadgets get_gadget() const { return gadget; }
        unsigned get_part() const { return part; }
        const str& get_base_name() const { return base_name; }
        unsigned get_start_rotation() const { return start_rotation; }
        unsigned get_slot() const { return slot; }
        VisualItemSet* get_small_set() const { return small_set; }
        VisualItemSet* get_big_set() const { return big_set; }
        Image* get_big_image() const;

    private:
        str base_name;
        Gadgets gadget = GADGET_HEART_BEAT;
        unsigned part = 0;
        VisualItemSet* small_set = nullptr;
        VisualItemSet* big_set = nullptr;
        unsigned start_rotation = 0;
        unsigned slot = 0;
    };

    // One gadget's view: its parts in the name order of their small sets.
    class GadgetInfo {
    public:
        void initialize(const ViewDescription& view, VisualItemManager& items);
        void update(Gadgets shown, const GadgetPart* carried);
        // The first part shown in the side bar under the point, or null.
        GadgetPart* find_selection(TPoint point);
        // The parts not placed yet: the side bar's length.
        unsigned visible_part_count() const;
        bool is_every_part_placed() const;
        // Found parts over listed parts.
        float completion_ratio() const;
        // Keeps the offset within the parts not placed.
        void validate_offset();
        void fade_in_shadows(SequencerPtr sequencer);
        // Every part the gadget list gives for the gadget must be here.
        void check_parts() const;

        Gadgets get_gadget() const { return gadget; }
        std::vector<GadgetPart>& get_parts() { return parts; }
        const std::list<VisualItemSet*>& get_completed_shadows() const { return completed_shadows; }
        VisualItemSet* get_background() const { return background; }
        VisualItemSet* get_caption() const { return caption; }
        const str& get_completed_text() const { return completed_text; }
        int get_scroll_offset() const { return scroll_offset; }
        void set_scroll_offset(int offset) { scroll_offset = offset; }

    private:
        Gadgets gadget = GADGET_HEART_BEAT;
        const char* list_name = "";
        std::list<VisualItemSet*> completed_shadows;
        VisualItemSet* background = nullptr;
        // Filled once; the carried part points into it.
        std::vector<GadgetPart> parts;
        VisualItemSet* caption = nullptr;
        str completed_text;
        int scroll_offset = 0;
    };

    static constexpr const char* TYPE_NAME = "GadgetsMinigame";

    GadgetsMinigame();

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    // The secondary button turns the carried part.
    bool OnExtendedMouseEvent(const TPoint& point, TPlatform::ExtendedMouseEvents event) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    // Space turns the carried part; Shift+P completes the shown gadget, in
    // developer mode only.
    bool OnKeyDown(char key, unsigned flags) override;
    // Drops the carried part, or else returns to the hub; waits while a
    // gadget completes. Always handled.
    bool escape_pressed(TEvent::EKeyFlags flags) override;

    Gadgets get_shown_gadget() const { return shown_gadget; }
    GadgetInfo& get_view(Gadgets g) { return views[g]; }
    const GadgetPart* get_carried_part() const { return carried_part.get(); }
    unsigned get_carried_rotation() const { return carried_part.get_rotation(); }
    bool is_completing() const { return completion_sequencer != nullptr; }
    VisualItemManager& get_items() { return items; }
    ItemButtonList& get_buttons() { return buttons; }

private:
    void initialize_buttons();
    void initialize_views();
    void choose_opening_gadget();

    // The buttons.
    void back_button();
    void previous_gadget();
    void next_gadget();
    void scroll_up();
    void scroll_down();
    void scroll_by(int rows);
    void leave();

    void update();
    void select_part(GadgetPart* part);
    void drop_part() { select_part(nullptr); }
    void select_gadget(Gadgets gadget);
    // Takes the found part under the point; false when there is none.
    bool take_part_at(TPoint point);
    void mouse_down_with_selected_part(TPoint point);
    void rotate_selection();
    void check_completion();
    void complete_shown_gadget();
    void show_tutorial();
    GadgetInfo& shown_view() { return views[shown_gadget]; }

    void draw_slider();
    void draw_carried_part();

    GadgetInfo views[GADGET_COUNT];
    VisualItemManager items;
    ItemButtonList buttons;
    AmbientSoundManager ambient_sounds;
    Gadgets shown_gadget = GADGET_HEART_BEAT;
    HeldItem<GadgetPart> carried_part;
    SequencerPtr completion_sequencer;
    TClock* clock = nullptr;
    unsigned start_time = 0;
};

} // namespace torvik_interactive
