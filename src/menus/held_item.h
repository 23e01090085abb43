#pragma once
// HeldItem: the piece a minigame's player has taken to the pointer (a
// gadget's part in the gadget assembly, a picture's piece in the scene
// puzzle). While one is carried the system cursor hides and the piece is
// drawn at the pointer instead, turned by its quarter turns; TURN_KEY and
// TURN_BUTTON turn it a quarter more. It is the same piece whatever closes
// the minigame: the cursor shows again when the minigame goes with a piece
// still carried.
//
// The minigame keeps its rules: what may be taken and where it is placed,
// what else a change updates, the sounds, and when turning waits (while a
// picture or gadget completes).

#include "core/base/rect.h"
#include "core/platform/platform.h"
#include "src/core/image.h"
#include "src/core/math_helpers.h"
#include "src/core/window_helpers.h"

namespace torvik_interactive {

// The inputs that turn a carried piece a quarter.
constexpr char TURN_KEY = ' ';
constexpr TPlatform::ExtendedMouseEvents TURN_BUTTON = TPlatform::kSecondaryDown;
constexpr unsigned QUARTER_TURNS = 4;

template <class Piece>
class HeldItem {
public:
    HeldItem() = default;
    ~HeldItem()
    {
        if (piece)
            show_system_cursor(true);
    }
    HeldItem(const HeldItem&) = delete;
    HeldItem& operator=(const HeldItem&) = delete;

    Piece* get() const { return piece; }
    explicit operator bool() const { return piece != nullptr; }
    Piece* operator->() const { return piece; }
    // Quarter turns clockwise.
    unsigned get_rotation() const { return rotation; }

    // Takes the piece (in place of one carried) turned as given.
    void take(Piece& taken, unsigned quarter_turns)
    {
        piece = &taken;
        rotation = quarter_turns;
        show_system_cursor(false);
        redraw();
    }
    // Nothing carried any more, whether something was or not.
    void drop()
    {
        piece = nullptr;
        show_system_cursor(true);
        redraw();
    }
    // A quarter turn more; false, and nothing turns, when nothing is carried.
    bool turn()
    {
        if (!piece)
            return false;
        rotation = (rotation + 1) % QUARTER_TURNS;
        redraw();
        return true;
    }

    // Where the pointer is, in the minigame's coordinates; a carried piece
    // follows it.
    void move_to(TPoint point)
    {
        pointer = point;
        if (piece)
            redraw();
    }
    // The piece's image centred on the pointer, turned; nothing without one.
    void draw(const Image* image) const
    {
        if (image)
            image->draw_rotated_at(to_vec2(pointer), TVec2(1, 1), 1.0f, float(rotation) / QUARTER_TURNS);
    }

private:
    Piece* piece = nullptr;
    unsigned rotation = 0;
    TPoint pointer{0, 0};
};

} // namespace torvik_interactive
