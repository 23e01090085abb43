#include "player.h"

#include <chrono>
#include <thread>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The framed dialog (scripts/framed_dialog.lua) of every requester, mission
// and statistics window: its top in each of its looks, and below it the OK
// button in each of its looks, which closes it. Other dialogs use the same
// button, so a button counts only below such a top.
const char* const FRAME_TOPS[] = {"images/prop_top_orange.png", "images/prop_top_blue.png",
                                  "images/prop_top_orange_better.png", "images/prop_top_blue_better.png"};
const char* const OK_BUTTON_LOOKS[] = {"buttons/stdbutton.png", "buttons/stdbuttonover.png",
                                       "buttons/stdbuttonclick.png"};
// Time for a click to show on the screen before the next look.
constexpr int AFTER_CLICK_MS = 300;
constexpr int BETWEEN_LOOKS_MS = 100;
// A step's click is repeated no sooner: the screen may need that long to
// answer it.
constexpr int CLICK_REPEAT_MS = 1000;

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

long since(Clock::time_point start)
{
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

} // namespace

Player::Player(const XSession& x, const std::string& data) : x(x), data_folder(data) {}

const kxtest::Picture& Player::look()
{
    screen = x.screenshot();
    return screen;
}

const kxtest::Picture& Player::picture(const std::string& image)
{
    auto found = pictures.find(image);
    if (found == pictures.end())
        found = pictures.emplace(image, kxtest::read_picture(data_folder + "/assets/" + image)).first;
    return found->second;
}

bool Player::shows(const kxtest::Picture& on, const Placed& placed)
{
    return shown_share(on, picture(placed.image), {placed.x, placed.y}) >= SHOWN;
}

Point Player::hit_point(const Placed& placed)
{
    Point inside = e2e::hit_point(picture(placed.image));
    return {placed.x + inside.x, placed.y + inside.y};
}

std::optional<Point> Player::requester_ok(const kxtest::Picture& on)
{
    for (const char* frame : FRAME_TOPS) {
        const kxtest::Picture& top = picture(frame);
        std::optional<Point> corner = find_picture(on, top);
        if (!corner)
            continue;
        Area below{corner->x, corner->y + int(top.height), corner->x + int(top.width), int(on.height)};
        for (const char* look : OK_BUTTON_LOOKS) {
            const kxtest::Picture& button = picture(look);
            if (std::optional<Point> at = find_picture(on, button, below))
                return Point{at->x + int(button.width / 2), at->y + int(button.height / 2)};
        }
    }
    return std::nullopt;
}

bool Player::until(const std::string& step, const Condition& done, std::optional<Point> click, int seconds,
                   int quiet_ms)
{
    Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> clicked, holding;
    while (since(start) < seconds * 1000) {
        look();
        if (std::optional<Point> ok = requester_ok(screen)) {
            holding.reset();
            x.click(ok->x, ok->y);
            ++closed;
            pause(AFTER_CLICK_MS);
            continue;
        }
        if (done(screen)) {
            if (!holding)
                holding = Clock::now();
            if (since(*holding) >= quiet_ms) {
                report += "\"" + step + "\" done in " + std::to_string(since(start)) + " ms\n";
                return true;
            }
        } else {
            holding.reset();
            if (click && (!clicked || since(*clicked) >= CLICK_REPEAT_MS)) {
                x.click(click->x, click->y);
                clicked = Clock::now();
            }
        }
        pause(BETWEEN_LOOKS_MS);
    }
    report += "\"" + step + "\" NOT done in " + std::to_string(seconds) + " s\n";
    return false;
}

bool Player::settle_on(const std::string& step, const Placed& screen_picture, int seconds, int quiet_ms)
{
    return until(step, [&](const kxtest::Picture& on) { return shows(on, screen_picture); }, std::nullopt,
                 seconds, quiet_ms);
}

} // namespace e2e
