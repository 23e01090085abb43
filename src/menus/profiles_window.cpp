/*
 * Ties rows of a check box and a label to the profiles of the same index and answers the calls of
 * the dialog's script. A click and a confirmed deletion take the same path: the running game state
 * is saved and ended, Settings changes the profile, a new state starts and the rows are refreshed.
 * Deleting takes two script calls, first the answer, then the deletion.
 */
#include "src/menus/profiles_window.h"

#include "core/window/button.h"
#include "core/window/message.h"
#include "core/window/text.h"
#include "src/core/localize.h"
#include "src/core/script_globals.h"
#include "src/core/settings.h"
#include "src/game/game_state.h"

namespace torvik_interactive {

namespace {

struct CheckBoxInfo {
    const char* check_box;
    const char* label;
    unsigned profile;
};

const CheckBoxInfo check_box_info[ProfilesWindow::SLOT_COUNT] = {
    {"check_0", "label_0", 0},
    {"check_1", "label_1", 1},
    {"check_2", "label_2", 2},
    {"check_3", "label_3", 3},
};

// The same names as the constructor binds: one left out here would stay bound to this object after
// its destruction.
const char* const GLOBALS[] = {
    "ProfilesDialogNew",
    "ProfilesDialogDelete",
    "ProfilesDialogUpdateView",
    "ProfilesDialogDeleteRememberYesNo",
};

const CheckBoxInfo* find_slot(const str& check_box)
{
    for (const CheckBoxInfo& info : check_box_info)
        if (check_box == info.check_box)
            return &info;
    return nullptr;
}

void set_enabled(TWindow* window, bool enabled)
{
    unsigned flags = window->GetFlags();
    window->SetFlags(enabled ? flags | TWindow::kFlagEnabled : flags & ~unsigned(TWindow::kFlagEnabled));
}

} // namespace

TWindow* ProfilesWindowDynamicCreate()
{
    return new ProfilesWindow();
}

ProfilesWindow::ProfilesWindow()
{
    bind_global("ProfilesDialogNew", this, &ProfilesWindow::handle_new);
    bind_global("ProfilesDialogDelete", this, &ProfilesWindow::handle_delete);
    bind_global("ProfilesDialogUpdateView", this, &ProfilesWindow::update_view);
    bind_global("ProfilesDialogDeleteRememberYesNo", this, &ProfilesWindow::remember_delete_yes_no);
}

ProfilesWindow::~ProfilesWindow()
{
    clear_globals(GLOBALS);
}

void ProfilesWindow::PostChildrenInit(TWindowStyle&)
{
    update_view();
}

bool ProfilesWindow::OnMessage(TMessage* message)
{
    if (message->mType != TMessage::kButtonPress)
        return false;
    const CheckBoxInfo* slot = find_slot(message->mName);
    if (slot)
        activate_profile(slot->profile);
    return slot != nullptr;
}

void ProfilesWindow::update_view()
{
    Settings* settings = Settings::get_instance();
    for (const CheckBoxInfo& info : check_box_info) {
        TButton* check_box = GetCast<TButton>(GetChildWindow(info.check_box, -1));
        TText* label = GetCast<TText>(GetChildWindow(info.label, -1));
        if (!check_box || !label)
            continue;
        // With two users and current user 1, box 1 is on, box 0 is off, and rows 2 and 3 are
        // disabled with the empty text.
        bool used = info.profile < settings->user_count();
        set_enabled(check_box, used);
        check_box->SetOn(used && info.profile == settings->get_current_user());
        label->SetText(used ? settings->get_user_name(info.profile) : localize("profile_dialog_empty"));
    }
    run_script_text("IntroMenuUpdateProfile();");
}

void ProfilesWindow::activate_profile(unsigned index)
{
    // Comes before the switch, so that the old state is saved while its own profile is still the
    // current one.
    deinitialize_game();
    Settings::get_instance()->set_current_user(index);
    GameState::initialize();
    Settings::get_instance()->force_save();
    update_view();
}

int ProfilesWindow::handle_new()
{
    // 1 tells the script that the slots are full: 3 users give 0, 4 give 1. Nothing is created
    // here.
    return Settings::get_instance()->user_count() >= SLOT_COUNT ? 1 : 0;
}

int ProfilesWindow::handle_delete()
{
    // An answer counts for one deletion at most, whatever comes of it.
    bool confirmed = delete_confirmed;
    delete_confirmed = false;
    if (!confirmed)
        return 0;
    Settings* settings = Settings::get_instance();
    // The last profile stays. Tested before the game state is ended, so a refusal leaves the game
    // as it was; 1 marks it, while 0 covers both deleted and not confirmed.
    if (settings->user_count() < 2)
        return 1;
    deinitialize_game();
    settings->delete_user(settings->get_current_user());
    GameState::initialize();
    update_view();
    return 0;
}

void ProfilesWindow::remember_delete_yes_no(int answer)
{
    // Kept until the next handle_delete, which uses it up; a second answer before that replaces
    // the first.
    delete_confirmed = answer != 0;
}

void ProfilesWindow::deinitialize_game()
{
    if (!GameState::is_initialized())
        return;
    game().save_state();
    GameState::deinitialize();
}

} // namespace torvik_interactive
