/*
 * Packs rectangles into one square texture on shelves: Allocate lets Place find or open a shelf,
 * and after a failure calls Empty if less than half the area is in use. Emptying moves the
 * generation on, by which Release tells stale areas from present ones.
 */
#include "core/render/text_atlas.h"

#include "core/render/texture.h"

namespace {

// Weak, so that this pointer does not keep the atlas alive.
std::weak_ptr<TTextAtlas> gAtlas;

// Shelves are made for heights rounded up to this, so that lines of
// slightly different heights share them.
const int kShelfStep = 8;

} // namespace

std::shared_ptr<TTextAtlas> TTextAtlas::Get()
{
    if (std::shared_ptr<TTextAtlas> atlas = gAtlas.lock())
        return atlas;
    std::shared_ptr<TTexture> texture = TTexture::Create(kSide, kSide, true);
    if (!texture)
        return std::shared_ptr<TTextAtlas>();
    std::shared_ptr<TTextAtlas> atlas(new TTextAtlas);
    atlas->mTexture = texture;
    gAtlas = atlas;
    return atlas;
}

TTextAtlas::~TTextAtlas() = default;

bool TTextAtlas::Allocate(int w, int h, TRect* place)
{
    if (w <= 0 || h <= 0 || w > kSide || h > kSide)
        return false;
    if (Place(w, h, place))
        return true;
    // Mostly space of pixels nobody draws any more: start afresh.
    if (mUsedArea < long(kSide) * kSide / 2)
        Empty();
    return false;
}

bool TTextAtlas::Place(int w, int h, TRect* place)
{
    // A height of 17 takes a shelf of 24, while the returned rectangle and the used area keep 17.
    int height = (h + kShelfStep - 1) / kShelfStep * kShelfStep;
    for (Shelf& shelf : mShelves) {
        if (shelf.height == height && shelf.used + w <= kSide) {
            *place = TRect(shelf.used, shelf.top, shelf.used + w, shelf.top + h);
            shelf.used += w;
            mUsedArea += long(w) * h;
            return true;
        }
    }
    if (mBottom + height > kSide)
        return false;
    mShelves.push_back(Shelf{mBottom, height, w});
    *place = TRect(0, mBottom, w, mBottom + h);
    mBottom += height;
    mUsedArea += long(w) * h;
    return true;
}

void TTextAtlas::Release(int area, unsigned generation)
{
    // The count restarted at zero when the atlas was emptied, so an older area is not in it and
    // must not be subtracted.
    if (generation == mGeneration)
        mUsedArea -= area;
}

void TTextAtlas::Empty()
{
    mShelves.clear();
    mBottom = 0;
    mUsedArea = 0;
    ++mGeneration;
}
