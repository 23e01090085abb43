#pragma once
// The plain enumerations of the scene screen and the byte layout of its part
// of a scene's stored record. They are numbers that the record and the
// scenes share, so they stay plain unsigned values.

#include <cstddef>
#include <cstdint>

namespace torvik_interactive {

// What a visit plays.
enum VisitType : unsigned {
    VISIT_IMP = 0,      // remove improper items and find gadget parts
    VISIT_FAR = 1,      // put misplaced hidden items back
    VISIT_CAF_KID = 2,  // clean and fix, then the child rescue
};

// The record's progress word: each visit runs, then is done.
enum ScreenProgress : unsigned {
    PROGRESS_NEW = 0,
    PROGRESS_IMP_RUNNING = 1,
    PROGRESS_IMP_DONE = 2,
    PROGRESS_FAR_RUNNING = 3,
    PROGRESS_FAR_DONE = 4,
    PROGRESS_CAF_KID_RUNNING = 5,
    PROGRESS_ALL_DONE = 6,
};

enum HintMode : unsigned {
    HINT_BLINKING = 0,
    HINT_SMALL_CIRCLE = 1,
    HINT_BIG_CIRCLE = 2,
    HINT_DIRECTION = 3,
};

enum HiddenItemState : unsigned {
    HIDDEN_ITEM_UNUSED = 0,     // not part of this visit
    HIDDEN_ITEM_WAITING = 1,    // misplaced, waiting for a HUD slot
    HIDDEN_ITEM_LISTED = 2,     // misplaced and listed in the HUD
    HIDDEN_ITEM_PICKED_UP = 3,
    HIDDEN_ITEM_PUT_BACK = 4,
};

enum ImproperItemState : unsigned {
    IMPROPER_ITEM_UNUSED = 0,
    IMPROPER_ITEM_PLACED = 1,   // in the scene, to be removed
    IMPROPER_ITEM_REMOVED = 2,
};

enum CAFItemState : unsigned {
    CAF_ITEM_EMPTY = 0,
    CAF_ITEM_LOST = 1,
    CAF_ITEM_FOUND = 2,
    CAF_ITEM_SPENT = 3,
};

// 0 searching with a gadget, 1 every track found, 2 child found, 3..13 a
// scene's own steps, 14 rescue item taken, 15 rescued.
using ChildRescueState = unsigned;
constexpr ChildRescueState CHILD_RESCUE_SEARCHING = 0;
constexpr ChildRescueState CHILD_RESCUE_TRACKS_FOUND = 1;
constexpr ChildRescueState CHILD_RESCUE_CHILD_FOUND = 2;
constexpr ChildRescueState CHILD_RESCUE_ITEM_TAKEN = 14;
constexpr ChildRescueState CHILD_RESCUE_RESCUED = 15;

// Requesters 1..52; bit n of the pending mask stands for type n.
using RequesterType = unsigned;
// A scene's clean-and-fix task done.
constexpr RequesterType CLEAN_AND_FIX_COMPLETED = 15;
// Grandpa's tutorials, each shown once in a profile.
constexpr RequesterType FIRST_TUTORIAL_REQUESTER = 32;
constexpr RequesterType LAST_TUTORIAL_REQUESTER = 52;

// The scene screen's fields of StandardScreenState (little-endian; the
// header up to byte 59 is the game state's, the rest not named here is the
// scene classes').
namespace scene_record {

constexpr size_t GADGET_PART_FOUND = 60;    // u8
constexpr size_t PLAY_TIME = 64;            // u32 whole seconds of this visit
constexpr size_t RESERVED_COUNTER = 68;     // u32, kept as found
constexpr size_t VALID_CLICKS = 72;         // u32
constexpr size_t TOTAL_CLICKS = 76;         // u32
constexpr size_t HINTS_USED = 80;           // u32
constexpr size_t HIDDEN_ITEM_STATES = 84;   // u32[50]
constexpr size_t HIDDEN_ITEM_COUNT = 284;   // u8
constexpr size_t IMPROPER_ITEM_STATES = 288;  // u32[50]
constexpr size_t IMPROPER_ITEM_COUNT = 488;   // u8
constexpr size_t CHILD_RESCUE_STATE = 492;  // u32
constexpr size_t TRACKS_FOUND = 496;        // u32
constexpr size_t CAF_ITEM_STATES = 572;     // u32[16]

// Room for item states in the record, per kind.
constexpr unsigned MAX_ITEMS = 50;

} // namespace scene_record

} // namespace torvik_interactive
