/*
 * Builds a playable screen from one window description and then reacts to ticks and the mouse.
 * Init loads all item tables first, since sounds, animations, buttons and dialogs refer to them,
 * and starts the ticks last. Each tick advances items and balloons and asks for a repaint, which
 * Draw answers with the items below and the balloons on top. A press is offered to the buttons,
 * then to the item under the pointer; both paths can end in say, which keeps a single balloon.
 * Button callbacks hold a plain pointer to the screen, so they must not run after it is gone.
 */
#include "src/app/sample_screen.h"

#include "core/platform/platform.h"
#include "core/render/vertex.h"
#include "core/script/lua_object_wrapper.h"
#include "core/window/window_manager.h"
#include "core/window/window_style.h"
#include "src/core/balloon.h"
#include "src/core/callback.h"
#include "src/core/config_readers.h"
#include "src/core/dialogs.h"
#include "src/core/image.h"
#include "src/core/localize.h"
#include "src/core/sound/ambient_sound_manager.h"
#include "src/core/sound/extended_sound_manager.h"
#include "src/core/sound/sound_helpers.h"
#include "src/core/visual_item_set.h"
#include "src/core/window_helpers.h"

namespace torvik_interactive {

namespace {

// Only items of the first layer show on this screen.
constexpr unsigned SHOWN_LAYERS = 1;
const char* const CLICK_SOUND = "button_click";

} // namespace

TWindow* SampleScreenDynamicCreate()
{
    return new SampleScreen();
}

TClassId SampleScreen::ClassId()
{
    // The local static registers the factory on the first call only; later calls return the same
    // id.
    static const TClassId id = RegisterFactory(&SampleScreenDynamicCreate);
    return id;
}

bool SampleScreen::IsKindOf(TClassId id) const
{
    return id == ClassId() || EscapeHandler::IsKindOf(id);
}

// Constructor and destructor are defined here because the header only forward-declares Image,
// BalloonList and AmbientSoundManager, and unique_ptr needs the complete types to delete them.
SampleScreen::SampleScreen() = default;

SampleScreen::~SampleScreen()
{
    // Balloons first: they hold voices and draw the frame images.
    balloons.reset();
    kill_requester_voice();
}

void SampleScreen::Init(TWindowStyle& style)
{
    EscapeHandler::Init(style);
    TClock* clock = get_clock(this);
    // The clock drives the item animations, the particles and the balloons, so there is no way to
    // go on without one.
    conditional_panic(!clock, "The sample screen must be opened inside a modal window");
    std::list<str> tables;
    if (!initialize_string_list(tables, style, "item_tables"))
        panic("Required subtable '%s' not found", "item_tables");
    for (const str& table : tables)
        items.initialize_items(style, table, style.GetString(table + "_directory", str()));
    // The ambient sounds before the animations: an animation may follow one.
    ambient = std::make_unique<AmbientSoundManager>();
    ambient->set_item_manger(&items);
    initialize_standard_sound_environment(style, "sound", *ambient);
    // A second pass over the tables, so every table's items are loaded before the first animation
    // is set up.
    for (const str& table : tables)
        items.initialize_item_animations(style, table, *clock, clock->GetTime(), ambient.get());
    items.set_particle_clock(*clock);

    buttons.add_button("talk", false, items, "talk", "button_click_alt",
                       create_callback(this, &SampleScreen::talk_pressed), false);
    buttons.add_button("help", false, items, "help", "button_click_alt",
                       create_callback(this, &SampleScreen::help_pressed), false);
    buttons.add_button("quit", false, items, "quit", "button_click_alt",
                       create_callback(this, &SampleScreen::quit_pressed), false);
    read_dialogs(style);
    read_balloons(style);
    StartWindowAnimation(ANIMATION_PERIOD_MS, true, true, false);
}

void SampleScreen::read_balloons(TWindowStyle& style)
{
    TablePtr balloon(style.GetTable("balloon"));
    conditional_panic(!balloon, "Required subtable '%s' not found", "balloon");
    const Image* frame[3];
    const char* const parts[3] = {"top", "middle", "bottom"};
    for (int i = 0; i < 3; ++i) {
        // The list owns each image through a pointer, so the raw pointers in frame stay valid as
        // the list grows. They are handed to BalloonList, which does not own them.
        balloon_images.push_back(std::make_unique<Image>(get_required_string(*balloon, parts[i])));
        frame[i] = balloon_images.back().get();
    }
    balloons = std::make_unique<BalloonList>(
        frame[0], frame[1], frame[2], balloon->GetString("font", "fonts/arial.mvec"),
        get_uint(*balloon, "font_size", 16), get_uint(*balloon, "display", 2500), get_uint(*balloon, "fade", 600),
        *get_clock(this), balloon->GetColor("color", TColor(0.1f, 0.1f, 0.2f, 1)), get_uint(*balloon, "width", 220));
    // Without this table the speaker stays at its default point; with it, a missing x reads as 400
    // and a missing y as 300.
    TablePtr at(style.GetTable("speaker"));
    if (at)
        speaker = initialize(*at, TPoint(400, 300));
    greeting = style.GetString("greeting", str());
    remark_prefix = style.GetString("remark_prefix", str());
    help_title = style.GetString("help_title", str());
    help_text = style.GetString("help_text", str());
}

void SampleScreen::say(str text, TPoint at, std::shared_ptr<ExtendedSoundInstance> voice)
{
    // Destroying the old balloon also kills the voice it still holds, so two lines never show
    // together.
    balloons->destroy_balloons();
    balloons->add_ballon(at, text, std::move(voice));
    TWindowManager::GetInstance()->InvalidateScreen();
}

void SampleScreen::talk_pressed()
{
    // The voice is started while the arguments are evaluated, before say removes the previous
    // balloon.
    say(localize(greeting), speaker, start_requester_voice(greeting));
}

void SampleScreen::help_pressed()
{
    // The spoken line is cut off before the requester opens.
    kill_requester_voice();
    display_requester(this, localize(help_text), false, false, help_title);
}

void SampleScreen::read_dialogs(TWindowStyle& style)
{
    TablePtr list(style.GetTable("dialogs"));
    if (!list)
        return;
    detail::for_each_entry(*list, "Empty entry within subtable '%s' found", "dialogs", [&](TLuaTable& entry) {
        str button = get_required_string(entry, "button");
        dialogs.push_back({get_required_string(entry, "script"), entry.GetString("body", str()),
                           entry.GetString("title", str())});
        // The entry was pushed just above, so size() - 1 is its own index: 0 for the first dialog,
        // 1 for the second. The callback keeps the index and not a pointer, because the vector may
        // move its entries as it grows.
        buttons.add_button(button, false, items, button, "button_click_alt",
                           create_callback(this, &SampleScreen::dialog_pressed, unsigned(dialogs.size() - 1)),
                           false);
    });
}

void SampleScreen::dialog_pressed(unsigned index)
{
    const Dialog& dialog = dialogs[index];
    display_centered_dialog(this, "dialog", dialog.script, dialog.body, dialog.title);
}

void SampleScreen::quit_pressed()
{
    TPlatform::GetInstance()->Exit(0);
}

void SampleScreen::Draw()
{
    TBegin2d pass;
    items.draw(SHOWN_LAYERS);
    balloons->draw_balloons();
}

bool SampleScreen::OnTaskAnimate()
{
    bool changed = items.update_time();
    // Asked before the update, so the tick that removes the last balloon still repaints and wipes
    // it off the screen.
    changed |= !balloons->get_balloons().empty();
    balloons->update_balloons();
    if (changed)
        TWindowManager::GetInstance()->InvalidateScreen();
    return true;
}

bool SampleScreen::OnMouseDown(const TPoint& point)
{
    if (buttons.mouse_down(point))
        return true;
    const VisualItemSet* set = items.get_set(point);
    // Without an item under the pointer, or without a prefix in the description, the press is
    // reported as not handled.
    if (!set || !remark_prefix.length())
        return false;
    play_sound(CLICK_SOUND);
    // With prefix "look_" and a set named "lamp" the label is "look_lamp", falling back to
    // "look_default". No voice is passed, so the balloon stays for its display time.
    say(localize_with_alternative(remark_prefix + set->get_name(), remark_prefix + "default"), point, nullptr);
    return true;
}

bool SampleScreen::OnMouseUp(const TPoint&)
{
    // The release point is not passed on: the buttons themselves know which one was pressed.
    buttons.mouse_up();
    return true;
}

bool SampleScreen::OnMouseMove(const TPoint& point)
{
    buttons.mouse_moved(point);
    return true;
}

bool SampleScreen::escape_pressed(TEvent::EKeyFlags)
{
    // This screen stands where the main menu will be: Escape there ends the
    // game.
    quit_pressed();
    return true;
}

} // namespace torvik_interactive
