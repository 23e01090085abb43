#pragma once
// Balloon: a speech balloon, a framed text shown at a point of a screen. It
// stays fully visible while its voice plays (or, without a voice, for its
// display time), then fades out over its fade time and is finished. Its
// frame is three images: a top, a middle repeated as often as the text is
// tall, and a bottom; the point is the top's upper middle. A balloon that
// would cross an edge of the screen there is moved just inside it.
//
// BalloonList: a screen's balloons with the defaults of their frame, font,
// times, clock, colour and width. The screen calls update_balloons() on each
// animation tick, which removes finished balloons, and draw_balloons() when
// it draws.

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/base/vec.h"
#include "src/core/sequencer.h"

#include <list>
#include <memory>

class TClock;
class TTextGraphic;

namespace torvik_interactive {

class ExtendedSoundInstance;
class Image;

// The text of the game's balloons: the scenes' requesters and the hub's
// tooltips.
extern const char* const BALLOON_FONT_NAME;
extern const TColor BALLON_FONT_COLOR;

class Balloon {
public:
    // The images are the screen's and must outlive the balloon. A middle
    // image of height 0 cannot tile the text: it panics naming the image.
    Balloon(TPoint point, str text, std::shared_ptr<ExtendedSoundInstance> voice, unsigned display_ms,
            unsigned fade_ms, TClock& clock, const Image* top, const Image* middle, const Image* bottom,
            str font, int font_size, TColor colour, unsigned width);
    // Kills a voice still held.
    ~Balloon();
    Balloon(const Balloon&) = delete;
    Balloon& operator=(const Balloon&) = delete;

    // The balloon's time stands at 0 until its voice has ended. False once
    // the balloon has finished.
    bool update();
    // 1 until the fade starts, then falling linearly to 0 at the end.
    float get_visibility();
    void draw();

    const TRect& get_text_rectangle() const { return text_rectangle; }
    unsigned get_middle_count() const { return middle_count; }
    TVec2 get_top_center() const { return top_center; }
    TVec2 get_first_middle_center() const { return first_middle_center; }
    TVec2 get_bottom_center() const { return bottom_center; }
    // What the frame and the text cover, in screen coordinates.
    const TRect& get_frame_rectangle() const { return frame_rectangle; }

private:
    SequencerPtr sequencer;
    float fade_start;
    std::shared_ptr<ExtendedSoundInstance> voice;
    const Image* top;
    const Image* middle;
    const Image* bottom;
    TTextGraphic* text;
    TVec2 top_center;
    TVec2 first_middle_center;
    TVec2 bottom_center;
    unsigned middle_count;
    TRect text_rectangle;
    TRect frame_rectangle;
};

class BalloonList {
public:
    BalloonList(const Image* top, const Image* middle, const Image* bottom, str font, unsigned font_size,
                unsigned display_ms, unsigned fade_ms, TClock& clock, TColor colour, unsigned width);
    ~BalloonList();
    BalloonList(const BalloonList&) = delete;
    BalloonList& operator=(const BalloonList&) = delete;

    // Appends a balloon; every argument not given takes the list's default:
    // a negative time, a null image or clock, an empty font, a font size or
    // width of 0, a colour whose alpha is 0 or less. (Named so.)
    Balloon* add_ballon(TPoint point, str text, std::shared_ptr<ExtendedSoundInstance> voice = nullptr,
                        int display_ms = -1, int fade_ms = -1, const Image* top = nullptr,
                        const Image* middle = nullptr, const Image* bottom = nullptr, str font = str(),
                        int font_size = 0, TClock* clock = nullptr, TColor colour = TColor(0, 0, 0, 0),
                        unsigned width = 0);
    // Updates every balloon; finished ones are deleted.
    void update_balloons();
    // In creation order.
    void draw_balloons();
    void destroy_balloons();

    const std::list<Balloon*>& get_balloons() const { return balloons; }

private:
    std::list<Balloon*> balloons;
    const Image* default_top;
    const Image* default_middle;
    const Image* default_bottom;
    str default_font;
    unsigned default_font_size;
    unsigned default_display_ms;
    unsigned default_fade_ms;
    TClock* default_clock;
    TColor default_colour;
    unsigned default_width;
};

} // namespace torvik_interactive
