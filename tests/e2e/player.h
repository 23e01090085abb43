#pragma once
// Plays the game on an X session the way a person does: looks at the
// screen, closes each requester that comes up with its OK button, and
// repeats a step's click until the screen shows that the step happened. The
// game runs on its own clock, so every step waits on what the screen shows,
// never on a fixed time.

#include "descriptions.h"
#include "screen_match.h"
#include "x_session.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace e2e {

class Player {
public:
    using Condition = std::function<bool(const kxtest::Picture& screen)>;

    Player(const XSession& x, const std::string& data);

    // A screenshot, kept as the last one.
    const kxtest::Picture& look();
    const kxtest::Picture& last() const { return screen; }

    // One of the game's pictures (its file under "assets/"), read once.
    const kxtest::Picture& picture(const std::string& image);
    bool shows(const kxtest::Picture& on, const Placed& placed);
    // Where a click hits the placed picture.
    Point hit_point(const Placed& placed);
    // The OK button of the requester (or another framed dialog: a mission
    // or statistics window) on the screen, if one is up.
    std::optional<Point> requester_ok(const kxtest::Picture& on);

    // Closes requesters until `done` has held, with no requester up, for
    // `quiet_ms`; meanwhile clicks the point (when given) once a second.
    // False when that did not happen within the seconds. Each step goes
    // into the history under its name, with its time or its failure.
    bool until(const std::string& step, const Condition& done, std::optional<Point> click, int seconds,
               int quiet_ms = 0);
    // Closes requesters until the picture has shown, with none of them, for
    // the quiet time: the screen it belongs to is up and has settled.
    bool settle_on(const std::string& step, const Placed& screen_picture, int seconds, int quiet_ms);

    const std::string& history() const { return report; }
    // How many requesters this player has closed so far.
    unsigned requesters_closed() const { return closed; }

private:
    const XSession& x;
    std::string data_folder;
    std::map<std::string, kxtest::Picture> pictures;
    kxtest::Picture screen;
    std::string report;
    unsigned closed = 0;
};

} // namespace e2e
