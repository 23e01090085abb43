/*
 * Drives and watches the screen through shell commands, translating between the game's 800 x 600
 * pixels and the box its picture fills. The constructor works out that box and a scratch file,
 * then tries the tools once; clicks, moves and screenshots convert through on_screen. A screenshot
 * overwrites the scratch file, which save_screenshot crops, so one must be taken before saving.
 */
#include "x_session.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace e2e {

namespace {

// The game's picture.
constexpr int GAME_WIDTH = 800;
constexpr int GAME_HEIGHT = 600;

// Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string quoted(const std::string& text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

XSession::XSession(int width, int height) : server(width, height, false)
{
    // The picture at the largest scale that fits both ways, centred.
    if (width * GAME_HEIGHT <= height * GAME_WIDTH) {
        // Cross products compare the aspect ratios without fractions. At 1920 x 1080, 1152000
        // exceeds 864000, so the other branch gives a box of 1440 x 1080 with box_x 240.
        box_width = width;
        box_height = width * GAME_HEIGHT / GAME_WIDTH;
    } else {
        box_height = height;
        box_width = height * GAME_WIDTH / GAME_HEIGHT;
    }
    box_x = (width - box_width) / 2;
    box_y = (height - box_height) / 2;

    char pattern[] = "/tmp/kx-e2e-shot-XXXXXX.png";
    // The 4 is the length of ".png", which stays behind the random part.
    int file = mkstemps(pattern, 4);
    if (file >= 0) {
        close(file);
        scratch = pattern;
    }
    // Comes last because screenshot() needs the box and the scratch file; the first failure is the
    // one kept.
    if (!server.ok())
        missing = server.problem();
    else if (!xdotool("getmouselocation"))
        missing = "no input events (xdotool)";
    else if (screenshot().empty())
        missing = "no screenshots (ImageMagick's import)";
}

XSession::~XSession()
{
    if (!scratch.empty())
        unlink(scratch.c_str());
}

bool XSession::xdotool(const std::string& arguments) const
{
    std::string command = "DISPLAY=" + display() + " xdotool " + arguments + " >/dev/null 2>&1";
    if (system(command.c_str()) == 0)
        return true;
    fprintf(stderr, "xdotool %s failed\n", arguments.c_str());
    return false;
}

Point XSession::on_screen(int x, int y) const
{
    // Doubling keeps the half pixel in integers: with box_x 240 and box_width 1440, x 799 gives
    // 240 + 1599 * 1440 / 1600 = 1679, the box's last column.
    return {box_x + (2 * x + 1) * box_width / (2 * GAME_WIDTH), box_y + (2 * y + 1) * box_height / (2 * GAME_HEIGHT)};
}

void XSession::click(int x, int y) const
{
    Point at = on_screen(x, y);
    xdotool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
}

void XSession::move(int x, int y) const
{
    Point at = on_screen(x, y);
    xdotool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y));
}

void XSession::key(const std::string& name) const
{
    xdotool("key " + quoted(name));
}

void XSession::type(const std::string& text) const
{
    xdotool("type --delay 60 " + quoted(text));
}

kxtest::Picture XSession::screenshot() const
{
    std::string command = "import -display " + display() + " -window root " + quoted("png24:" + scratch) +
                          " >/dev/null 2>&1";
    // A failed capture empties the kept screen too, so last_screen() does not return an older
    // shot.
    screen = system(command.c_str()) == 0 ? kxtest::read_picture(scratch) : kxtest::Picture();
    if (screen.empty())
        return {};
    kxtest::Picture picture;
    picture.width = GAME_WIDTH;
    picture.height = GAME_HEIGHT;
    picture.pixels.resize(size_t(GAME_WIDTH) * GAME_HEIGHT);
    for (int y = 0; y < GAME_HEIGHT; ++y)
        for (int x = 0; x < GAME_WIDTH; ++x) {
            Point at = on_screen(x, y);
            picture.pixels[size_t(y) * GAME_WIDTH + size_t(x)] = 0xFF000000u | screen.at(unsigned(at.x), unsigned(at.y));
        }
    return picture;
}

bool XSession::save_screenshot(const std::string& file) const
{
    std::string area = std::to_string(box_width) + "x" + std::to_string(box_height) + "+" + std::to_string(box_x) +
                       "+" + std::to_string(box_y);
    std::string command = "convert " + quoted(scratch) + " -crop " + area + " +repage " + quoted(file);
    return system(command.c_str()) == 0;
}

} // namespace e2e
