#pragma once
// MarvenholtsFifthMinigame: the clean-and-fix task of Marvenholt's
// apartment, played on a screen of its own: a keyboard on which the player
// plays back a melody heard once at the start.
//
// The scene opens "minigames/marvenholts_fifth/show_minigame.lua" as the
// dialog "minigame"; that script renames its own dialog "minigame_dialog"
// and makes this window (window type "MarvenholtsFifthMinigame") in it. The
// scene then finds the window and registers itself (register_parent_screen)
// to be told when the melody was played right; the minigame then closes
// its dialog. Escape is the main loop's (the vortex back to the main loop,
// scene included); the time-machine button returns to the hub.
//
// A session: the start requester, then the reference melody once; each key
// pressed cuts the melody, lets the previous key's note fade out over a
// second and plays its own; the played notes stand in a row on the staff.
// An attempt is judged once as many notes were played as the melody has:
// right, the input ends, the completion requester shows and, once it is
// closed, the scene is told and the dialog goes; wrong, the wrong notes of
// the row turn red, the wrong sound plays, and the next key starts a new
// attempt. The replay button plays the melody again from its start.
//
// Every sound it plays carries the tag 2 and is killed when it closes; the
// notes and the melody play as the notes' volume type (6), which the
// music-based ducking of the other sounds leaves whole while it is open.
//
// Description keys (images under "minigames/marvenholts_fifth/images/"):
//   "scene_items", "overlay_items"  items of the one manager, each with its
//                     animations in the table of its name + "_animations";
//   "notes"           required: an array of { name, key_down, key_up,
//                     note_image }, the three last naming sets: the key
//                     pressed and released, and the note's symbol on the
//                     staff, which only the played row draws (the smallest
//                     two centre x of the symbols give the row's start and
//                     step). Each note's tone is "sounds/<name>.ogg";
//   "configuration"   required: its array "correct_notes" is the melody,
//                     at least one note, each of the keyboard.
// Sets: "sequence_status" (one item with a text: the status line), the
// buttons "marvenholts_fifth_pr_button01bg" (play the melody again) and
// "marvenholts_fifth_pr_button02bg" (to the time machine), each with
// optional "down" and "over" sets. Sounds: "sounds/wrong.ogg",
// "sounds/reference_sound.ogg".

#include "src/core/escape_handler.h"
#include "src/core/item_button.h"
#include "src/core/visual_item_manager.h"
#include "src/core/window_class.h"
#include "src/menus/minigame_parent.h"

#include <map>
#include <memory>
#include <vector>

class TClock;

namespace torvik_interactive {

class ExtendedSound;
class ExtendedSoundInstance;
class Image;
class VisualItem;
class VisualItemSet;

TWindow* MarvenholtsFifthMinigameDynamicCreate();

class MarvenholtsFifthMinigame
    : public WindowClass<MarvenholtsFifthMinigame, &MarvenholtsFifthMinigameDynamicCreate, EscapeHandler> {
public:
    // A key of the keyboard.
    struct Note {
        str name;
        VisualItemSet* key_down = nullptr;
        VisualItemSet* key_up = nullptr;
        // The symbol on the staff; the manager never draws it.
        VisualItemSet* note_image = nullptr;
        std::shared_ptr<ExtendedSound> sound;

        Image* get_note_image() const;
    };

    static constexpr const char* TYPE_NAME = "MarvenholtsFifthMinigame";

    MarvenholtsFifthMinigame();
    ~MarvenholtsFifthMinigame() override;

    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnTaskAnimate() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;

    // The scene told once the melody was played right.
    void register_parent_screen(MinigameParent* scene) { parent = scene; }
    void set_status_text(str text);

private:
    void initialize_notes(TLuaTable& notes);
    void initialize_note(TLuaTable& entry);
    void initialize_melody(TLuaTable& configuration);
    void find_status_item();
    void press_note(Note& note);
    void unpress_note();
    // The attempt is as long as the melody: right or wrong.
    void judge_attempt();
    void play_reference();
    void time_machine_button_pressed();
    void play_again_button_pressed();
    // Once the completion requester has gone: the scene is told, the
    // dialog closes.
    void finish();
    void draw_played_notes();

    VisualItemManager items;
    MinigameParent* parent = nullptr;
    std::map<str, Note> notes;
    float first_note_x = 0;
    float second_note_x = 0;
    std::vector<str> melody;
    std::vector<str> played;
    bool start_pending = true;
    bool reference_pending = false;
    bool solved = false;
    bool finished = false;
    Note* pressed_note = nullptr;
    ItemButtonList buttons;
    VisualItem* status_item = nullptr;
    std::shared_ptr<ExtendedSound> wrong_sound;
    std::shared_ptr<ExtendedSound> reference_sound;
    std::shared_ptr<ExtendedSoundInstance> note_instance;
    std::shared_ptr<ExtendedSoundInstance> reference_instance;
    TClock* clock = nullptr;
    unsigned start_time = 0;
};

} // namespace torvik_interactive
