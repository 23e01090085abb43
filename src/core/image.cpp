/*
 * Shows a texture, or a rectangle of it, as a sprite placed by its centre, and tests points
 * against its pixels. Both constructors load the texture and pass it to create_sprite, which must
 * run before anything that touches the sprite's draw spec. That spec is the shared state: setters
 * write the matrix, tint, alpha and source rectangle into it, and drawing and hit tests read them
 * back. The configured centre and source rectangle stay unchanged, so offsets are measured from
 * them and do not add up.
 */
#include "src/core/image.h"

#include "core/render/renderer.h"
#include "core/render/sprite.h"
#include "core/render/texture.h"
#include "core/render/vertex.h"
#include "core/script/lua_object_wrapper.h"
#include "src/core/config_readers.h"
#include "src/core/math_helpers.h"

#include <cmath>
#include <cstring>

namespace torvik_interactive {

namespace {

// Converts turns to radians: a quarter turn, 0.25, becomes about 1.5708.
const float TWO_PI = 6.2831853f;
// Scales this close to 0 have no usable inverse.
const float SMALLEST_SCALE = 0.0001f;

struct BlendName {
    const char* name;
    TRenderer::EBlendMode mode;
};

// Names are compared exactly, case included; one that is not listed here panics in
// read_blend_mode.
const BlendName BLEND_NAMES[] = {
    {"normal", TRenderer::kBlendNormal},
    {"opaque", TRenderer::kBlendOpaque},
    {"add", TRenderer::kBlendAdditiveAlpha},
    {"sub", TRenderer::kBlendSubtractive},
    {"multiply", TRenderer::kBlendMultiply},
};

TRenderer::EBlendMode read_blend_mode(TLuaTable& description)
{
    str name = description.GetString("blend", "normal");
    for (const BlendName& blend : BLEND_NAMES)
        if (strcmp(name.c_str(), blend.name) == 0)
            return blend.mode;
    panic("Incorrect sprite blend mode '%s'", name.c_str());
}

// Fractions are dropped, so 0.5 reads as 0, as does anything negative. Large values are capped
// before the conversion, because a double beyond unsigned's range has no defined result.
unsigned read_alpha_treshold(TLuaTable& description)
{
    double value = read_number(description, "alpha_treshold", DEFAULT_ALPHA_TRESHOLD);
    if (!(value > 0))
        return 0;
    return value >= NEVER_HIT_ALPHA_TRESHOLD ? NEVER_HIT_ALPHA_TRESHOLD : unsigned(value);
}

// An empty alpha name selects the plain texture. A failed load panics, so callers use the result
// without testing it.
std::shared_ptr<TTexture> load_texture(const str& image, const str& alpha)
{
    if (!alpha.length()) {
        std::shared_ptr<TTexture> texture = TTexture::Get(image, 0);
        conditional_panic(!texture, "Incorrect texture file name '%s'", image.c_str());
        return texture;
    }
    std::shared_ptr<TTexture> texture = TTexture::GetMerged(image, alpha, 0);
    conditional_panic(!texture, "Incorrect texture file name '%s' or '%s'", image.c_str(),
                      alpha.c_str());
    return texture;
}

TRect whole_texture(TTexture& texture)
{
    return TRect(0, 0, int(texture.GetWidth()), int(texture.GetHeight()));
}

// Keeps the sign, so a mirrored scale of -2 gives -0.5. A scale near 0 gives 0, which sends a hit
// test to the middle of the source instead of dividing by almost nothing.
float inverse_scale(float scale)
{
    return std::fabs(scale) <= SMALLEST_SCALE ? 0.0f : 1.0f / scale;
}

// The blend mode belongs to the renderer and outlives a draw, so each drawing path here ends by
// restoring normal for whatever is drawn next.
void reset_blend_mode()
{
    TRenderer::GetInstance()->SetBlendMode(TRenderer::kBlendNormal);
}

} // namespace

Image::Image(str file) : file_name_(file)
{
    std::shared_ptr<TTexture> texture = load_texture(file, str());
    create_sprite(texture, TPoint(0, 0), true, whole_texture(*texture));
}

Image::Image(TLuaTable& description, str base_directory)
{
    str image = get_required_string(description, "image", "Name of image file must be specified");
    str alpha = description.GetString("alpha", str());
    TPoint corner = initialize(description, TPoint(0, 0));
    TablePtr source_table(description.GetTable("source_rectangle"));
    TRenderer::EBlendMode blend = read_blend_mode(description);
    alpha_treshold_ = read_alpha_treshold(description);

    file_name_ = base_directory + image;
    // The directory is added to the alpha name only when there is one; otherwise the directory
    // alone would count as an alpha file.
    std::shared_ptr<TTexture> texture =
        load_texture(file_name_, alpha.length() ? base_directory + alpha : str());
    // Keys the source rectangle leaves out keep the whole texture's.
    TRect source = whole_texture(*texture);
    if (source_table)
        source = initialize(*source_table, source);
    create_sprite(texture, corner, true, source);
    // Has to follow create_sprite, which makes the sprite that holds the spec.
    sprite_->GetSpec().mBlend = blend;
}

Image::~Image() = default;

// The corner is the top left, or the bottom left when corner_is_top is false. For corner (10, 20)
// and a 100 x 40 source the centre is (60, 40) from the top and (60, 0) from the bottom.
void Image::create_sprite(std::shared_ptr<TTexture> texture, TPoint corner, bool corner_is_top,
                          const TRect& source)
{
    sprite_ = TSprite::Create(0, texture);
    source_ = source;
    float half_width = float(source.right - source.left) * 0.5f;
    float half_height = float(source.bottom - source.top) * 0.5f;
    configured_centre_ = TVec2(float(corner.x) + half_width,
                               float(corner.y) + (corner_is_top ? half_height : -half_height));
    centre_ = configured_centre_;
    scale_ = TVec2(1, 1);

    TDrawSpec& spec = sprite_->GetSpec();
    spec.mSource = source;
    spec.mFlags |= TDrawSpec::kUseSource;
    // Comes last, as it reads the centre, scale and sprite set above.
    rebuild_matrix();
}

// Starts from base_matrix_ each time, so repeated calls do not pile one scale on another.
// Translation sits in the third row. Anything that changes centre_ or scale_ must call this for
// the sprite to follow.
void Image::rebuild_matrix()
{
    base_matrix_.m[2][0] = centre_.x;
    base_matrix_.m[2][1] = centre_.y;
    base_matrix_.m[2][2] = 1.0f;
    TMat3 matrix = base_matrix_;
    matrix.Scale(scale_.x, scale_.y);
    sprite_->GetSpec().mMatrix = matrix;
}

bool Image::shows_anything() const
{
    return sprite_ && sprite_->GetSpec().mAlpha > 0;
}

void Image::draw()
{
    if (!shows_anything())
        return;
    // The spec's source rectangle holds whole texels only, so a fractional scroll needs a quad
    // with its own texture coordinates.
    if (sub_pixel_scroll_)
        draw_sub_pixel_quad();
    else
        sprite_->Draw(TDrawSpec(), -1);
    reset_blend_mode();
}

void Image::draw_sub_pixel_quad()
{
    TRenderer* renderer = TRenderer::GetInstance();
    const TDrawSpec& spec = sprite_->GetSpec();
    std::shared_ptr<TTexture> texture = sprite_->GetTexture();
    // The source size, not get_size(): the sprite's matrix carries the
    // scale already, as it does when the sprite draws itself.
    float w = float(source_.right - source_.left), h = float(source_.bottom - source_.top);
    TVec2 corners[4] = {TVec2(-w / 2, -h / 2), TVec2(w / 2, -h / 2), TVec2(w / 2, h / 2),
                        TVec2(-w / 2, h / 2)};
    TPoint internal = texture->GetInternalSize();
    // Texture coordinates are fractions of the internal size, which can differ from the visible
    // one: with 128 internal texels, an edge at 100 scrolled by 0.5 maps to 100.5 / 128. The
    // fallback of 1 avoids dividing by zero.
    float iw = float(internal.x > 0 ? internal.x : 1), ih = float(internal.y > 0 ? internal.y : 1);
    const TRect& shown = spec.mSource;
    TVec2 uv[2] = {TVec2((shown.left + texture_offset_.x) / iw, (shown.top + texture_offset_.y) / ih),
                   TVec2((shown.right + texture_offset_.x) / iw, (shown.bottom + texture_offset_.y) / ih)};
    TTransformedLitVert vertices[4];
    CreateVertsFromRect(TVec2(0, 0), vertices, corners, uv, spec.mMatrix, spec.mAlpha, spec.mColor);
    // A blend of -1 names no mode, so the renderer's current one stays.
    if (spec.mBlend != -1)
        renderer->SetBlendMode(TRenderer::EBlendMode(spec.mBlend));
    renderer->SetTexture(texture);
    TVertexSet set(vertices, 4);
    renderer->DrawVertices(TRenderer::kDrawTriangleFan, set);
}

// Builds on the sprite's current matrix, replacing its position but keeping its scale: after
// set_scale of 2, a scale of 0.5 here draws at original size. Drawing and is_on_rotated_image
// share this, so clicks match what is shown.
TMat3 Image::placed_matrix(TVec2 centre, TVec2 scale, float turns) const
{
    TMat3 matrix = sprite_->GetSpec().mMatrix;
    matrix.m[2][0] = centre.x;
    matrix.m[2][1] = centre.y;
    matrix.m[2][2] = 1.0f;
    if (scale != TVec2(1, 1))
        matrix.Scale(scale.x, scale.y);
    if (turns != 0)
        matrix.Rotate(turns * TWO_PI);
    return matrix;
}

// Borrows the sprite's spec although the method is const: matrix and alpha are changed for one
// draw and then put back, so later draws and hit tests see the image's own placement. The factor
// multiplies the image's alpha, and an image already at 0 is skipped.
void Image::draw_rotated_at(TVec2 centre, TVec2 scale, float alpha_factor, float turns) const
{
    if (!shows_anything())
        return;
    TDrawSpec& spec = sprite_->GetSpec();
    TMat3 saved_matrix = spec.mMatrix;
    float saved_alpha = spec.mAlpha;
    spec.mMatrix = placed_matrix(centre, scale, turns);
    spec.mAlpha *= alpha_factor;
    sprite_->Draw(TDrawSpec(), -1);
    spec.mAlpha = saved_alpha;
    spec.mMatrix = saved_matrix;
    reset_blend_mode();
}

void Image::draw_at(TVec2 centre, float scale, float alpha_factor) const
{
    draw_rotated_at(centre, TVec2(scale, scale), alpha_factor, 0);
}

void Image::draw_at(TPoint centre, float scale) const
{
    draw_at(to_vec2(centre), scale, 1.0f);
}

unsigned Image::texel_alpha(int x, int y) const
{
    std::shared_ptr<TTexture> texture = sprite_->GetTexture();
    // A scrolled source rectangle can reach past the texture; texels out there count as fully
    // transparent.
    if (x < 0 || y < 0 || x >= int(texture->GetWidth()) || y >= int(texture->GetHeight()))
        return 0;
    unsigned pitch = 0;
    const TColor32* pixels = texture->PeekPixels(&pitch);
    // Without readable pixels or an alpha channel, the texel counts as opaque.
    if (!pixels || !texture->HasAlpha())
        return 255;
    // The pitch is used as a count of pixels per row, not bytes.
    return pixels[size_t(y) * pitch + size_t(x)].Alpha();
}

// Tests run from cheap to costly, and their order matters: the bounding box flag is answered
// before the threshold, so even an image that is never hit by pixel can be found by its box.
bool Image::is_on_image(TPoint point, unsigned flags) const
{
    if (!sprite_)
        return false;
    TVec2 d = to_vec2(point) - centre_;
    TVec2 half = get_size() * 0.5f;
    // Truncation widens the box by less than a pixel: with a half width of 2.5, a distance of 2.9
    // counts as 2 and hits, while 3.1 counts as 3 and misses.
    if (std::fabs(std::trunc(d.x)) > half.x || std::fabs(std::trunc(d.y)) > half.y)
        return false;
    if (flags & HIT_TEST_BOUNDING_BOX)
        return true;
    if (alpha_treshold_ >= NEVER_HIT_ALPHA_TRESHOLD)
        return false;
    if (alpha_treshold_ == 0)
        return true;
    const TRect& shown = sprite_->GetSpec().mSource;
    // Undoes the scale and moves from the centre to the source's corner. With the source's left at
    // 10, width 40, scale 2 and a point 20 right of centre, x is 10 + 10 + 20 = 40.
    float x = float(shown.left) + d.x * inverse_scale(scale_.x) + float(shown.right - shown.left) / 2;
    float y = float(shown.top) + d.y * inverse_scale(scale_.y) + float(shown.bottom - shown.top) / 2;
    return texel_alpha(truncate_to_int(x), truncate_to_int(y)) >= alpha_treshold_;
}

bool Image::is_on_rotated_image(TPoint point, unsigned flags, TVec2 centre, TVec2 scale,
                                float turns) const
{
    conditional_panic(flags & HIT_TEST_BOUNDING_BOX,
                      "There are some troubles with hit test using only bounding box test. Investigate.");
    if (!sprite_ || alpha_treshold_ >= NEVER_HIT_ALPHA_TRESHOLD)
        return false;
    // Back from the screen into the quad: p = q x M, so q = (p - t) x L^-1
    // for the linear part L and translation t; the pixel is sampled at its
    // centre, as drawing does.
    TMat3 m = placed_matrix(centre, scale, turns);
    float det = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0];
    // A matrix squashed flat has no inverse, and there is no area to hit.
    if (std::fabs(det) < 1e-12f)
        return false;
    // For centre (100, 100), a total scale of 2, no turn and a 40-wide source, point x 110 gives
    // px 10.5, qx 5.25 and u 25.25, so column 25 is read.
    float px = float(point.x) + 0.5f - m.m[2][0], py = float(point.y) + 0.5f - m.m[2][1];
    float qx = (px * m.m[1][1] - py * m.m[1][0]) / det;
    float qy = (py * m.m[0][0] - px * m.m[0][1]) / det;
    const TDrawSpec& spec = sprite_->GetSpec();
    float w = float(spec.mSource.right - spec.mSource.left);
    float h = float(spec.mSource.bottom - spec.mSource.top);
    float u = qx + w / 2, v = qy + h / 2;
    // The far edges are excluded, which keeps int(u) and int(v) inside the source; written as a
    // negation, the test also rejects NaN.
    if (!(u >= 0 && u < w && v >= 0 && v < h))
        return false;
    // The image's own transparency counts here, unlike in is_on_image: a texel of 200 at alpha 0.5
    // is compared as 100.
    float alpha = float(texel_alpha(spec.mSource.left + int(u), spec.mSource.top + int(v))) * spec.mAlpha;
    return alpha >= float(alpha_treshold_);
}

// Measured from the configured centre, so passing (5, 0) twice still leaves the image 5 to the
// right.
void Image::set_relative_position(TVec2 offset)
{
    centre_ = configured_centre_ + offset;
    rebuild_matrix();
}

void Image::set_scale(TVec2 scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    rebuild_matrix();
}

TVec2 Image::get_size() const
{
    return TVec2(std::trunc(std::fabs(float(source_.right - source_.left) * scale_.x)),
                 std::trunc(std::fabs(float(source_.bottom - source_.top) * scale_.y)));
}

TPoint Image::get_original_size() const
{
    return TPoint(source_.right - source_.left, source_.bottom - source_.top);
}

void Image::set_tint_color(TColor colour)
{
    sprite_->GetSpec().mColor = colour;
}

TColor Image::get_tint_color() const
{
    return sprite_->GetSpec().mColor;
}

void Image::set_transparency(float alpha)
{
    sprite_->GetSpec().mAlpha = alpha;
}

float Image::get_transparency() const
{
    return sprite_->GetSpec().mAlpha;
}

// Offsets apply to the configured source, not to the last moved one. This also ends sub-pixel
// scrolling, so the sprite draws itself again.
void Image::set_texture_rectangle_offsets(TPoint offset)
{
    // Saturated as the values read are: an animation may move the source
    // rectangle as far as int reaches.
    auto moved = [](int edge, int by) { return truncate_to_int(double(edge) + by); };
    sprite_->GetSpec().mSource = TRect(moved(source_.left, offset.x), moved(source_.top, offset.y),
                                       moved(source_.right, offset.x), moved(source_.bottom, offset.y));
    sub_pixel_scroll_ = false;
    texture_offset_ = TVec2(0, 0);
}

void Image::set_texture_rectangle_offsets(TVec2 offset)
{
    // Floor rather than truncation keeps the remainder from going negative: -0.25 splits into -1
    // and 0.75.
    TVec2 whole(std::floor(offset.x), std::floor(offset.y));
    set_texture_rectangle_offsets(TPoint(truncate_to_int(whole.x), truncate_to_int(whole.y)));
    // Set after the whole-texel overload, which clears both the fraction and the flag.
    texture_offset_ = offset - whole;
    sub_pixel_scroll_ = true;
}

// Includes the whole-texel part of the scroll, but not the fraction held in texture_offset_.
TRect Image::get_source_rectangle() const
{
    return sprite_->GetSpec().mSource;
}

int Image::get_blend_mode() const
{
    return sprite_->GetSpec().mBlend;
}

std::shared_ptr<TTexture> Image::get_texture() const
{
    return sprite_->GetTexture();
}

} // namespace torvik_interactive
