/*
 * Runs a keyboard puzzle in which the player repeats a melody. Init builds the keys and the melody
 * from the style's tables; a click goes through OnMouseDown to press_note, which plays the note
 * and adds its name to played, and judge_attempt compares played with melody once they are equally
 * long. Success just sets solved: the scene is told later, from OnTaskAnimate through finish().
 * Drawing reads the same two sequences, and the sound instances of the held key and of the melody
 * are kept so that either can be stopped.
 */
#include "src/menus/marvenholts_fifth_minigame.h"

#include "core/base/debug.h"
#include "core/render/renderer.h"
#include "core/render/vertex.h"
#include "core/script/lua_object_wrapper.h"
#include "core/task/clock.h"
#include "core/window/modal_window.h"
#include "core/window/window_manager.h"
#include "core/window/window_style.h"
#include "src/core/callback.h"
#include "src/core/config_readers.h"
#include "src/core/dialogs.h"
#include "src/core/image.h"
#include "src/core/localize.h"
#include "src/core/main_loop.h"
#include "src/core/panic.h"
#include "src/core/play_observer.h"
#include "src/core/sound/extended_sound.h"
#include "src/core/sound/extended_sound_instance.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"

#include <algorithm>

namespace torvik_interactive {

namespace {

const str minigame_directory = "minigames/marvenholts_fifth/";
const TColor CORRECT_NOTE_COLOR(0, 0, 0, 1);
const TColor BAD_NOTE_COLOR(1, 0, 0, 1);

// Every sound of the minigame, so that all go when it closes.
const unsigned SOUND_TAG = 2;
// A released key's note dies away.
const unsigned NOTE_FADE_OUT_MS = 1000;
// Below any x of an 800-pixel screen: no note symbol read yet.
const float NO_NOTE_X = 50000;

const char* const STATUS_SET = "sequence_status";
const char* const TIME_MACHINE_BUTTON = "marvenholts_fifth_pr_button02bg";
const char* const PLAY_AGAIN_BUTTON = "marvenholts_fifth_pr_button01bg";
const char* const REQUESTER_TITLE = "requester_title";
// The dialog the minigame's script renames its own to.
const char* const DIALOG_NAME = "minigame_dialog";

// A file that cannot be loaded ends in a panic here, so callers need not check the result. The
// message goes through "%s", so a percent sign in it is not read as a format.
std::shared_ptr<ExtendedSound> load_sound(const char* file, SoundVolumeTypes type, const char* missing)
{
    std::shared_ptr<ExtendedSound> sound = ExtendedSound::load(minigame_directory + file, false, type);
    conditional_panic(!sound, "%s", missing);
    return sound;
}

// The minigame's sounds by name, as the driver and the tests hear them.
const char* const SOUND_SET = "marvenholts_fifth";
const char* const WRONG_SOUND = "wrong";
const char* const REFERENCE_SOUND = "reference_sound";

// The shared tag lets the destructor silence what is still sounding, even where the caller dropped
// the returned instance, as judge_attempt does.
std::shared_ptr<ExtendedSoundInstance> play(const std::shared_ptr<ExtendedSound>& sound, const str& name)
{
    if (PlayObserver* observer = get_play_observer())
        observer->sound_played(SOUND_SET, name);
    return sound->play(false, 1.0f, SOUND_TAG, 0, 0, nullptr);
}

void report_stopped(const str& name, unsigned fade_ms)
{
    if (PlayObserver* observer = get_play_observer())
        observer->sound_stopped(SOUND_SET, name, fade_ms);
}

} // namespace

Image* MarvenholtsFifthMinigame::Note::get_note_image() const
{
    VisualItem* item = note_image->get_selected_item();
    return item ? item->get_image() : nullptr;
}

TWindow* MarvenholtsFifthMinigameDynamicCreate()
{
    return new MarvenholtsFifthMinigame();
}

MarvenholtsFifthMinigame::MarvenholtsFifthMinigame()
{
    // The other sounds step back while the notes are played.
    if (ExtendedSoundManager* sounds = ExtendedSoundManager::get_instance())
        sounds->enable_music_based_gameplay(true);
}

MarvenholtsFifthMinigame::~MarvenholtsFifthMinigame()
{
    if (ExtendedSoundManager* sounds = ExtendedSoundManager::get_instance()) {
        sounds->kill_sounds_with_tag(SOUND_TAG);
        sounds->enable_music_based_gameplay(false);
    }
}

// --- Init ---

void MarvenholtsFifthMinigame::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    clock = get_required_clock(this, "The note minigame");
    FindParentModal()->SetDefaultFocus(this);
    start_time = clock->GetTime();

    const str images = minigame_directory + "images/";
    // The buttons, the status item, the animations and the notes look up their sets in items, so
    // both tables are loaded before them.
    items.initialize_items(style, "scene_items", images);
    items.initialize_items(style, "overlay_items", images);
    buttons.add_button(str(), true, items, TIME_MACHINE_BUTTON, str(),
                       create_callback(this, &MarvenholtsFifthMinigame::time_machine_button_pressed), false);
    buttons.add_button(str(), true, items, PLAY_AGAIN_BUTTON, str(),
                       create_callback(this, &MarvenholtsFifthMinigame::play_again_button_pressed), false);
    find_status_item();
    wrong_sound = load_sound("sounds/wrong.ogg", SOUND_VOLUME_EFFECTS, "Unable to open wrong.ogg");
    reference_sound =
        load_sound("sounds/reference_sound.ogg", SOUND_VOLUME_NOTES, "Unable to open reference_sound.ogg");
    items.initialize_item_animations(style, "scene_items", *clock, start_time, nullptr);
    items.initialize_item_animations(style, "overlay_items", *clock, start_time, nullptr);

    TablePtr note_table(style.GetTable("notes"));
    conditional_panic(!note_table, "Table of notes for minigame was not found");
    // Has to come before initialize_melody, which checks each melody name against the notes.
    initialize_notes(*note_table);
    TablePtr configuration(style.GetTable("configuration"));
    conditional_panic(!configuration, "Configuration table for minigame was not found");
    initialize_melody(*configuration);

    start_screen_frames(this);
    clock->Start();
}

void MarvenholtsFifthMinigame::find_status_item()
{
    VisualItemSet* set = items.get_set(STATUS_SET, true);
    conditional_panic(!set, "Unable to find the sequence_status set");
    unsigned count = 0;
    for (unsigned i = 0; i < set->get_item_count(); ++i) {
        if (VisualItem* item = set->get_item(i)) {
            status_item = item;
            ++count;
        }
    }
    // An empty set is accepted, and set_status_text checks for a missing item; with several it
    // would be unclear which one shows the text.
    conditional_panic(count > 1, "Sequence_status set contains more than one item");
}

void MarvenholtsFifthMinigame::initialize_notes(TLuaTable& table)
{
    first_note_x = NO_NOTE_X;
    second_note_x = NO_NOTE_X;
    detail::for_each_entry(table, "Malformed note table", str(),
                           [this](TLuaTable& entry) { initialize_note(entry); });
}

void MarvenholtsFifthMinigame::initialize_note(TLuaTable& entry)
{
    Note note;
    note.name = get_required_string(entry, "name", "Name of note was not specified");
    note.key_down = items.get_set(entry, "key_down");
    note.key_up = items.get_set(entry, "key_up");
    note.note_image = items.get_set(entry, "note_image");
    // The key starts released; press_note and unpress_note swap the two pictures.
    note.key_down->set_enabled(false);
    note.key_down->set_selectable(false);
    note.key_up->set_enabled(true);
    // Stays hidden, because draw_played_notes draws the set's image itself, at its place in the
    // row.
    note.note_image->set_enabled(false);

    // The played row starts at the leftmost symbol and steps as far as the
    // next one lies from it.
    float x = VisualItemSet::get_required_active_image(note.note_image)->get_center_position().x;
    // Keeps the two smallest x values, whatever order the table lists them in. Symbols at 300, 100
    // and 200 give first and second as 300 and 50000, then 100 and 300, then 100 and 200, so the
    // row starts at 100 with a step of 100.
    if (x < first_note_x) {
        second_note_x = first_note_x;
        first_note_x = x;
    } else if (x < second_note_x) {
        second_note_x = x;
    }

    str file = minigame_directory + "sounds/" + note.name + ".ogg";
    note.sound = ExtendedSound::create(file, false, SOUND_VOLUME_NOTES);
    // pressed_note points into this container, so its entries must not be removed while a key is
    // down. A name listed twice keeps the later entry.
    notes[note.name] = note;
}

void MarvenholtsFifthMinigame::initialize_melody(TLuaTable& configuration)
{
    TablePtr correct(configuration.GetTable("correct_notes"));
    conditional_panic(!correct, "Unable to initialize list of correct notes.");
    std::list<str> names;
    initialize_string_list(names, *correct);
    // A melody no keyboard can play would leave the scene's task undone
    // for good.
    conditional_panic(names.empty(), "The melody of the minigame has no notes");
    for (const str& name : names)
        conditional_panic(!notes.count(name), "The melody names the note '%s', which no key plays", name.c_str());
    melody.assign(names.begin(), names.end());
}

// --- The frame ---

bool MarvenholtsFifthMinigame::OnTaskAnimate()
{
    redraw();
    items.update_time();
    // Not animated while a requester is on top: the melody starts once the
    // start requester is closed, the scene hears of the solution once the
    // completion requester is.
    if (start_pending) {
        // The flags change before the requester opens and the frame ends there, so the melody
        // waits for a later frame.
        start_pending = false;
        reference_pending = true;
        display_requester(this, localize("marvenholts_fifth_start"), false, false, REQUESTER_TITLE);
        return true;
    }
    if (reference_pending && reference_sound) {
        reference_pending = false;
        if (!reference_instance)
            play_reference();
    }
    if (solved && !finished)
        finish();
    return true;
}

void MarvenholtsFifthMinigame::finish()
{
    // solved stays true, so this flag is what keeps a later frame from finishing again.
    finished = true;
    if (parent)
        parent->minigame_screen_completed();
    else
        WriteDbg("ERROR: the note minigame was solved with no scene registered to be told");
    parent = nullptr;
    // Comes last, because the dialog closed here is the one that holds the minigame.
    TWindowManager::GetInstance()->PopModal(DIALOG_NAME);
}

void MarvenholtsFifthMinigame::Draw()
{
    TBegin2d scope;
    TRenderer::GetInstance()->SetTextureMapMode(TRenderer::kMapWrap, TRenderer::kMapWrap);
    items.draw(1);
    draw_played_notes();
    scope.Done();
}

void MarvenholtsFifthMinigame::draw_played_notes()
{
    float x = first_note_x;
    const float step = second_note_x - first_note_x;
    // Mistakes show only after the last note, so the row gives no hint during an attempt. For the
    // melody A B C and the notes A C B, the second and third symbols turn red.
    const bool attempt_complete = played.size() == melody.size();
    for (size_t i = 0; i < played.size(); ++i) {
        auto note = notes.find(played[i]);
        Image* image = note == notes.end() ? nullptr : note->second.get_note_image();
        if (image) {
            bool wrong = attempt_complete && played[i] != melody[i];
            // Set at each drawing because repeated notes share one image, and one of them may be
            // right and another wrong.
            image->set_tint_color(wrong ? BAD_NOTE_COLOR : CORRECT_NOTE_COLOR);
            image->draw_at(TVec2(x, image->get_center_position().y), 1.0f, 1.0f);
        }
        // Outside the check, so a note with no image leaves a gap and the later ones keep their
        // places.
        x += step;
    }
}

void MarvenholtsFifthMinigame::set_status_text(str text)
{
    if (status_item)
        status_item->set_text(text);
    redraw();
}

// --- Input ---

bool MarvenholtsFifthMinigame::OnMouseDown(const TPoint& point)
{
    // Once the melody is solved, neither keys nor buttons react to a click.
    if (solved)
        return true;
    VisualItemSet* set = items.get_set(point);
    if (!set)
        return true;
    for (auto& entry : notes) {
        Note& note = entry.second;
        if (note.key_down == set || note.key_up == set) {
            press_note(note);
            return true;
        }
    }
    buttons.mouse_down(set);
    return true;
}

bool MarvenholtsFifthMinigame::OnMouseUp(const TPoint&)
{
    // Not barred by solved, so the last key of a correct attempt is still let go. There is no need
    // to ask what was pressed first: unpress_note does nothing when no key is down.
    unpress_note();
    buttons.mouse_up();
    return true;
}

bool MarvenholtsFifthMinigame::OnMouseLeave()
{
    // Without this a key held while the pointer leaves would stay down.
    unpress_note();
    buttons.mouse_up();
    return true;
}

bool MarvenholtsFifthMinigame::OnMouseMove(const TPoint& point)
{
    // The release and the leave reach the minigame even outside it.
    TWindowManager::GetInstance()->AddMouseListener(this);
    buttons.mouse_moved(point);
    return true;
}

void MarvenholtsFifthMinigame::press_note(Note& note)
{
    // One key is held at a time: the previous one is let go before pressed_note is overwritten, or
    // its picture would stay down.
    unpress_note();
    // A key cuts the melody.
    if (reference_instance) {
        reference_instance->kill();
        // Cleared so that the next key press does not stop and report the melody again.
        reference_instance.reset();
        report_stopped(REFERENCE_SOUND, 0);
    }
    pressed_note = &note;
    note.key_down->set_enabled(true);
    note.key_up->set_enabled(false);
    note_instance = play(note.sound, note.name);

    // A judged attempt makes way for a new one.
    if (played.size() == melody.size()) {
        // With a melody of three, the first two presses return early below, the third is judged,
        // and the fourth finds a full row, clears it and becomes the first note of a new attempt.
        played.clear();
        set_status_text(str());
    }
    played.push_back(note.name);
    if (played.size() < melody.size()) {
        redraw();
        return;
    }
    judge_attempt();
}

void MarvenholtsFifthMinigame::judge_attempt()
{
    // std::equal reads as many melody notes as were played, so melody must be at least as long;
    // press_note calls this when the sizes are equal.
    if (std::equal(played.begin(), played.end(), melody.begin())) {
        set_status_text(localize("marvenholts_fifth_correct_sequence"));
        redraw();
        solved = true;
        display_requester(this, localize("marvenholts_fifth_completed"), false, false, REQUESTER_TITLE);
        return;
    }
    // played is kept, so the wrong notes stay on screen in red until the next key press clears
    // them.
    set_status_text(localize("marvenholts_fifth_wrong_sequence"));
    if (wrong_sound)
        play(wrong_sound, WRONG_SOUND);
    redraw();
}

void MarvenholtsFifthMinigame::unpress_note()
{
    if (!pressed_note)
        return;
    if (note_instance) {
        note_instance->start_fadeout(NOTE_FADE_OUT_MS);
        // The handle is let go while the note is still fading; the destructor can still reach the
        // sound by SOUND_TAG.
        note_instance.reset();
        report_stopped(pressed_note->name, NOTE_FADE_OUT_MS);
    }
    pressed_note->key_down->set_enabled(false);
    pressed_note->key_up->set_enabled(true);
    pressed_note = nullptr;
    redraw();
}

void MarvenholtsFifthMinigame::play_reference()
{
    reference_instance = play(reference_sound, REFERENCE_SOUND);
}

// --- The buttons ---

void MarvenholtsFifthMinigame::time_machine_button_pressed()
{
    // Leaves without finish(), so the scene is not told of a solution on this path.
    play_sound("vortex_return");
    quit_to_window("time_machine");
}

void MarvenholtsFifthMinigame::play_again_button_pressed()
{
    // The earlier playing is stopped first, so that two do not overlap. played is not touched: an
    // attempt under way goes on.
    if (reference_instance) {
        reference_instance->kill();
        report_stopped(REFERENCE_SOUND, 0);
    }
    play_reference();
}

} // namespace torvik_interactive
