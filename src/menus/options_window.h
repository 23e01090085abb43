#pragma once
// OptionsWindow: the content of the options dialog ("scripts/options.lua",
// window type "OptionsWindow"). Its look is game data; the window ties the
// children it finds by name to the settings of the current profile:
//
//   "check_fullscreen"  toggle button  the display mode (global)
//   "check_mute"        toggle button  the profile's mute switch
//   "slider_sfx"        slider         effects, reserved, ambient, child
//                                      items and notes, as one volume
//   "slider_music"      slider         music
//   "slider_voice"      slider         voices
//
// A missing control, or a window of another class under its name, is
// skipped. Once the children exist the controls show the stored values;
// every click or drag step is applied at once (full screen switches, the
// game's sound follows the volumes), and the preferences file is written
// when the window goes. The controls must lie inside this window, so that
// their messages climb to it.

#include "core/base/str.h"
#include "core/window/window.h"
#include "src/core/window_class.h"

namespace torvik_interactive {

class Settings;
class OptionsWindow;
TWindow* OptionsWindowDynamicCreate();

class OptionsWindow : public WindowClass<OptionsWindow, &OptionsWindowDynamicCreate, TWindow> {
public:
    ~OptionsWindow() override;

    static constexpr const char* TYPE_NAME = "OptionsWindow";

    // Shows the stored values. The window keeps the size its description
    // gave it: it is not fitted to its children.
    void PostChildrenInit(TWindowStyle& style) override;
    // The full-screen box follows a switch made while the dialog is open.
    void OnFullscreenToggle() override;
    // A toggle's kButtonPress (sent after the click switched it) and a
    // slider's kSliderChanged store the control's new value.
    bool OnMessage(TMessage* message) override;

    using Getter = bool (Settings::*)();
    using Setter = void (Settings::*)(bool);

private:
    // Each does nothing when the named control is missing or of another
    // class.
    void init_check(str name, Getter getter);
    void save_check(str name, Setter setter);
    void init_slider(str name, unsigned mask);
    void save_slider(str name, unsigned mask);
};

// The options dialog, centred on the parent; the dialog's modal window, or
// null (logged) when it cannot be made.
TWindow* display_options(TWindow* parent);

// Volume types as a bit mask: bit n for type n (SoundVolumeTypes).
// The volume of the lowest type in the mask; 1 when it names none.
float get_volume_for_mask(unsigned mask);
// Sets every type of the mask, lowest first.
void set_volume_for_mask(unsigned mask, float volume);

} // namespace torvik_interactive
