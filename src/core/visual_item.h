#pragma once
// VisualItem: one drawable element of a screen, read from the screen's Lua
// description: up to three images (under, main, over), a text and a
// particle effect, with its own flags and visibility layers and an optional
// clipping rectangle. Items sharing a name form a VisualItemSet, which shows
// one of them at a time; the screen's VisualItemManager owns both.
//
// Only the main image is hit-tested; an item without one is hit inside its
// text rectangle. Hit tests look at the enabled and selectable flags, never
// at visibility.

#include "core/base/color.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/base/vec.h"
#include "src/core/image.h"

#include <initializer_list>
#include <memory>

class TLuaParticleSystem;
class TLuaTable;
class TTextGraphic;

namespace torvik_interactive {

// The highest slot an item can ask for. A set keeps a slot for every index
// up to the highest, so a damaged index (1e8) would have it allocate
// hundreds of megabytes, or fail outright past 2^31.
constexpr unsigned MAX_ITEM_INDEX = 65535;

class VisualItem {
public:
    // Keys "enabled", "visible", "selectable" (all true by default),
    // "name", "index" (-1), "visibility_layers" (1), the image subtables
    // "under_image", "image" and "over_image", "particles" (an effect file)
    // with "particles_x" and "particles_y", the subtable "text" and the
    // subtable "clipping_rectangle" {x, y, width, height}. Images are read
    // under the base directory. A particle effect is run for 2 s at once, so
    // that it is under way when the screen opens. An index above
    // MAX_ITEM_INDEX panics naming the item.
    VisualItem(TLuaTable& description, str base_directory);
    ~VisualItem();
    VisualItem(const VisualItem&) = delete;
    VisualItem& operator=(const VisualItem&) = delete;

    // Nothing unless enabled, visible and in one of the layers. The extra
    // images are the under and over images.
    void draw(unsigned layers, bool with_extra_images);
    bool is_on_item(TPoint point, unsigned flags) const;
    // Advances a running particle effect; true when that needs a redraw.
    bool update_particle_time(unsigned ms);

    // Moves images, particles and text by the offset from their configured
    // places.
    void set_relative_position(TVec2 offset);
    void set_texture_rectangle_offsets(TVec2 offset);
    // The main image, and with `all` the under and over images too.
    void set_scale(TVec2 scale, bool all);
    // Images, particles and the text's alpha.
    void set_transparency(float alpha);
    // Images (all four channels) and the text's red, green and blue.
    void set_tint_color(TColor colour);
    void set_alpha_treshold(unsigned treshold);
    void set_visiblity_layers(unsigned layers) { layers_ = layers; }
    unsigned get_visibility_layers() const { return layers_; }
    // Nothing without a text.
    void set_text(str text);
    void enable_clip_rectangle(TRect rectangle);
    // Scales (never above 1 without upscaling) and centres the item so that
    // its main image, at its original size, fits the rectangle.
    void fit_into(TRect rectangle, bool allow_upscale);

    bool is_enabled() const { return enabled_; }
    void set_enabled(bool enabled) { enabled_ = enabled; }
    bool is_visible() const { return visible_; }
    void set_visible(bool visible) { visible_ = visible; }
    bool is_selectable() const { return selectable_; }
    void set_selectable(bool selectable) { selectable_ = selectable; }
    const str& get_name() const { return name_; }
    // The slot in its set; a negative index counts as 0.
    unsigned get_slot() const { return index_ < 0 ? 0u : unsigned(index_); }

    Image* get_under_image() const { return under_image_.get(); }
    Image* get_image() const { return image_.get(); }
    Image* get_over_image() const { return over_image_.get(); }
    TLuaParticleSystem* get_particles() const { return particles_.get(); }
    TVec3 get_particle_position() const { return particle_position_; }
    TTextGraphic* get_text() const { return text_.get(); }
    TRect get_text_rectangle() const { return text_rectangle_; }
    TColor get_text_color() const { return text_colour_; }
    bool has_clip_rectangle() const { return clipping_; }
    TRect get_clip_rectangle() const { return clip_rectangle_; }

private:
    struct TextDeleter {
        void operator()(TTextGraphic* text) const;
    };

    void draw_contents(bool with_extra_images);
    void apply_text_colour();
    // Calls fn with the under, main and over images that exist.
    template <class Fn>
    void for_each_image(Fn&& fn)
    {
        for (Image* image : {under_image_.get(), image_.get(), over_image_.get()})
            if (image)
                fn(*image);
    }

    bool enabled_;
    bool visible_;
    bool selectable_;
    str name_;
    int index_;
    unsigned layers_;
    std::unique_ptr<Image> under_image_;
    std::unique_ptr<Image> image_;
    std::unique_ptr<TLuaParticleSystem> particles_;
    std::unique_ptr<TTextGraphic, TextDeleter> text_;
    std::unique_ptr<Image> over_image_;
    TVec3 configured_particle_position_;
    TVec3 particle_position_;
    TRect configured_text_rectangle_;
    TRect text_rectangle_;
    TColor text_colour_;
    bool clipping_ = false;
    TRect clip_rectangle_;
};

} // namespace torvik_interactive
