#pragma once
// ProfilesWindow: the content of the profile dialog ("scripts/profiles.lua",
// window type "ProfilesWindow") that the intro menu opens. The dialog's look
// and buttons are game data; the window ties the four profile slots it
// finds by name to the settings' profiles:
//
//   "check_0".."check_3"  toggle buttons: the slot's profile, on for the
//                         current one; disabled for an empty slot
//   "label_0".."label_3"  texts: the profile's name, or the empty-slot text
//
// A click on a slot's button makes its profile the current one: the
// progress of the profile left is saved first, the chosen one's is loaded,
// and the preferences are written at once.
//
// The dialog script creates and deletes profiles through four Lua globals,
// which exist exactly as long as the window:
//   ProfilesDialogNew()                      1 when no slot is free, else 0
//                                            (the intro menu's
//                                            NewProfileDialogOK makes it)
//   ProfilesDialogDeleteRememberYesNo(answer)
//                                            the player's answer to "delete?"
//   ProfilesDialogDelete()                   deletes the current profile when
//                                            the answer was yes; 1 when it is
//                                            the last one (never deleted),
//                                            else 0. Every call uses the
//                                            answer up, so one "yes" never
//                                            deletes two profiles.
//   ProfilesDialogUpdateView()               shows the profiles again
// Every refresh also runs "IntroMenuUpdateProfile();", so the menu below
// names the current profile.

#include "core/script/lua_binding.h"
#include "core/window/window.h"
#include "src/core/window_class.h"

namespace torvik_interactive {

class ProfilesWindow;
TWindow* ProfilesWindowDynamicCreate();

class ProfilesWindow : public WindowClass<ProfilesWindow, &ProfilesWindowDynamicCreate, TWindow>,
                       public TLuaBindTarget {
public:
    static constexpr unsigned SLOT_COUNT = 4;

    ProfilesWindow();
    ~ProfilesWindow() override;

    static constexpr const char* TYPE_NAME = "ProfilesWindow";

    // Shows the profiles; the window keeps the size its description gave.
    void PostChildrenInit(TWindowStyle& style) override;
    // A slot button's kButtonPress activates that slot's profile.
    bool OnMessage(TMessage* message) override;

    void update_view();
    void activate_profile(unsigned index);
    int handle_new();
    int handle_delete();
    void remember_delete_yes_no(int answer);

    // Saves and drops the loaded game state, if any: done before the
    // current profile changes, so that progress stays with its profile.
    static void deinitialize_game();

private:
    bool delete_confirmed = false;
};

} // namespace torvik_interactive
