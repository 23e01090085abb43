/*
 * Draws a rail of up to three textures and moves a thumb image along it to show a value from 0 to
 * 1. Init loads the textures, which fix the thickness, and then places the thumb. A press on the
 * thumb starts a drag, whose moves go through SetValue; a press elsewhere only reports on which
 * side of the thumb it fell. The parent hears of changes, releases and such clicks through
 * messages carrying the slider's name. The mouse handlers share mDragging, which keeps the slider
 * a mouse listener until the release.
 */
#include "core/window/slider.h"

#include "core/render/texture.h"
#include "core/render/vertex.h"
#include "core/window/image_window.h"
#include "core/window/message.h"
#include "core/window/window_manager.h"
#include "core/window/window_services.h"
#include "core/window/window_style.h"

#include <algorithm>
#include <cmath>

namespace {

// These index mRail and give the order in which Draw lays the pieces along the rail.
enum ERailPiece { kTop, kMiddle, kBottom };

const unsigned kQuadVertices = 6;
// The two triangles of a quad, as unit corners.
const float kCorners[kQuadVertices][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};

std::shared_ptr<TTexture> Load(const str& name)
{
    return name.length() ? TTexture::Get(name, 0) : std::shared_ptr<TTexture>();
}

// A style number as a pixel offset.
int OffsetFrom(double value)
{
    // Written as a negated test so that NaN fails it too and gives 0; converting NaN or a huge
    // number to int would be undefined.
    if (!(std::fabs(value) < double(TWindow::kLayoutLimit)))
        return 0;
    return int(value);
}

} // namespace

TWindow* TSliderDynamicCreate()
{
    return new TSlider();
}

// The thumb exists from the start but joins the window tree only in SetSliderTexture; until then
// the slider itself must delete it.
TSlider::TSlider() : mThumb(new TImage(true))
{
}

TSlider::~TSlider()
{
    // Once adopted the thumb goes with the window tree.
    if (mThumb && mThumb->GetParent() != this)
        delete mThumb;
}

TClassId TSlider::ClassId()
{
    static const TClassId id = RegisterFactory(&TSliderDynamicCreate);
    return id;
}

bool TSlider::IsKindOf(TClassId id) const
{
    return id == ClassId() || TWindow::IsKindOf(id);
}

void TSlider::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    // A repeated Init applies the window's own keys again but leaves the rail, thumb and value as
    // they are.
    if (mInitialized)
        return;
    mInitialized = true;

    const int w = OffsetFrom(style.GetNumber("w", 0));
    const int h = OffsetFrom(style.GetNumber("h", 0));
    // Without "hslider", or with a negative one, the shape decides: 200 by 20 is horizontal, while
    // a square is vertical.
    if (style.GetNumber("hslider", -1) < 0)
        mHorizontal = h < w;
    else
        mHorizontal = style.GetBool("hslider", false);

    const str top = style.GetString("railtop", str());
    const str middle = style.GetString("railmid", str());
    const str bottom = style.GetString("railbot", str());
    const str thumb = style.GetString("sliderimage", str());
    const str rollover = style.GetString("sliderrollimage", str());
    const str name = style.GetString("name", str());
    const double scale = style.GetNumber("scale", 1.0);
    mCrossOffset = OffsetFrom(style.GetNumber("yoffset", 0));
    std::shared_ptr<TTexture> thumbTexture = Load(thumb);
    std::shared_ptr<TTexture> rolloverTexture = Load(rollover);
    SetName(name);
    // Must be set before the textures go in, since the thumb's size and the rail's thickness are
    // both computed with it.
    mScale = float(scale);

    SetRailTexture(Load(top), Load(middle), Load(bottom));
    SetSliderTexture(thumbTexture, rolloverTexture);
    UpdateSliderPos();
}

// Value and layout

void TSlider::SetValue(float value, bool silent)
{
    // The value is kept even without a thumb, but then nothing moves and no message is sent.
    // Out-of-range input is clamped, so 1.3 becomes 1, and NaN becomes 0.
    mValue = std::isnan(value) ? 0.0f : std::min(1.0f, std::max(0.0f, value));
    if (!HasThumb())
        return;
    UpdateSliderPos();
    if (!silent)
        Tell(TMessage::kSliderChanged);
}

void TSlider::SetRailTexture(std::shared_ptr<TTexture> top, std::shared_ptr<TTexture> middle,
                             std::shared_ptr<TTexture> bottom)
{
    mRail[kTop] = std::move(top);
    mRail[kMiddle] = std::move(middle);
    mRail[kBottom] = std::move(bottom);
    SetSliderSize();
}

void TSlider::SetSliderTexture(std::shared_ptr<TTexture> normal, std::shared_ptr<TTexture> rollover)
{
    mThumbTexture = std::move(normal);
    mThumbRollover = std::move(rollover);
    if (mThumb) {
        // The texture goes in before the adoption, so the thumb already has its size when it joins
        // the tree. Later calls only change the picture.
        mThumb->SetTexture(mThumbTexture, mScale);
        if (!mThumb->GetParent())
            AdoptChild(mThumb, true);
    }
    SetSliderSize();
}

void TSlider::SetSliderSize()
{
    float widest = 0;
    for (const std::shared_ptr<TTexture>& piece : mRail) {
        if (piece)
            widest = std::max(widest, float(piece->GetWidth()) * mScale);
    }
    mThickness = widest < float(kLayoutLimit) ? int(widest) : kLayoutLimit;
    if (mThumb) {
        const unsigned across = mHorizontal ? mThumb->GetWindowHeight() : mThumb->GetWindowWidth();
        // The offset counts in full whichever way it points: a rail 16 wide with a thumb 24 across
        // and an offset of -4 gives max(16, 24 + 4) = 28.
        mThickness = std::max(mThickness,
                              int(std::min<unsigned>(across, unsigned(kLayoutLimit))) + std::abs(mCrossOffset));
    }
    // Only the size across the rail is replaced; the length stays as the layout or description set
    // it.
    if (mHorizontal)
        SetWindowSize(GetWindowWidth(), unsigned(mThickness));
    else
        SetWindowSize(unsigned(mThickness), GetWindowHeight());
}

void TSlider::UpdateSliderPos()
{
    if (!mThumb)
        return;
    if (mHorizontal) {
        // The thumb travels the slider's length less its own: 200 wide with a thumb of 20 leaves
        // 180, so 0.5 puts it at 90. Subtracting as floats lets a thumb longer than the slider
        // give a negative room instead of wrapping around.
        const float room = float(GetWindowWidth()) - float(mThumb->GetWindowWidth());
        mThumb->SetWindowPos(int(room * mValue), mCrossOffset);
    } else {
        const float room = float(GetWindowHeight()) - float(mThumb->GetWindowHeight());
        mThumb->SetWindowPos(mCrossOffset, int(room * mValue));
    }
}

// Drawing

void TSlider::Draw()
{
    TWindowRenderer* renderer = TWindowManager::CurrentRenderer();
    const int length = int(mHorizontal ? GetWindowWidth() : GetWindowHeight());
    const int thickness = int(mHorizontal ? GetWindowHeight() : GetWindowWidth());
    const int topLength = mRail[kTop] ? int(mRail[kTop]->GetHeight()) : 0;
    const int bottomLength = mRail[kBottom] ? int(mRail[kBottom]->GetHeight()) : 0;
    // The middle fills what the ends leave, and never less than 0. With length 200 and ends of 10
    // each it is 180 long, and the pieces start at 0, 10 and 190. Without a middle texture the
    // bottom piece follows the top one directly.
    const int middleLength = mRail[kMiddle] ? std::max(0, length - topLength - bottomLength) : 0;
    const int starts[3] = {0, topLength, topLength + middleLength};
    for (int piece = kTop; piece <= kBottom; ++piece) {
        const std::shared_ptr<TTexture>& texture = mRail[piece];
        if (!texture)
            continue;
        const unsigned w = texture->GetWidth();
        const unsigned h = piece == kMiddle ? unsigned(middleLength) : texture->GetHeight();
        TTransformedLitVert vertices[kQuadVertices];
        // Each piece is centred across the rail: a texture 16 wide in a thickness of 28 starts at
        // 6.
        BuildTexture(vertices, texture, starts[piece], (thickness - int(w)) / 2, w, h);
        renderer->DrawTriangles(texture, vertices, kQuadVertices);
    }
}

void TSlider::BuildTexture(TTransformedLitVert* vertices, const std::shared_ptr<TTexture>& texture, int along,
                           int across, unsigned w, unsigned h) const
{
    // Texture coordinates are fractions of the internal size, which can differ from the image's
    // own. A middle piece drawn 180 long over an internal height of 64 runs v up to 2.8125, so its
    // texels keep their size instead of being stretched.
    const TPoint internal = texture->GetInternalSize();
    const float uMax = internal.x > 0 ? float(w) / float(internal.x) : 0;
    const float vMax = internal.y > 0 ? float(h) / float(internal.y) : 0;
    const float x0 = float(mHorizontal ? along : across);
    const float y0 = float(mHorizontal ? across : along);
    for (unsigned i = 0; i < kQuadVertices; ++i) {
        const float cx = kCorners[i][0], cy = kCorners[i][1];
        TTransformedLitVert& v = vertices[i];
        // A horizontal rail uses the same textures with the axes exchanged: the texture's height
        // runs along x and its width along y.
        if (mHorizontal)
            v.position = TVec3(cy * float(h) + x0, cx * float(w) + y0, 0.1f);
        else
            v.position = TVec3(cx * float(w) + x0, cy * float(h) + y0, 0.1f);
        v.rhw = 0.5f;
        v.diffuse = TColor32(255, 255, 255, 255);
        v.specular = TColor32(0, 0, 0, 255);
        v.uv = TVec2(cx * uMax, cy * vMax);
    }
}

// Mouse

bool TSlider::HasThumb() const
{
    // The thumb may be not yet adopted or already taken away, so a pointer alone is not enough.
    return mThumb && mThumb->GetParent() == this;
}

bool TSlider::OnThumb(const TPoint& point) const
{
    return HasThumb() && mThumb->GetRect().Contains(point);
}

void TSlider::ShowThumb(const std::shared_ptr<TTexture>& texture)
{
    // Mouse moves come through here constantly; skipping an unchanged texture saves resizing the
    // thumb and requesting a redraw.
    if (mThumb && mThumb->GetTexture() != texture)
        mThumb->SetTexture(texture, mScale);
}

void TSlider::Tell(int type)
{
    // The message starts at the parent, so the slider is not offered its own. It is delivered
    // before this returns, and the delivery deletes it.
    if (TWindow* parent = GetParent())
        parent->SendWindowMessage(CreateNamedMessage(type, GetName()));
}

bool TSlider::OnMouseDown(const TPoint& point)
{
    if (!HasThumb())
        return false;
    if (OnThumb(point)) {
        mDragging = true;
        TWindowManager::GetInstance()->AddMouseListener(this);
        return true;
    }
    const TRect& thumb = mThumb->GetRect();
    // Only the position along the rail counts: a press beside the thumb, level with it or further
    // on, is reported as after.
    const bool before = mHorizontal ? point.x < thumb.left : point.y < thumb.top;
    Tell(before ? TMessage::kSliderClickBefore : TMessage::kSliderClickAfter);
    return true;
}

bool TSlider::OnMouseMove(const TPoint& point)
{
    if (OnThumb(point))
        ShowThumb(mThumbRollover);
    else if (!mDragging)
        ShowThumb(mThumbTexture);
    TRect client;
    GetClientRect(&client);
    if (client.Contains(point)) {
        // Listening starts as soon as the pointer is inside, and ends outside only when no drag is
        // running.
        TWindowManager::GetInstance()->AddMouseListener(this);
    } else if (!mDragging) {
        TWindowManager::GetInstance()->RemoveMouseListener(this);
        ShowThumb(mThumbTexture);
    }
    if (!mDragging)
        return false;
    if (mHorizontal)
        SetValue(float(point.x - client.left) / float(std::max(1, client.right - client.left)), false);
    else
        SetValue(float(point.y - client.top) / float(std::max(1, client.bottom - client.top)), false);
    return true;
}

bool TSlider::OnMouseUp(const TPoint& point)
{
    if (!mDragging)
        return false;
    mDragging = false;
    ShowThumb(OnThumb(point) ? mThumbRollover : mThumbTexture);
    TRect client;
    GetClientRect(&client);
    if (!client.Contains(point)) {
        TWindowManager::GetInstance()->RemoveMouseListener(this);
        ShowThumb(mThumbTexture);
    }
    // Sent last, once the drag state and listener are settled, because the handlers run at once
    // and may call back into the slider.
    Tell(TMessage::kSliderReleased);
    return true;
}

bool TSlider::OnMouseLeave()
{
    // A drag survives leaving the window; OnMouseUp then does the cleaning up.
    if (mDragging)
        return true;
    ShowThumb(mThumbTexture);
    TWindowManager::GetInstance()->RemoveMouseListener(this);
    return true;
}

// Tree

void TSlider::OrphanChild(TWindow* child)
{
    TWindow::OrphanChild(child);
    // Losing the thumb is final, since SetSliderTexture creates no new one: SetValue then merely
    // stores the value and OnMouseDown declines presses.
    if (child != mThumb)
        return;
    // Its new owner deletes it; a drag has nothing left to move.
    mThumb = nullptr;
    if (mDragging) {
        mDragging = false;
        if (TWindowManager* manager = TWindowManager::GetInstance())
            manager->RemoveMouseListener(this);
    }
}
