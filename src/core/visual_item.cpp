/*
 * Builds one screen item from its Lua description, then draws, hit-tests, moves and recolours it.
 * The constructor keeps the configured particle position and text rectangle beside the current
 * ones, and moves start from the configured values, so offsets replace each other instead of
 * adding up. Drawing passes the flag and layer test, then the optional clipping, and ends in
 * draw_contents. Transparency and tint each own different channels of one stored text colour,
 * which is sent to the text whole after either changes.
 */
#include "src/core/visual_item.h"

#include "core/render/particles/lua_particle_system.h"
#include "core/render/renderer.h"
#include "core/render/text_graphic.h"
#include "core/script/lua_object_wrapper.h"
#include "src/core/config_readers.h"
#include "src/core/draw_helpers.h"

#include <algorithm>
#include <cmath>

namespace torvik_interactive {

namespace {

// Effects are run ahead while the screen loads rather than while it shows.
const int PARTICLE_PRERUN_STEPS = 200;
const int PARTICLE_PRERUN_STEP_MS = 10;

// The colour the text reader gives a text without "color".
const TColor DEFAULT_TEXT_COLOUR(1, 1, 1, 1);

std::unique_ptr<Image> read_image(TLuaTable& description, const char* key, const str& base_directory)
{
    TablePtr sub(description.GetTable(key));
    return sub ? std::make_unique<Image>(*sub, base_directory) : nullptr;
}

TColor read_text_colour(TLuaTable& description)
{
    TablePtr text(description.GetTable("text"));
    return text ? text->GetColor("color", DEFAULT_TEXT_COLOUR) : DEFAULT_TEXT_COLOUR;
}

// A bit mask given as a number; what does not fit 32 bits is clamped.
unsigned read_mask(TLuaTable& description, const char* key, unsigned def)
{
    double value = read_number(description, key, def);
    // Written as a negation so that NaN, which fails every comparison, also gives 0 instead of
    // reaching the conversion.
    if (!(value > 0))
        return 0;
    return value >= 4294967295.0 ? 4294967295u : unsigned(value);
}

int read_index(TLuaTable& description, const str& name)
{
    // The fraction is dropped before the check, so 65535.9 is accepted as 65535 while 65536
    // panics. Negative values pass, and get_slot() turns them into 0.
    double index = std::trunc(read_number(description, "index", -1));
    conditional_panic(index > MAX_ITEM_INDEX, "Item '%s' has index %.15g; an index can not be bigger than %u.",
                      name.c_str(), index, MAX_ITEM_INDEX);
    return truncate_to_int(index);
}

std::unique_ptr<TLuaParticleSystem> read_particles(TLuaTable& description)
{
    str file = description.GetString("particles", str());
    if (!file.length())
        return nullptr;
    auto particles = std::make_unique<TLuaParticleSystem>(nullptr);
    conditional_panic(!particles->Init(file), "Initialization of particle system from file '%s' failed",
                      file.c_str());
    for (int i = 0; i < PARTICLE_PRERUN_STEPS; ++i)
        particles->Update(PARTICLE_PRERUN_STEP_MS);
    return particles;
}

TRect moved(const TRect& r, int dx, int dy)
{
    return TRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

} // namespace

void VisualItem::TextDeleter::operator()(TTextGraphic* text) const
{
    TTextGraphic::Destroy(text);
}

// Members are initialised in the order the class declares them, so name_ is already read when
// read_index needs it for its panic message.
VisualItem::VisualItem(TLuaTable& description, str base_directory)
    : enabled_(description.GetBoolean("enabled", true)),
      visible_(description.GetBoolean("visible", true)),
      selectable_(description.GetBoolean("selectable", true)),
      name_(description.GetString("name", str())),
      index_(read_index(description, name_)),
      layers_(read_mask(description, "visibility_layers", 1))
{
    under_image_ = read_image(description, "under_image", base_directory);
    image_ = read_image(description, "image", base_directory);
    particles_ = read_particles(description);
    TRect text_rectangle;
    // This call also fills text_rectangle, which is copied below both as the configured place and
    // as the current one.
    text_.reset(initialize_text(text_rectangle, description, "text"));
    text_colour_ = read_text_colour(description);
    over_image_ = read_image(description, "over_image", base_directory);

    configured_particle_position_ = TVec3(float(read_number(description, "particles_x", 0)),
                                          float(read_number(description, "particles_y", 0)), 0);
    particle_position_ = configured_particle_position_;
    configured_text_rectangle_ = text_rectangle_ = text_rectangle;
    clipping_ = initialize(clip_rectangle_, description, "clipping_rectangle", TRect());
}

// Defined here because the header only forward-declares TLuaParticleSystem, and its unique_ptr
// needs the full type to delete it.
VisualItem::~VisualItem() = default;

void VisualItem::draw(unsigned layers, bool with_extra_images)
{
    // One shared bit is enough: an item with mask 3 is drawn for layers 2 but not for layers 4. A
    // mask of 0 is never drawn.
    if (!enabled_ || !visible_ || !(layers & layers_))
        return;
    if (!clipping_) {
        draw_contents(with_extra_images);
        return;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    TRect clip = clip_rectangle(renderer, clip_rectangle_);
    // An item clipped away entirely draws nothing: an empty intersection
    // must never reach the renderer as a huge unsigned rectangle.
    if (clip.right <= clip.left || clip.bottom <= clip.top)
        return;
    renderer->PushClippingRectangle(
        TURect(unsigned(clip.left), unsigned(clip.top), unsigned(clip.right), unsigned(clip.bottom)));
    draw_contents(with_extra_images);
    renderer->PopClippingRectangle();
}

// Paints from back to front, so the text covers the main image and the particles, and the over
// image covers them all.
void VisualItem::draw_contents(bool with_extra_images)
{
    if (with_extra_images && under_image_)
        under_image_->draw();
    if (image_)
        image_->draw();
    if (particles_)
        particles_->Draw(particle_position_);
    if (text_)
        text_->Draw(text_rectangle_, 1.0f, 0, 1.0f);
    if (with_extra_images && over_image_)
        over_image_->draw();
}

bool VisualItem::is_on_item(TPoint point, unsigned flags) const
{
    if (!enabled_ && !(flags & HIT_TEST_INCLUDE_DISABLED))
        return false;
    if (!selectable_ && !(flags & HIT_TEST_INCLUDE_UNSELECTABLE))
        return false;
    if (image_)
        return image_->is_on_image(point, flags);
    // The right and bottom edges lie outside: a rectangle from 10 to 20 is hit at 10 and 19 but
    // not at 20.
    if (text_)
        return point.x >= text_rectangle_.left && point.x < text_rectangle_.right
               && point.y >= text_rectangle_.top && point.y < text_rectangle_.bottom;
    return false;
}

bool VisualItem::update_particle_time(unsigned ms)
{
    if (!particles_ || particles_->IsDone())
        return false;
    // The limit is the largest int, so a huge step can't turn negative in the conversion.
    particles_->Update(int(std::min(ms, 0x7FFFFFFFu)));
    // The effect advances even while the item is disabled or invisible; only the redraw request
    // depends on the flags.
    return enabled_ && visible_;
}

void VisualItem::set_relative_position(TVec2 offset)
{
    for_each_image([&](Image& image) { image.set_relative_position(offset); });
    particle_position_ = configured_particle_position_ + TVec3(offset, 0);
    // Text moves by whole pixels, while the images and particles get the offset with its fraction.
    text_rectangle_ = moved(configured_text_rectangle_, truncate_to_int(offset.x), truncate_to_int(offset.y));
}

void VisualItem::set_texture_rectangle_offsets(TVec2 offset)
{
    for_each_image([&](Image& image) { image.set_texture_rectangle_offsets(offset); });
}

void VisualItem::set_scale(TVec2 scale, bool all)
{
    if (image_)
        image_->set_scale(scale);
    if (!all)
        return;
    for (Image* image : {under_image_.get(), over_image_.get()})
        if (image)
            image->set_scale(scale);
}

void VisualItem::set_transparency(float alpha)
{
    for_each_image([&](Image& image) { image.set_transparency(alpha); });
    if (particles_)
        particles_->SetAlpha(alpha);
    text_colour_.a = alpha;
    apply_text_colour();
}

void VisualItem::set_tint_color(TColor colour)
{
    for_each_image([&](Image& image) { image.set_tint_color(colour); });
    // The alpha of the given colour is left out here, so a tint keeps the text transparency set
    // earlier.
    text_colour_ = TColor(colour.r, colour.g, colour.b, text_colour_.a);
    apply_text_colour();
}

void VisualItem::apply_text_colour()
{
    if (text_)
        text_->SetColor(text_colour_);
}

void VisualItem::set_alpha_treshold(unsigned treshold)
{
    if (image_)
        image_->set_alpha_treshold(treshold);
}

void VisualItem::set_text(str text)
{
    if (text_)
        text_->SetText(text);
}

// Replaces any rectangle read from the description. No method of the class turns clipping off
// again.
void VisualItem::enable_clip_rectangle(TRect rectangle)
{
    clipping_ = true;
    clip_rectangle_ = rectangle;
}

void VisualItem::fit_into(TRect rectangle, bool allow_upscale)
{
    if (!image_)
        return;
    TPoint size = image_->get_original_size();
    // The smaller ratio wins, so both sides fit: a 200x100 image in a 100x100 rectangle gets
    // min(0.5, 1) = 0.5. Taking at least 1 for each side avoids a division by zero.
    float s = std::min(float(rectangle.right - rectangle.left) / float(std::max(size.x, 1)),
                       float(rectangle.bottom - rectangle.top) / float(std::max(size.y, 1)));
    if (!allow_upscale)
        s = std::min(s, 1.0f);
    set_scale(TVec2(s, s), true);
    // The centre is read only after scaling and with the main image back at offset 0, so the
    // difference below is the full offset from the configured place. That offset then moves every
    // part of the item together.
    image_->set_relative_position(TVec2(0, 0));
    TVec2 centre(float((rectangle.left + rectangle.right) / 2), float((rectangle.top + rectangle.bottom) / 2));
    set_relative_position(centre - image_->get_center_position());
}

} // namespace torvik_interactive
