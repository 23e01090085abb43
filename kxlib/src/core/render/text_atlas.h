#pragma once
// TTextAtlas: the one texture in which texts keep their drawn pixels (see
// TTextCache), handed out as rectangles on shelves of similar height.
//
// Rectangles are not given back one by one. The atlas counts the area its
// holders still use; when a request finds no room and most of the texture
// is no longer used, the whole texture is emptied and its generation moves
// on, which tells every holder of an older rectangle to make its pixels
// again. A texture full of pixels still in use is never emptied: the
// request fails and its text is drawn the slow way.
//
// The atlas lives while some text holds it (Get makes it when none does),
// so the texture goes with the last text.

#include "core/base/rect.h"

#include <memory>
#include <vector>

class TTexture;

class TTextAtlas {
public:
    // Texels on each side.
    static const int kSide = 1024;

    // The atlas, made (with its texture) when no text holds one; empty when
    // the texture cannot be made.
    static std::shared_ptr<TTextAtlas> Get();
    ~TTextAtlas();
    TTextAtlas(const TTextAtlas&) = delete;
    TTextAtlas& operator=(const TTextAtlas&) = delete;

    // A free w x h rectangle of the texture, counted as used; false when
    // there is no room, or the texture has just been emptied for room (the
    // generation then moves on: ask again).
    bool Allocate(int w, int h, TRect* place);
    // Area of the present generation that its holder no longer uses.
    void Release(int area, unsigned generation);
    unsigned GetGeneration() const { return mGeneration; }
    const std::shared_ptr<TTexture>& GetTexture() const { return mTexture; }

private:
    struct Shelf {
        int top, height, used;
    };

    TTextAtlas() = default;
    bool Place(int w, int h, TRect* place);
    void Empty();

    std::shared_ptr<TTexture> mTexture;
    std::vector<Shelf> mShelves;
    int mBottom = 0;        // of the lowest shelf
    long mUsedArea = 0;     // of the present generation, still held
    unsigned mGeneration = 1;
};
