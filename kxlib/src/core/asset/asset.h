#pragma once
// TAsset: a loaded resource that several owners share (textures, animated
// textures, sounds, compiled scripts). Assets are handed around as
// std::shared_ptr and cached by TAssetManager through weak references, so an
// asset lives exactly as long as somebody outside the cache holds it. An
// asset can hand out a shared pointer to itself (shared_from_this).
//
// Release and Restore let the platform drop and re-create what an asset
// keeps outside the process (a texture's GL object when the context is lost).

#include "core/base/classid.h"

#include <memory>

class TAsset : public std::enable_shared_from_this<TAsset> {
public:
    TAsset() = default;
    TAsset(const TAsset&) = delete;
    TAsset& operator=(const TAsset&) = delete;
    virtual ~TAsset() = default;

    static TClassId ClassId();
    virtual const char* GetTypeName() const;
    // True for the class's own id and, passed up the chain, its bases' ids.
    virtual bool IsKindOf(TClassId classId) const;

    virtual void Release() {}
    virtual void Restore() {}
};
