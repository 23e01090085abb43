/*
 * Lays out, times and draws framed text, and keeps the list that owns it. The constructor measures
 * the text, derives the number of middle images from its height, and moves the whole frame onto
 * the screen before fixing the drawing positions. From then on only time changes: update moves the
 * sequencer, get_visibility turns its progress into an opacity, and draw applies that to frame and
 * text alike. BalloonList fills in defaults, deletes balloons whose update returns false, and
 * deletes the rest when it is destroyed.
 */
#include "src/core/balloon.h"

#include "core/render/text_graphic.h"
#include "src/core/image.h"
#include "src/core/math_helpers.h"
#include "src/core/panic.h"
#include "src/core/window_helpers.h"
#include "src/core/sound/extended_sound_instance.h"

#include <algorithm>

namespace torvik_interactive {

const char* const BALLOON_FONT_NAME = "fonts/arial.mvec";
const TColor BALLON_FONT_COLOR(1, 1, 1, 1);

namespace {

// The text is laid out in a box this tall, centred horizontally; only the
// height it covers counts.
constexpr int TEXT_BOX_HEIGHT = 600;
constexpr unsigned TEXT_ALIGNMENT = 1;

} // namespace

Balloon::Balloon(TPoint point, str text_label, std::shared_ptr<ExtendedSoundInstance> voice,
                 unsigned display_ms, unsigned fade_ms, TClock& clock, const Image* top,
                 const Image* middle, const Image* bottom, str font, int font_size, TColor colour,
                 unsigned width)
    : voice(std::move(voice)), top(top), middle(middle), bottom(bottom)
{
    // With a voice the display time is the voice's own: the sequencer only
    // runs the fade, held at 0 until the voice ends.
    unsigned duration = this->voice ? fade_ms : display_ms + fade_ms;
    // The fade start is a fraction of the whole duration: 2500 ms of display and 600 ms of fade
    // give 2500 / 3100, about 0.81. When both are 0 it is set to 1, which avoids dividing by zero.
    if (this->voice)
        fade_start = 0.0f;
    else
        fade_start = duration ? float(display_ms) / float(duration) : 1.0f;
    sequencer = BasicSequencer::create(duration, 0, clock, true);

    const TPoint top_size = top->get_original_size();
    const TPoint middle_size = middle->get_original_size();
    const TPoint bottom_size = bottom->get_original_size();
    const int middle_height = middle_size.y;
    // This must come before the division by middle_height below.
    conditional_panic(middle_height <= 0, "Middle image '%s' of a balloon has no height",
                      middle->get_file_name().c_str());

    text = TTextGraphic::Create(text_label, int(width), TEXT_BOX_HEIGHT, TEXT_ALIGNMENT, font.c_str(),
                                unsigned(font_size), colour);
    TRect bounds;
    text->GetTextBounds(&bounds);
    const int text_height = bounds.bottom - bounds.top;
    // Rounds up, so the middles cover the whole text: a text 50 high with middles of 20 gives (50
    // + 19) / 20 = 3. An empty height gives 0 middles.
    middle_count = unsigned(std::max(0, (text_height + middle_height - 1) / middle_height));

    // The frame hangs from the point, its widest part centred under it; a
    // point too near an edge moves the whole balloon onto the screen.
    const int w = int(width);
    const int frame_width = std::max({w, top_size.x, middle_size.x, bottom_size.x});
    const int frame_height = top_size.y + middle_height * int(middle_count) + bottom_size.y;
    // The right edge is the left edge plus the full width, so an odd width loses no pixel to the
    // halving: 221 runs from x - 110 to x + 111.
    frame_rectangle = TRect(point.x - frame_width / 2, point.y, point.x - frame_width / 2 + frame_width,
                            point.y + frame_height);
    // The same shift goes to the point and the rectangle. Everything below is placed from the
    // moved point, so frame and text stay together.
    const TPoint shift = offset_inside(frame_rectangle, get_screen_rectangle());
    point = TPoint(point.x + shift.x, point.y + shift.y);
    frame_rectangle = TRect(frame_rectangle.left + shift.x, frame_rectangle.top + shift.y,
                            frame_rectangle.right + shift.x, frame_rectangle.bottom + shift.y);

    const float x = float(point.x);
    const float y = float(point.y);
    // Images are placed by their centres. With y 100, a top of 20, three middles of 16 and a
    // bottom of 30, the centres are 110 for the top, 128 for the first middle and 128 + 48 - 8 +
    // 15 = 183 for the bottom.
    top_center = TVec2(x, y + top_size.y / 2.0f);
    first_middle_center = TVec2(x, y + top_size.y + middle_height / 2.0f);
    bottom_center = TVec2(x, first_middle_center.y + float(middle_height) * middle_count - middle_height / 2.0f +
                                 bottom_size.y / 2.0f);
    text_rectangle.left = point.x - w / 2;
    text_rectangle.top = point.y + top_size.y;
    text_rectangle.right = point.x + (w + 1) / 2;
    text_rectangle.bottom = text_rectangle.top + text_height;
    // Holds the sequencer at the start before the first draw if there is a voice. The result is
    // ignored, so even a balloon with no duration is left for the list to remove.
    update();
}

Balloon::~Balloon()
{
    TTextGraphic::Destroy(text);
    // update drops a voice that has completed, so one still held here is cut off.
    if (voice)
        voice->kill();
}

bool Balloon::update()
{
    if (voice) {
        // Restarting on every tick keeps the start of the fade at the present moment. On the tick
        // that finds the voice complete, the sequencer is not paused again and the fade runs from
        // there.
        sequencer->restart();
        if (voice->is_complete())
            voice.reset();
        else
            sequencer->pause();
    }
    sequencer->update_time();
    return !sequencer->is_complete();
}

float Balloon::get_visibility()
{
    float progress = sequencer->get_progress();
    // A fade start of 1 means there is no fade; returning here keeps remap from working on an
    // empty range. With a start of 0.8, progress 0.9 gives a visibility of 0.5.
    if (progress < fade_start || fade_start >= 1.0f)
        return 1.0f;
    return remap(progress, fade_start, 1.0f, 1.0f, 0.0f);
}

void Balloon::draw()
{
    const float visibility = get_visibility();
    top->draw_at(top_center, 1.0f, visibility);
    TVec2 at = first_middle_center;
    for (unsigned i = 0; i < middle_count; ++i) {
        middle->draw_at(at, 1.0f, visibility);
        at.y += float(middle->get_original_size().y);
    }
    bottom->draw_at(bottom_center, 1.0f, visibility);
    text->Draw(text_rectangle, 1.0f, 0, visibility);
}

BalloonList::BalloonList(const Image* top, const Image* middle, const Image* bottom, str font,
                         unsigned font_size, unsigned display_ms, unsigned fade_ms, TClock& clock,
                         TColor colour, unsigned width)
    : default_top(top),
      default_middle(middle),
      default_bottom(bottom),
      default_font(font),
      default_font_size(font_size),
      default_display_ms(display_ms),
      default_fade_ms(fade_ms),
      default_clock(&clock),
      default_colour(colour),
      default_width(width)
{
}

BalloonList::~BalloonList()
{
    destroy_balloons();
}

Balloon* BalloonList::add_ballon(TPoint point, str text, std::shared_ptr<ExtendedSoundInstance> voice,
                                 int display_ms, int fade_ms, const Image* top, const Image* middle,
                                 const Image* bottom, str font, int font_size, TClock* clock, TColor colour,
                                 unsigned width)
{
    // Only negative times take the default: a display time of 0 is a real value and starts the
    // fade at once. The list owns the balloon, so the returned pointer is valid only until the
    // balloon finishes or the list is emptied.
    Balloon* balloon = new Balloon(
        point, text, std::move(voice), display_ms < 0 ? default_display_ms : unsigned(display_ms),
        fade_ms < 0 ? default_fade_ms : unsigned(fade_ms), clock ? *clock : *default_clock,
        top ? top : default_top, middle ? middle : default_middle, bottom ? bottom : default_bottom,
        font.length() ? font : default_font, font_size ? font_size : int(default_font_size),
        colour.a > 0 ? colour : default_colour, width ? width : default_width);
    balloons.push_back(balloon);
    return balloon;
}

void BalloonList::update_balloons()
{
    for (auto it = balloons.begin(); it != balloons.end();) {
        if ((*it)->update()) {
            ++it;
            continue;
        }
        // The list holds plain pointers, so the balloon is deleted by hand; erase then returns the
        // next position, which is why the loop header does not advance.
        delete *it;
        it = balloons.erase(it);
    }
}

void BalloonList::draw_balloons()
{
    for (Balloon* balloon : balloons)
        balloon->draw();
}

void BalloonList::destroy_balloons()
{
    for (Balloon* balloon : balloons)
        delete balloon;
    // Leaves no dangling pointers behind, so a second call, or the destructor after it, deletes
    // nothing twice.
    balloons.clear();
}

} // namespace torvik_interactive
