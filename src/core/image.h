#pragma once
// Image: the game's drawable picture. One texture (optionally merged with a
// separate alpha image), the part of it shown (the source rectangle), a
// configured place and a current place, scale, tint, transparency and blend
// mode, drawn as an engine sprite. Positions are centres in window pixels;
// descriptions give the top-left corner.
//
// Images answer pixel-exact hit tests against an alpha threshold. The texel
// is read from the pixels the texture keeps in memory, never fetched back
// from the GPU: hit tests run on every mouse move. A texture that keeps no
// pixels in memory counts as opaque.

#include "core/base/color.h"
#include "core/base/mat.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/base/vec.h"

#include <memory>

class TLuaTable;
class TSprite;
class TTexture;

namespace torvik_interactive {

// Bit mask of the hit tests of images, items and sets.
enum HitTestFlags : unsigned {
    // The box alone decides.
    HIT_TEST_BOUNDING_BOX = 1,
    // Items that are disabled or unselectable are hit too.
    HIT_TEST_INCLUDE_DISABLED = 2,
    HIT_TEST_INCLUDE_UNSELECTABLE = 4,
};

// Thresholds of the pixel test: 0 hits every point of the box, and from
// NEVER_HIT_ALPHA_TRESHOLD on no texel is opaque enough.
constexpr unsigned DEFAULT_ALPHA_TRESHOLD = 32;
constexpr unsigned NEVER_HIT_ALPHA_TRESHOLD = 256;

class Image {
public:
    // The whole texture of the file with its top-left corner at (0, 0);
    // the blend mode is left to whatever is current when it draws.
    explicit Image(str file);
    // Keys "image" (required; a file under the base directory), "alpha" (an
    // alpha image under the base directory), "x", "y" (the top-left
    // corner), "source_rectangle" {x, y, width, height} (default: the whole
    // texture), "blend" ("normal", "opaque", "add", "sub" or "multiply"),
    // "alpha_treshold" (0..256, default 32).
    Image(TLuaTable& description, str base_directory);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Each draw leaves the renderer's blend mode at normal; an image that is
    // fully transparent draws nothing and changes nothing.
    void draw();
    // A copy of the image at another centre, scaled on top of its own
    // scale, its transparency multiplied by the factor and turned
    // (in whole turns, clockwise); the image itself does not change.
    void draw_rotated_at(TVec2 centre, TVec2 scale, float alpha_factor, float turns) const;
    void draw_at(TVec2 centre, float scale, float alpha_factor) const;
    void draw_at(TPoint centre, float scale) const;

    // Inside the box (its edges included) and over a texel whose alpha
    // reaches the threshold; only the box with HIT_TEST_BOUNDING_BOX.
    bool is_on_image(TPoint point, unsigned flags) const;
    // The same for the copy draw_rotated_at would draw, with the texel under
    // the point's pixel centre and its alpha weighted by the transparency,
    // as the copy is drawn. The box alone is not supported: that flag
    // panics.
    bool is_on_rotated_image(TPoint point, unsigned flags, TVec2 centre, TVec2 scale,
                             float turns) const;

    // The current centre is the configured one plus the offset.
    void set_relative_position(TVec2 offset);
    TVec2 get_relative_position() const { return centre_ - configured_centre_; }
    TVec2 get_center_position() const { return centre_; }
    void set_scale(TVec2 scale);
    TVec2 get_scale() const { return scale_; }
    // The shown size in whole pixels: the source size times the scale.
    TVec2 get_size() const;
    // The source rectangle's size.
    TPoint get_original_size() const;
    void set_tint_color(TColor colour);
    TColor get_tint_color() const;
    void set_transparency(float alpha);
    float get_transparency() const;
    void set_alpha_treshold(unsigned treshold) { alpha_treshold_ = treshold; }
    unsigned get_alpha_treshold() const { return alpha_treshold_; }
    // Scrolls the texture under the image: the shown part is the configured
    // source rectangle moved by the offset. The whole-pixel form draws as a
    // sprite; the fractional form draws its own quad with the remainder
    // added to the texture coordinates.
    void set_texture_rectangle_offsets(TPoint offset);
    void set_texture_rectangle_offsets(TVec2 offset);
    TRect get_source_rectangle() const;
    TVec2 get_texture_offset() const { return texture_offset_; }
    bool has_sub_pixel_scroll() const { return sub_pixel_scroll_; }
    // A TRenderer::EBlendMode, or -1 for the current one.
    int get_blend_mode() const;
    std::shared_ptr<TTexture> get_texture() const;
    // The image file it was made from, for messages.
    const str& get_file_name() const { return file_name_; }

private:
    void create_sprite(std::shared_ptr<TTexture> texture, TPoint corner, bool corner_is_top,
                       const TRect& source);
    void rebuild_matrix();
    bool shows_anything() const;
    void draw_sub_pixel_quad();
    // The sprite's matrix moved to the centre, scaled and turned.
    TMat3 placed_matrix(TVec2 centre, TVec2 scale, float turns) const;
    // The texel's alpha: 0 outside the texture, 255 when the texture has no
    // alpha or keeps no pixels in memory.
    unsigned texel_alpha(int x, int y) const;

    str file_name_;
    std::shared_ptr<TSprite> sprite_;
    unsigned alpha_treshold_ = DEFAULT_ALPHA_TRESHOLD;
    TVec2 configured_centre_;
    TRect source_;
    TMat3 base_matrix_;
    TVec2 scale_{1, 1};
    TVec2 centre_;
    TVec2 texture_offset_;
    bool sub_pixel_scroll_ = false;
};

} // namespace torvik_interactive
