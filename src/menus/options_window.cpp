#include "src/menus/options_window.h"

#include "core/window/button.h"
#include "core/window/message.h"
#include "core/window/modal_window.h"
#include "core/window/slider.h"
#include "core/window/window_manager.h"
#include "src/core/dialogs.h"
#include "src/core/settings.h"
#include "src/core/sound/sound_volume_types.h"

namespace torvik_interactive {

namespace {

struct CheckBoxInfo {
    const char* name;
    OptionsWindow::Setter setter;
    OptionsWindow::Getter getter;
};

const char* const FULLSCREEN_CHECK = "check_fullscreen";

const CheckBoxInfo check_box_info[] = {
    {FULLSCREEN_CHECK, &Settings::set_fullscreen, &Settings::is_fullscreen},
    {"check_mute", &Settings::set_mute, &Settings::get_mute},
};

struct SliderInfo {
    const char* name;
    unsigned mask;
};

// The effects slider also sets the types that have no slider of their own.
const SliderInfo slider_info[] = {
    {"slider_sfx", 1u << SOUND_VOLUME_EFFECTS | 1u << SOUND_VOLUME_RESERVED | 1u << SOUND_VOLUME_AMBIENT
                       | 1u << SOUND_VOLUME_CHILD_ITEMS | 1u << SOUND_VOLUME_NOTES},
    {"slider_music", 1u << SOUND_VOLUME_MUSIC},
    {"slider_voice", 1u << SOUND_VOLUME_VOICE},
};

template <class Info, size_t N>
const Info* find_info(const Info (&table)[N], const str& name)
{
    for (const Info& info : table)
        if (name == info.name)
            return &info;
    return nullptr;
}

} // namespace

TWindow* OptionsWindowDynamicCreate()
{
    return new OptionsWindow();
}

OptionsWindow::~OptionsWindow()
{
    // Written even when nothing changed: volumes are stored without saving.
    if (Settings::is_initialized())
        Settings::get_instance()->force_save();
}

void OptionsWindow::PostChildrenInit(TWindowStyle&)
{
    for (const CheckBoxInfo& info : check_box_info)
        init_check(info.name, info.getter);
    for (const SliderInfo& info : slider_info)
        init_slider(info.name, info.mask);
}

void OptionsWindow::OnFullscreenToggle()
{
    // Alt+Enter switched the display with the dialog open: the box shows
    // the new mode, so that its next click switches back.
    init_check(FULLSCREEN_CHECK, &Settings::is_fullscreen);
    TWindowManager::RequestRedraw();
}

bool OptionsWindow::OnMessage(TMessage* message)
{
    if (message->mType == TMessage::kButtonPress) {
        const CheckBoxInfo* check = find_info(check_box_info, message->mName);
        if (check)
            save_check(check->name, check->setter);
        return check != nullptr;
    }
    if (message->mType == TMessage::kSliderChanged) {
        const SliderInfo* slider = find_info(slider_info, message->mName);
        if (slider)
            save_slider(slider->name, slider->mask);
        return slider != nullptr;
    }
    return false;
}

void OptionsWindow::init_check(str name, Getter getter)
{
    if (TButton* button = GetCast<TButton>(GetChildWindow(name, -1)))
        button->SetOn((Settings::get_instance()->*getter)());
}

void OptionsWindow::save_check(str name, Setter setter)
{
    // The click has switched the toggle before its message arrives.
    if (TButton* button = GetCast<TButton>(GetChildWindow(name, -1)))
        (Settings::get_instance()->*setter)(button->IsOn());
}

void OptionsWindow::init_slider(str name, unsigned mask)
{
    // Not silent: the slider's message comes back here and gives every type
    // of the mask the value shown.
    if (TSlider* slider = GetCast<TSlider>(GetChildWindow(name, -1)))
        slider->SetValue(get_volume_for_mask(mask), false);
}

void OptionsWindow::save_slider(str name, unsigned mask)
{
    if (TSlider* slider = GetCast<TSlider>(GetChildWindow(name, -1)))
        set_volume_for_mask(mask, slider->GetValue());
}

TWindow* display_options(TWindow* parent)
{
    return display_centered_dialog(parent, "options", "scripts/options.lua", "", "");
}

float get_volume_for_mask(unsigned mask)
{
    for (unsigned type = 0; type < SOUND_VOLUME_TYPE_COUNT; ++type)
        if (mask & 1u << type)
            return Settings::get_instance()->get_volume(type);
    return 1.0f;
}

void set_volume_for_mask(unsigned mask, float volume)
{
    for (unsigned type = 0; type < SOUND_VOLUME_TYPE_COUNT; ++type)
        if (mask & 1u << type)
            Settings::get_instance()->set_volume(type, volume);
}

} // namespace torvik_interactive
