#pragma once
// TTextCache: the pixels one text last drew on the screen, kept in the text
// atlas, so that a text drawn again unchanged costs a few textured quads
// instead of the thousands of one-row segments its glyphs make. Without a
// graphics processor (Mesa's software renderer) each segment is a primitive
// of its own, and a screen of labels spends most of its frame on them.
//
// Kept pixels must reach the surface exactly as the segments would:
// - a pixel that several segments cover (neighbouring glyphs, pens under
//   the text) blends each of them in turn, so the pixels are kept in
//   layers: the first segment on a pixel in layer 0, the second in layer 1
//   and so on, and the layers are drawn in that order;
// - a pixel no segment covers must stay as it is, and so must one covered
//   only by fully transparent segments: the kept pixels are transparent
//   black there, which leaves the surface unchanged only under the normal
//   and the additive blend modes. Other modes, alpha-mask targets (any
//   render target, to keep it simple) and culling draw the segments;
// - segments must cover exactly the pixels they stand for, which
//   calibration tells (TKxMiniVecDraw::IsCalibrated).
//
// A text is kept only once it has been drawn twice in a row with the same
// key (position, scale, alpha, scroll, hovered link...): a text that moves
// or fades every frame is drawn directly, as before, and pays nothing for
// pixels it would never draw again.

#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/render/mini_vec_draw.h"

#include <memory>
#include <vector>

class TTextAtlas;

class TTextCache {
public:
    // Everything besides the layout that decides a text's pixels.
    struct TKey {
        float left = 0, top = 0;   // surface pixels
        int height = 0;            // of the drawing rectangle: hides lines
        float scale = 0;
        int lineGap = 0;
        float alpha = 0;
        float scroll = 0;
        str hoveredLink;
        bool operator==(const TKey& o) const;
    };

    TTextCache() = default;
    ~TTextCache();
    TTextCache(const TTextCache&) = delete;
    TTextCache& operator=(const TTextCache&) = delete;

    // Whether kept pixels would show exactly what the segments show under
    // the renderer's present state.
    static bool Applies();

    // Draws the kept pixels if they were made for this key; false when
    // there are none.
    bool Draw(const TKey& key);
    // True when this key was the key of the previous draw too and keeping
    // its pixels has not failed; remembers the key.
    bool Repeats(const TKey& key);
    // Keeps the pixels of the segments (as recorded for the screen) for the
    // key; drewLines tells whether the recorded draw drew any line (which
    // leaves no texture current). False, and not tried again for this key,
    // when they do not fit: too many layers or no room in the atlas.
    bool Keep(const TKey& key, const std::vector<TKxMiniVecDraw::TScreenSegment>& segments, bool drewLines);
    // The layout changed: the pixels and the remembered key are void.
    void Forget();

private:
    // One layer: where it goes on the surface and where it is kept.
    struct TLayer {
        TRect surface;
        TRect atlas;
    };

    bool Place(const std::vector<TRect>& bounds);
    // Lets the kept pixels go.
    void Drop();
    void ReleaseArea();

    std::shared_ptr<TTextAtlas> mAtlas;
    unsigned mGeneration = 0;
    int mArea = 0;
    std::vector<TLayer> mLayers;
    TPoint mSurface;        // the size of the surface that cut them
    bool mKept = false;     // mLayers hold the pixels of mKey
    bool mDrewLines = false;
    bool mSeen = false;     // mKey was the key of the previous draw
    bool mRefused = false;  // keeping failed for mKey
    TKey mKey;
};
