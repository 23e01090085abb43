#pragma once
// ScenePuzzleMinigame: the jigsaw that prepares a scene before its first
// visit. The scene's picture is cut into pieces that lie scattered along a
// track around a grey copy of the picture, each turned by quarter turns; the
// player takes a piece, turns it upright and drops it on its place, until
// the coloured picture fades in.
//
// The main-loop script opens it (window type "ScenePuzzleMinigame", from
// "minigames/scene_puzzle/<scene>.lua") over the real time-machine hub,
// when the scene chosen for the journey is not prepared yet (the Lua global
// IsScreenPrepared). It leaves by returning to the "time_machine" modal
// window and opening the scene selection over the hub: once every piece is
// fixed and the completion requester is closed, or with the back button or
// Escape. A scene chosen there makes the hub travel again, and now the
// scene opens.
//
// Progress lives in the scene's record: bit (index mod 32) of its
// prepared mask for every fixed piece, saved as each piece is fixed, and
// all 32 bits once the last one is. An interrupted puzzle resumes with those
// pieces fixed. The loose pieces lie where the generator seeded with the
// scene's number x 65537 puts them, the same at every opening.
//
// A piece is taken with a click on it (the topmost loose piece under the
// pointer, by its turned pixels; the system cursor hides while it is
// carried) and follows the pointer; the secondary button or Space turns it
// by a quarter (turns made while carrying are not kept when it is dropped).
// A click inside PLACEMENT_AREA fixes it when it is upright and within
// 20 px of its place, else does nothing; a click outside the area takes
// another piece or drops the carried one. The first Escape drops a carried
// piece. In developer mode Shift+P fixes every loose piece.
//
// Description keys: "scene_name" (required: the scene's record and its
// number in "time_scan/scenes.lua"), "background_items" (images under
// "minigames/scene_puzzle/images/", animations in
// "background_items_animations"), "scene_images_dir" (required: the image
// directory of the scene's own tables) and the scene's tables
// "full_bellow", "pieces" and "full_over", drawn in that order. Sets:
// "puzzle_bg_pr_grayscene" and "puzzle_bg_pr_colorscene" (required; the
// colour picture shows once the puzzle is complete), "code_stabilized" and
// "pieces_fixes" (required; item 0 of each carries a text: the percentage
// of fixed pieces and their count), the pieces "puzzle_pr_piece0" to
// "puzzle_pr_piece<n-1>" (1 to 32 of them, numbered without gaps), and the
// back button "scene_puzzle_pr_buttonback" + "na", "click", "mo". The
// pictures and the pieces are placed relative to INNER_SCENE_TOP_CORNER.
// Sets beginning with "scene_select_pr_icon" or "scene_select_pr_thumb"
// are hidden. Malformed descriptions panic.

#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/base/vec.h"
#include "src/core/escape_handler.h"
#include "src/core/item_button.h"
#include "src/core/visual_item_manager.h"
#include "src/core/window_class.h"
#include "src/menus/held_item.h"

#include <vector>

class TClock;

namespace torvik_interactive {

class VisualItem;
class VisualItemSet;

class ScenePuzzleMinigame;
TWindow* ScenePuzzleMinigameDynamicCreate();

class ScenePuzzleMinigame : public WindowClass<ScenePuzzleMinigame, &ScenePuzzleMinigameDynamicCreate, EscapeHandler> {
public:
    struct PieceInfo {
        unsigned index = 0;
        bool fixed = false;
        // Centre of the piece while it lies loose on the track.
        TVec2 loose_position;
        // Quarter turns of the loose piece, 0 to 3.
        unsigned rotation = 0;
        // "puzzle_pr_piece<index>": shown once the piece is fixed.
        VisualItemSet* set = nullptr;

        // Its image centred there, turned by the quarter turns.
        void draw(TVec2 centre, unsigned turns) const;
        // A loose piece where it lies; a fixed one draws with the items.
        void draw() const;
        // A loose piece's turned pixels are under the point.
        bool is_over(TPoint point) const;
        // From the point to the piece's place in the picture.
        float get_distance(TPoint point) const;
    };

    // Where a loose piece lies at the start: what the seeded generator
    // gives the i-th piece of the spread.
    struct LooseSpot {
        unsigned index = 0;
        TVec2 position;
        unsigned rotation = 0;
    };

    static constexpr const char* TYPE_NAME = "ScenePuzzleMinigame";

    ScenePuzzleMinigame();

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnExtendedMouseEvent(const TPoint& point, TPlatform::ExtendedMouseEvents event) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    // Space turns the carried piece; Shift+P (developer mode only) fixes
    // every loose piece.
    bool OnKeyDown(char key, unsigned flags) override;
    // Always handled: drops the carried piece, else leaves for the scene
    // selection; nothing while the picture fades in.
    bool escape_pressed(TEvent::EKeyFlags flags) override;

    // The pictures' and pieces' positions are relative to this corner.
    static const TVec2 INNER_SCENE_TOP_CORNER;
    // A carried piece is fixed only by a click inside (right and bottom
    // edges outside).
    static const TRect PLACEMENT_AREA;
    // The open track the loose pieces lie along.
    static const std::vector<TVec2> TRACK_POINTS;
    static constexpr float PLACEMENT_DISTANCE = 20;
    static constexpr unsigned MAX_PIECES = 32;

    // Sum of the lengths of the segments between consecutive points.
    static float track_length(const std::vector<TVec2>& points);
    // The point that far along the track; past its end, the last point.
    static TVec2 position_in_offset(const std::vector<TVec2>& points, float offset);
    // The start of the n pieces of the scene with that number: a
    // permutation of 0 to n - 1 spread evenly along TRACK_POINTS, each
    // moved by up to 20 px and turned, from the generator seeded with
    // scene_index x 65537.
    static std::vector<LooseSpot> scatter(unsigned scene_index, unsigned count);
    // What one draw u in [0, 1] of that generator gives: an offset of -20
    // to 20 px, and a rotation of 0 to 3 quarter turns.
    static int offset_from_draw(float u);
    static unsigned rotation_from_draw(float u);
    // The two counters' texts for f of n pieces fixed.
    static str code_text(unsigned fixed, unsigned count);
    static str pieces_text(unsigned fixed);

    const std::vector<PieceInfo>& get_pieces() const { return pieces; }
    const PieceInfo* get_carried_piece() const { return carried_piece.get(); }
    unsigned get_carried_rotation() const { return carried_piece.get_rotation(); }
    bool is_completing() const { return completing; }
    VisualItemManager& get_items() { return items; }

private:
    void initialize_items(TWindowStyle& style);
    VisualItem* find_text_item(const char* set_name);
    void initialize_pieces();
    void update_counters();
    unsigned fixed_count() const;

    void mouse_down_with_selected_piece(TPoint point);
    bool select_piece(TPoint point);
    void drop_piece();
    void rotate_piece();
    void piece_fixed(PieceInfo& piece);
    void fix_all_pieces();
    void save_state();
    void back_button_pressed();
    void switch_to_time_scan();

    str scene_name;
    std::vector<PieceInfo> pieces;
    VisualItemSet* gray_scene = nullptr;
    VisualItemSet* color_scene = nullptr;
    VisualItem* code_text_item = nullptr;
    VisualItem* pieces_text_item = nullptr;
    VisualItemManager items;
    ItemButtonList buttons;
    HeldItem<PieceInfo> carried_piece;
    bool completing = false;
    bool finished = false;
    // The scene selection is asked for once, whatever frames follow.
    bool left = false;
    TClock* clock = nullptr;
};

} // namespace torvik_interactive
