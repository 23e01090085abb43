#pragma once
// StandardScreen: the hidden-object scene screen, the window of one visit to
// one scene, and the base class of every scene class. It draws the scene
// picture and the HUD, takes the clicks, runs the visit (removing improper
// items, putting misplaced hidden items back, or clean and fix followed by
// the child rescue) and writes the scene's progress into the profile's game
// state after every change.
//
// The main-loop script creates it by window type and hands it the scene's
// Lua description through Init. From then on the window animation calls
// OnTaskAnimate every 10 ms of the modal window's clock, Draw runs whenever
// the window manager redraws, and events arrive through the handlers.
//
// The class is one design spread over several sources, each holding one
// part of the screen:
//   standard_screen.cpp          identity, construction, Init, destruction,
//                                the small operations scenes use, Escape
//   standard_screen_frame.cpp    OnTaskAnimate, Draw, the lightning sparks,
//                                the pictures carried at the cursor
//   standard_screen_input.cpp    the mouse and key handlers, click counting,
//                                the fast-click overlay and blind clicks
//   standard_screen_record.cpp   the scene record: restore, save, the
//                                visit rules and the choice of items
//   scene_items.cpp              the hidden, improper and gadget-part
//                                records and their stored states
//   standard_screen_pickup.cpp   the pick-up overlay and its effects
//   standard_screen_hidden_items.cpp    the HUD list of misplaced hidden
//                                items, picking them up, putting them back
//   standard_screen_improper_items.cpp  removing improper items and
//                                taking gadget parts
//   standard_screen_caf.cpp      the clean-and-fix slots (caf_item.h)
//   standard_screen_child_rescue.cpp
//                                the generic child rescue
//   standard_screen_gadgets.cpp  the child-rescue gadgets: carrying, their
//                                clicks, views and the heart-beat pulse
//   standard_screen_hints.cpp    hint energy, the hint buttons and bar, the
//                                drawing of each kind of hint
//   standard_screen_hud.cpp      the HUD by visit, the mission line and
//                                dialog, the menu button
//   standard_screen_requesters.cpp  the requester queue's display, voices,
//                                cleanup and the tutorial arrows
//   standard_screen_statistics.cpp  the statistics window of a finished
//                                visit
//
// Scenes override the hooks below (declared in the order the screen calls
// them in a visit) and reach everything else through the protected
// operations and the two item managers.

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/base/vec.h"
#include "core/task/clock.h"
#include "src/core/balloon.h"
#include "src/core/escape_handler.h"
#include "src/core/item_button.h"
#include "src/core/sequencer.h"
#include "src/core/sound/ambient_sound_manager.h"
#include "src/core/sound/sound_database.h"
#include "src/core/visual_item_manager.h"
#include "src/core/window_class.h"
#include "src/game/game_state.h"
#include "src/screens/pickup_effect.h"
#include "src/screens/scene_types.h"

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class TLuaParticleSystem;
class TLuaTable;
class TTextGraphic;
class TWindowStyle;

namespace torvik_interactive {

class Callback;
class ExtendedSound;
class ExtendedSoundInstance;
class Image;
class KeyedAnimation;
class StandardScreenState;
class VisualItem;
class VisualItemSet;

class StandardScreen;
TWindow* StandardScreenDynamicCreate();

// Screen coordinates of the HUD (800 x 600 window).
extern const TRect HINT_AREA;
extern const TRect HIDDEN_ITEM_SLOT_BAR;
extern const TRect SILHOUETTE_RECTANGLE;
extern const TPoint IMP_CAPSULE_CENTER;
// Colours of the item names in the HUD.
extern const TColor UNSELECTED_MISPLACED_ITEM_COLOR;
extern const TColor UNSELECTED_LOST_CAF_ITEM_COLOR;
extern const TColor SELECTED_MISPLACED_ITEM_COLOR;
extern const TColor SELECTED_LOST_CAF_ITEM_COLOR;
extern const TColor UNSELECTED_FOUND_ITEM_COLOR;
extern const TColor UNSELECTED_FOUND_CAF_ITEM_COLOR;
extern const TColor SELECTED_FOUND_ITEM_COLOR;
extern const TColor SELECTED_FOUND_CAF_ITEM_COLOR;

// --- Child rescue, its gadgets and clean and fix ---
// The child line of the mission hint.
extern const TColor CHILD_RESCUE_HINT_DEFAULT_COLOR;
extern const TColor CHILD_RESCUE_HINT_PICKUP_ITEM;
extern const TColor CHILD_RESCUE_HINT_ITEM_ACTIVE;
// Laid over the scene around the cursor by the tracking device and the heat
// sensor (multiplied, then for heat added).
extern const TColor TRACKER_SCENE_MODULATION_COLOR;
extern const TColor HEAT_SCENE_MODULATION_COLOR;
extern const TColor HEAT_SCENE_ADDITIVE_COLOR;
// Half the size of a gadget's view, by Gadgets value.
extern const int VISIBLE_GADGET_HALF_SIZE_X[GADGET_COUNT];
extern const int VISIBLE_GADGET_HALF_SIZE_Y[GADGET_COUNT];
// The layers of the scene items seen only through a gadget's view: the heat
// sensor draws layer 4, the tracking device layer 2.
constexpr unsigned HEAT_SENSOR_LAYER = 4;
constexpr unsigned TRACKER_LAYER = 2;
// The number of clean-and-fix slots of the HUD.
constexpr unsigned CAF_SLOT_COUNT = 16;

class StandardScreen : public WindowClass<StandardScreen, &StandardScreenDynamicCreate, EscapeHandler> {
public:
    // What the cursor carries.
    enum AttachmentState : unsigned {
        ATTACHMENT_NONE = 0,
        ATTACHMENT_HIDDEN_ITEM = 1,
        ATTACHMENT_GADGET = 2,
        ATTACHMENT_RESCUE_ITEM = 3,
        ATTACHMENT_CAF_ITEM = 4,
    };

    class HiddenItem;
    class ImproperItem;
    class GadgetPart;
    class CAFItem;

    struct ClickInfo {
        unsigned time;  // modal clock ms
        TPoint point;
    };

    struct LightingInfo {
        TVec2 position;  // centre of the spark picture
        TVec2 scale;
        float rotation;  // turns
        SequencerPtr sequencer;
    };

    struct ImageScalePair {
        const Image* image;
        float scale;
    };

    static constexpr const char* TYPE_NAME = "StandardScreen";

    StandardScreen();
    ~StandardScreen() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;
    bool OnKeyDown(char key, unsigned flags) override;
    bool escape_pressed(TEvent::EKeyFlags flags) override;

    // The hooks, in the order of their slots.
    virtual void configure_hud();
    virtual void configure_esc_hint();
    virtual void activate_hint();
    virtual void on_animate();
    virtual void show_requesters();
    // False ends the frame at once.
    virtual bool requester_cleanup(RequesterType type);
    virtual void initialize_caf_items(TLuaTable& table);
    virtual void restore_caf_state(const StandardScreenState& state);
    virtual void store_caf_state(StandardScreenState& state) const;
    virtual void start_caf_gameplay();
    // True ends the click.
    virtual bool caf_mouse_down(const TPoint& point);
    virtual bool is_caf_completed() const;
    virtual bool caf_has_separate_screen() const;
    virtual const Image* get_caf_attached_image(float& scale) const;
    virtual void caf_hud_draw();
    virtual void caf_escape_pressed();
    virtual bool caf_requester_cleanup(RequesterType type);
    virtual void get_caf_arrows(std::list<TPoint>& out) const;
    virtual void initialize_child_rescue_items(TLuaTable& screen_specific, TWindowStyle& style);
    virtual void restore_child_rescue_state(const StandardScreenState& state);
    virtual void store_child_rescue_state(StandardScreenState& state);
    virtual void update_child_rescue_visualization();
    virtual void update_child_rescue_hint();
    virtual VisualItemSet* get_child_hint_item() const;
    virtual const Image* get_child_rescue_attached_image(float& scale) const;
    virtual bool handle_child_rescue_hud_click(const TPoint& point, VisualItem* item);
    // True ends the click.
    virtual bool handle_child_rescue_scene_click(const TPoint& point, VisualItemSet* set);
    virtual void mouse_pressed_with_rescue_item_active(const TPoint& point);
    virtual void get_kid_arrows(std::list<TPoint>& out) const;

    // Whether this visit's task is done.
    bool is_complete() const;
    VisitType get_visit_type() const { return visit_type; }
    AttachmentState get_attachment_state() const { return attachment_state; }
    const str& get_screen_name() const { return screen_name; }
    // Where the mouse was last moved or pressed, in the screen's coordinates.
    const TPoint& get_last_mouse_position() const { return last_mouse_position; }

protected:
    // Requests a redraw.
    void update_screen();
    // The text of screen name + "_" + id, else of the id itself.
    str localize(str id, str a1 = str(), str a2 = str(), str a3 = str()) const;
    static Image* get_image_for_set(const VisualItemSet* set);
    // A change calls configure_esc_hint and redraws.
    void set_attachment_state(AttachmentState state);

    // The requester queue.
    void queue_requester(RequesterType type);
    void unqueue_requester(RequesterType type);
    bool is_requester_pending(RequesterType type) const;
    void unqueue_caf_info_requesters();
    void unqueue_kid_info_requesters();
    // Stops the requester voice, then plays the voice of the id: the
    // screen's own recording when there is one, else the common one; empty
    // when neither exists.
    std::shared_ptr<ExtendedSoundInstance> start_requester_sound(str id);

    bool is_on_mission_hint(const TPoint& point) const;

    // Click counting: total + 1; valid + 1 with the total raised to it; the
    // end of the fast-click and blind-click marks after a click did
    // something.
    void scene_click();
    void valid_scene_click();
    void valid_click(bool hit);

    void set_hint_item(VisualItemSet* set);
    bool is_hint_item(const VisualItem* item);
    void hint_consumed();
    void set_caf_hint_text(str text, TColor colour);
    void set_child_hint_text(str text, TColor colour);

    // Writes the record; false replaces it in the game state without
    // writing the preferences file.
    void save_state(bool save_now);
    // A line of the debug log about a damaged record, naming the scene
    // whose save it is: "ERROR: the saved record of '<scene>' " and the
    // text, which says what it holds at which offset and what becomes of it.
    void log_damaged_record(const char* format, ...) const __attribute__((format(printf, 2, 3)));

    ChildRescueState get_child_rescue_state() const { return child_rescue_state; }
    void set_child_rescue_state(ChildRescueState state);
    bool child_rescue_posible() const;
    bool child_rescue_handlers_active() const;
    bool is_caf_active() const;
    void activate_caf_gameplay();
    bool is_gadget_active() const { return attachment_state == ATTACHMENT_GADGET; }
    void deactivate_gadget(bool restore_music);

    // --- Child rescue, its gadgets and clean and fix ---
    // The clean-and-fix slots, 0 to 15: a slot of 16 or more panics naming
    // it; a negative index is no slot (null, or nothing selected).
    void set_caf_item_slot(unsigned slot, CAFItemState state, str item_name, str text, VisualItemSet* scene_set,
                           VisualItemSet* cursor_set, VisualItemSet* silhouette_set, bool text_localized);
    void delete_caf_item_slot(unsigned slot);
    void delete_caf_item_slots();
    CAFItem* get_caf_slot(int slot) const;
    // CAF_ITEM_EMPTY for an empty slot.
    CAFItemState get_caf_slot_state(unsigned slot) const;
    // Each -1 when no slot matches.
    int find_caf_item_slot(const VisualItemSet& scene_set) const;
    int find_caf_item_slot_for_position(const TPoint& point) const;
    int get_first_used_caf_slot(CAFItemState state) const;
    // True when every slot that holds an entry is in the state (so when none
    // does).
    bool all_caf_slots_in_state(CAFItemState state) const;
    int get_selected_caf_slot() const { return selected_caf_slot; }
    // -1 selects nothing; selecting another slot drops the carried item.
    void select_caf_slot(int slot);
    void attach_caf_slot();
    void detach_caf_slot();
    void store_caf_item_slots(StandardScreenState& state) const;
    // Saved states of slots that hold no entry are ignored.
    void restore_caf_item_slots(const StandardScreenState& state);
    void play_caf_sound(str name);
    void play_kid_sound(str name);
    // The end of every rescue, the scenes' own included.
    void child_rescued();
    // For scenes that put the rescue item together themselves: its cursor
    // picture and the rectangle it is applied in, with no rescue item set
    // and no target set.
    void set_assembled_rescue_item(VisualItemSet* hud_set, const TRect& target);
    // The screen's ambient sound of that name; null when it has none.
    AmbientSound* find_ambient_sound(str name) const;
    bool is_gadget_active(Gadgets gadget) const;
    void activate_gadget(Gadgets gadget);
    void track_found();
    bool is_on_track(const TPoint& point) const;

    VisualItemManager scene_items;
    VisualItemManager hud_items;

private:
    // Init, in its steps (standard_screen.cpp).
    void read_screen_names(TWindowStyle& style);
    void initialize_all_items(TWindowStyle& style);
    void initialize_buttons();
    void initialize_balloons();
    void initialize_effect_sets();
    void initialize_sound_environment(TWindowStyle& style);
    void initialize_all_item_animations(TWindowStyle& style);
    void initialize_hud_references();
    void initialize_forced_improper_item();
    void initialize_subtables(TWindowStyle& style);
    void initialize_scene_sounds(TWindowStyle& style);
    void queue_first_requesters();
    void initialize_lighting();
    // A required set of either manager, disabled unless told otherwise;
    // panics with the message when missing.
    VisualItemSet* require_set(VisualItemManager& items, const char* name, const char* message,
                               bool disable = true);
    // The single item of a required HUD set.
    VisualItem* require_single_item(const char* name);
    // A required hint picture set: disabled, its active image kept.
    Image* require_hint_image(const char* name);
    SequencerPtr create_sequencer(unsigned duration, bool one_shot);
    TClock& modal_clock() const;

    // The frame (standard_screen_frame.cpp).
    bool run_requester_cleanup();
    void queue_completion_requesters();
    bool update_fast_click_overlay();
    void draw_scene_layers();
    void draw_debug_rectangle();
    void draw_attached_images();
    void draw_fast_click_overlay();
    std::list<ImageScalePair> attached_images() const;
    void update_lightings();
    void add_queued_lightings();
    void add_new_lightings();
    void add_lighting();
    void draw_lightings() const;

    // Input (standard_screen_input.cpp).
    void click(const TPoint& point);
    bool is_fast_click_overlay_running() const { return fast_click_overlay != nullptr; }
    bool is_click_blocked_by_tutorial() const;
    void clear_hint_target();
    bool dispatch_hud_click(const TPoint& point);
    void dispatch_scene_click(const TPoint& point);
    bool take_scene_item(VisualItemSet* set);
    void bc_activated(const TPoint& point);
    void bc_stop();
    void remove_all_improper_items();
    void put_back_all_hidden_items();

    // The record (standard_screen_record.cpp).
    void restore_state();
    void start_visit(StandardScreenState& record);
    void select_hidden_items(StandardScreenState& record, unsigned count);
    void select_improper_items(StandardScreenState& record);
    void read_counters(const StandardScreenState& record);
    void write_counters(StandardScreenState& record) const;
    void add_play_time();
    void write_item_states(StandardScreenState& record) const;
    // Stored states of the first min(stored count, items, 50) items.
    unsigned stored_item_count(const StandardScreenState& record, size_t count_offset,
                               size_t item_count) const;

    // Items (scene_items.cpp).
    void initialize_hidden_items(TLuaTable& table);
    void initialize_hidden_item(TLuaTable& entry);
    void initialize_removed_hidden_items(TLuaTable& table);
    void initialize_improper_items(TLuaTable& table);
    void initialize_improper_item(TLuaTable& entry);
    void initialize_removed_improper_items(TLuaTable& table);
    void initialize_gadget_parts(TLuaTable& table);
    void initialize_gadget_part(TLuaTable& entry);
    // Each scene set stands for one object of the visits: a set a hidden
    // item (as its misplaced or correct set), an improper item or a gadget
    // part read before names again panics, as would a hidden item's own two
    // sets being one. Taking one of two objects on a set would hide the
    // other for good, and its visit could never end.
    void claim_item_set(const VisualItemSet* set) const;
    void configure_hidden_items(const StandardScreenState& record);
    void configure_improper_items(const StandardScreenState& record);
    void configure_gadget_parts();
    HiddenItem* find_misplaced_hidden_item_for_set(const VisualItemSet& set) const;
    ImproperItem* find_placed_improper_item_for_set(const VisualItemSet& set) const;
    GadgetPart* find_gadget_part_for_set(const VisualItemSet& set) const;
    void delete_items();

    // --- Child rescue, its gadgets and clean and fix ---
    // Child rescue (standard_screen_child_rescue.cpp).
    void initialize_child_items(TLuaTable& table, TWindowStyle& style);
    void initialize_tracks(TLuaTable& table);
    // Gadgets (standard_screen_gadgets.cpp).
    void initialize_gadgets(TWindowStyle& style);
    void mouse_pressed_with_heart_beat_gadget_active(const TPoint& point);
    void mouse_pressed_with_heat_sensor_gadget_active(const TPoint& point);
    void mouse_pressed_with_tracker_gadget_active(const TPoint& point);
    // True (after dropping the gadget) once the child has been found.
    bool drop_gadget_after_rescue_found();
    void child_found(const char* sound);
    void draw_heat_scene(const TURect& box);
    void draw_tracker_scene(const TURect& box);
    // Stops the loop sound and shows the cursor again, for the screen's end.
    void release_gadget();
    // Clean and fix (standard_screen_caf.cpp).
    void check_caf_slot(unsigned slot, const char* operation) const;

    // Hints (standard_screen_hints.cpp).
    void blink_hint_bar();
    void show_blinking_hint();
    void show_rotating_hint(const Image* image);
    void show_direction_hint();
    TVec2 get_hinted_position() const;

    // Requesters (standard_screen_requesters.cpp).
    bool waits_for_pickup(RequesterType type);
    void display_requester_type(RequesterType type, const str& text, const char* voice_id);
    void add_requester_balloon(TPoint point, const str& text, const char* text_id);
    void set_tutorial_arrows(RequesterType type);
    bool leave_to_time_machine();
    bool has_gadget_data(Gadgets gadget) const;
    void play_imp_generic_voice();
    void play_far_generic_voice();
    void show_album();
    void show_reward();

    // Statistics (standard_screen_statistics.cpp).
    void show_statistics_window();

    // Called by the frame, the input and Init; defined with their part.
    void update_hints();
    void update_hint_count_visualization();
    void show_hints();
    void update_mission_hint_text();
    void draw_arrows() const;
    void kill_requester_voice();
    void update_pickup_effects();
    void draw_pickup_effects();
    bool is_pickup_overlay_shown() const;
    void dismiss_pickup_overlay(bool by_click);
    void update_hidden_items(unsigned step);
    void draw_hidden_item_texts();
    void draw_caf_slot_texts();
    void select_hidden_item(HiddenItem* item);
    HiddenItem* find_hidden_item_for_position(const TPoint& point) const;
    void misplaced_item_found(HiddenItem* item);
    void mouse_pressed_with_hidden_item_active(const TPoint& point);
    void improper_item_found(ImproperItem* item);
    void gadget_part_found(GadgetPart* part);
    void update_improper_item_count_visualization();
    void mouse_pressed_with_gadget_active(const TPoint& point);
    void update_heart_beat_gadget();
    void draw_gadget_scene();
    void add_gadget_images(std::list<ImageScalePair>& out) const;
    // Button actions.
    void mission_button_pressed();
    void exit_to_menu_button_pressed();
    void activate_heart_beat_gadget();
    void activate_heat_sensor_gadget();
    void activate_tracking_device_gadget();

    // Pick-up effects, misplaced hidden items, improper items and gadget
    // parts.
    void initialize_pickup_effects();
    void start_pickup_overlay(VisualItemSet* set, TPoint target, str text, std::shared_ptr<Callback> closing_action);
    void draw_pickup_overlay();
    bool is_pickup_picture_ready() const;
    void draw_far_overlay_background(TVec2 centre, float alpha);
    void play_pickup_sounds();
    void start_imp_overlay_effects();
    void start_far_overlay_effects(const TPoint& point);
    void draw_imp_effects();
    void draw_far_effects();
    // The sequencer of the capsule panel's opening, null without one.
    SequencerPtr capsule_sequencer() const;
    // A taken object's picture is on its way to the HUD (the requesters
    // wait for it).
    bool is_pickup_effect_flying() const;
    void initialize_hidden_item_sounds(TLuaTable& table);
    void initialize_improper_item_sounds(TLuaTable& table);
    HiddenItem* find_hidden_item_for_name(str name);
    ImproperItem* find_improper_item_for_name(str name);
    void hidden_item_pickup_dismissed(HiddenItem* item);
    void improper_item_pickup_dismissed();
    void put_back_hidden_item(HiddenItem* item);
    // Waiting items that now fall among the HUD's ten slots are listed.
    void list_waiting_hidden_items();
    // The overlay, the star burst and the requesters of an object taken in
    // an imp visit.
    void take_imp_object(VisualItemSet* set, const str& description, bool gadget_part);

    // Identity.
    str screen_name;
    str screen_directory;
    str common_hud_directory;
    unsigned start_time = 0;
    std::unique_ptr<AmbientSoundManager> ambient_sounds;
    SoundDatabase caf_sounds;
    SoundDatabase kid_sounds;

    // HUD buttons (mission, menu, the three gadgets) and the hint buttons
    // (dearest first, so that a button's index is its hint mode).
    ItemButtonList hud_buttons;
    ItemButtonList hint_buttons;

    // HUD references.
    std::list<VisualItemSet*> hint_sets;
    VisualItemSet* hint_bar = nullptr;
    VisualItem* mission_hint = nullptr;
    VisualItem* improper_item_count = nullptr;
    VisualItemSet* gadget_thumbnail = nullptr;

    // The visit.
    VisitType visit_type = VISIT_IMP;
    bool has_caf_data = false;
    bool has_child_rescue_data = false;
    bool caf_active = false;
    bool caf_started_in_visit = false;
    bool gadget_part_found_before = false;
    AttachmentState attachment_state = ATTACHMENT_NONE;
    TPoint last_mouse_position;

    // Items, in description order, and those still to do.
    std::vector<HiddenItem*> hidden_items;
    std::list<HiddenItem*> remaining_hidden_items;
    HiddenItem* selected_hidden_item = nullptr;
    std::list<str> removed_hidden_item_names;
    std::vector<ImproperItem*> improper_items;
    std::list<ImproperItem*> remaining_improper_items;
    std::list<str> removed_improper_item_names;
    std::vector<GadgetPart*> gadget_parts;
    std::list<GadgetPart*> remaining_gadget_parts;
    str forced_improper_item;
    TPoint forced_improper_item_arrow;
    ChildRescueState child_rescue_state = CHILD_RESCUE_SEARCHING;
    Gadgets carried_gadget = GADGET_HEART_BEAT;  // while a gadget is carried
    TPoint child_heart_position{-1, -1};

    // Hints.
    HintMode hint_mode = HINT_BLINKING;
    VisualItemSet* hinted_set = nullptr;
    TPoint hinted_point{-1, 0};
    Image* small_hint_circle = nullptr;
    Image* big_hint_circle = nullptr;
    Image* arrow_hint = nullptr;
    unsigned displayed_hint_units = 0;
    SequencerPtr hint_recharge;
    SequencerPtr hint_drain_ticker;
    std::unique_ptr<TLuaParticleSystem> blinking_hint_particles;

    // Requesters.
    uint64_t pending_requesters = 0;
    unsigned requester_queue_time = 0;
    RequesterType shown_requester = 0;
    std::unique_ptr<BalloonList> balloons;
    VisualItemSet* tutorial_cursor = nullptr;
    std::vector<TPoint> tutorial_arrows;
    // Where tutorial 43 points: set as a misplaced item is picked up.
    TPoint picked_up_item_arrow;
    // A voice whose end plays another through this screen: it must not
    // outlive the screen.
    std::weak_ptr<ExtendedSoundInstance> voice_with_follow_up;

    // Mission hint lines, and what the mission hint item shows.
    str caf_hint_text;
    TColor caf_hint_color{1, 1, 1, 1};
    str child_hint_text;
    TColor child_hint_color{1, 1, 1, 1};
    bool mission_hint_shown = false;
    str mission_hint_text;
    TColor mission_hint_color{1, 1, 1, 1};

    // Pick-up overlay and effects.
    std::unique_ptr<Image> pickup_overlay_background;
    TTextGraphic* pickup_overlay_text = nullptr;
    std::unique_ptr<Image> stars_image;
    std::unique_ptr<Image> imp_star_image;
    SequencerPtr imp_star_sequencer;
    SequencerPtr imp_capsule_sequencer;
    SequencerPtr far_pickup_sequencer;
    SequencerPtr blinking_hint_sequencer;
    SequencerPtr rotation_sequencer;
    PickupEffectList pickup_effects;
    // The picture shown by the overlay (null when none is), its height, its
    // HUD target and what runs when the overlay closes.
    Image* pickup_overlay_image = nullptr;
    float pickup_overlay_image_height = 0;
    TVec2 pickup_overlay_target;
    std::shared_ptr<Callback> pickup_overlay_action;
    SequencerPtr pickup_overlay_sequencer;
    // Runs while the overlay's particles fade out after it closed.
    SequencerPtr pickup_particle_sequencer;
    std::unique_ptr<TLuaParticleSystem> pickup_overlay_particles;
    std::unique_ptr<TLuaParticleSystem> imp_particles;
    // Each overlay sound plays once per overlay.
    bool imp_open_played = true;
    bool imp_close_played = true;
    bool far_take_played = true;
    // Where the click took the object.
    TPoint pickup_effect_point;
    VisualItemSet* pickup_panel_top = nullptr;
    VisualItemSet* far_star_sets[3] = {nullptr, nullptr, nullptr};
    float far_star_factors[3] = {1, 1, 1};
    VisualItemSet* far_smoke_sets[4] = {nullptr, nullptr, nullptr, nullptr};
    float imp_burst_offsets[3][2] = {{0, 0}, {0, 0}, {0, 0}};

    // Blind clicks and the fast-click overlay.
    VisualItemSet* blind_click_sets[3] = {nullptr, nullptr, nullptr};
    bool empty_click_sound_pending = false;
    std::list<ClickInfo> recent_clicks;
    std::unique_ptr<Image> fast_click_image;
    TTextGraphic* overheating_text = nullptr;
    std::unique_ptr<KeyedAnimation> fast_click_overlay;

    // Lightning sparks along the HUD frame.
    std::list<LightingInfo> lightings;
    std::list<unsigned> lighting_delays;
    unsigned last_lighting_update = 0;
    Image* lighting_image = nullptr;

    // Statistics of this visit, mirrored in the record.
    unsigned play_time = 0;
    unsigned reserved_counter = 0;
    unsigned valid_clicks = 0;
    unsigned total_clicks = 0;
    unsigned hints_used = 0;
    TClock play_time_clock;
    // Play shorter than a second between two saves, carried to the next.
    unsigned play_time_remainder = 0;
    bool show_correct_rectangle = false;

    // --- Child rescue, its gadgets and clean and fix ---
    // Clean-and-fix slots (null: empty) and the selected one (-1: none).
    std::unique_ptr<CAFItem> caf_slots[CAF_SLOT_COUNT];
    int selected_caf_slot = -1;
    // The child and what rescues it; the sets belong to the managers.
    VisualItemSet* child_thermal_set = nullptr;
    VisualItemSet* child_hideout_set = nullptr;
    std::list<VisualItemSet*> remaining_tracks;
    unsigned tracks_found = 0;
    VisualItemSet* rescue_item_set = nullptr;
    VisualItemSet* rescue_item_hud_set = nullptr;
    VisualItemSet* rescue_item_target_set = nullptr;
    TRect rescue_item_target_rectangle;
    VisualItemSet* rescued_child_set = nullptr;
    std::list<VisualItemSet*> visible_before_rescue;
    std::list<VisualItemSet*> visible_after_rescue;
    // Gadgets: the pictures carried at the cursor, the heart-beat pulse
    // (a 600 ms loop scaling the bottom picture) and the sounds.
    std::vector<std::unique_ptr<Image>> gadget_images[GADGET_COUNT];
    SequencerPtr heart_pulse;
    float heart_target_scale[2] = {1.0f, 1.0f};
    float heart_current_scale[2] = {1.0f, 1.0f};
    std::shared_ptr<ExtendedSound> heart_beat_sound;
    std::shared_ptr<ExtendedSoundInstance> gadget_loop_sound;
};

} // namespace torvik_interactive
