// The statistics of a finished visit: its play time, what was found, the
// accuracy of the scene clicks, the hints used and the children rescued so
// far, in a window the player closes to leave the scene.

#include "src/screens/scene_items.h"

#include "src/core/dialogs.h"
#include "src/core/localize.h"
#include "src/core/panic.h"

namespace torvik_interactive {

namespace {

const char* const STATISTICS_DIALOG = "statistics_info";
const char* const STATISTICS_SCRIPT = "scripts/statistics.lua";
// The last scene of the game closes with words of its own.
const char* const LAST_SCENE = "first_computer";

str number(unsigned value)
{
    return str::getFormatted("%u", value);
}

// Seconds, and minutes after hours, follow a colon in the time texts: two
// digits each, so that five past reads "10:05", not "10:5".
str two_digits(unsigned value)
{
    return str::getFormatted("%02u", value);
}

// The share of scene clicks that did something, as a whole percentage;
// "0" when there was no scene click at all.
str accuracy(unsigned valid, unsigned total)
{
    if (!total)
        return "0";
    return str::getFormatted("%3.0f%%", double(float(valid * 100u) / float(total)));
}

template <class Item, class State>
unsigned count_in_state(const std::vector<Item*>& items, State state)
{
    unsigned count = 0;
    for (const Item* item : items)
        count += item->state == state;
    return count;
}

} // namespace

void StandardScreen::show_statistics_window()
{
    // Brings the play time up to date.
    save_state(true);
    const char* key = "imp_far_statistics";
    unsigned found = 0;
    switch (visit_type) {
    case VISIT_IMP:
        // A scene's gadget parts count whether found in this visit or before.
        found = count_in_state(improper_items, IMPROPER_ITEM_REMOVED) + unsigned(gadget_parts.size());
        break;
    case VISIT_FAR:
        found = count_in_state(hidden_items, HIDDEN_ITEM_PUT_BACK);
        break;
    case VISIT_CAF_KID:
        key = screen_name == str(LAST_SCENE) ? "caf_kid_statistics_last" : "caf_kid_statistics";
        break;
    default:
        panic("Invalid type of visit %u", unsigned(visit_type));
    }
    unsigned hours = play_time / 3600, minutes = play_time / 60 % 60, seconds = play_time % 60;
    str time = hours ? localize("time_as_hours", number(hours), two_digits(minutes), two_digits(seconds))
                     : localize("time_as_minutes", number(hours), number(minutes), two_digits(seconds));
    const str arguments[] = {time,
                             number(found),
                             number(reserved_counter),
                             accuracy(valid_clicks, total_clicks),
                             number(hints_used),
                             number(GameState::get_instance()->get_rescued_kid_count())};
    str text = torvik_interactive::localize(str(key), arguments);
    display_centered_dialog(this, STATISTICS_DIALOG, STATISTICS_SCRIPT, str("#") + text, str());
}

} // namespace torvik_interactive
