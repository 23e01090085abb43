/*
 * Creates, caches, draws and copies textures, leaving the pixels to the surface each one owns. The
 * loading getters share one path: build the handle, return the live texture under it if there is
 * one, else register a new texture, set its surface flags and load the file. Drawing builds one
 * quad from a draw record and passes it to the renderer. The surface helpers at the end fill a new
 * surface or write a block of pixels into it.
 */
#include "core/render/texture.h"

#include "core/asset/asset_manager.h"
#include "core/render/renderer.h"
#include "core/render/texture_surface.h"
#include "core/render/vertex.h"
#include "gl/gl_display_handler.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

TTexture::TSurfaceFactory gSurfaceFactory = nullptr;

// The caller owns the result; the TTexture constructor puts it into mData.
TTextureData* NewSurface()
{
    // With a factory set, the renderer is not touched, so none has to exist.
    if (gSurfaceFactory)
        return gSurfaceFactory();
    return TRenderer::GetInstance()->GetDisplayHandler()->NewTextureData();
}

unsigned RoundUpToEven(unsigned n)
{
    return (n + 1) & ~1u;
}

} // namespace

void TTexture::SetSurfaceFactory(TSurfaceFactory factory)
{
    // Affects only textures made from now on; existing ones keep their surface.
    gSurfaceFactory = factory;
}

TTexture::TTexture() : mData(NewSurface())
{
}

TTexture::~TTexture()
{
    // Only unnamed textures sit in the cache under their address; a named
    // texture's entry simply expires.
    if (mData && mData->mFileName.length() == 0)
        if (TAssetManager* assets = TAssetManager::GetInstance())
            assets->RemoveAsset(AddressHandle());
}

TClassId TTexture::ClassId()
{
    return KxClassIdOf(&TTexture::ClassId);
}

const char* TTexture::GetTypeName() const
{
    return "TTexture";
}

bool TTexture::IsKindOf(TClassId classId) const
{
    return classId == ClassId() || TAsset::IsKindOf(classId);
}

// Register and the destructor both build the handle here, as the two strings must match for the
// entry to be found again.
str TTexture::AddressHandle() const
{
    return str::getFormatted("%lx:tex:r", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
}

void TTexture::Register(const std::shared_ptr<TTexture>& texture, str handle)
{
    if (handle.length() == 0)
        handle = texture->AddressHandle();
    // Without an asset manager the texture is simply not cached.
    if (TAssetManager* assets = TAssetManager::GetInstance())
        assets->AddAsset(handle, texture);
}

std::shared_ptr<TTexture> TTexture::InternalNew(str handle)
{
    // make_shared cannot reach the protected constructor, hence the plain new.
    std::shared_ptr<TTexture> texture(new TTexture());
    Register(texture, handle);
    return texture;
}

std::shared_ptr<TTexture> TTexture::InternalGet(str handle)
{
    TAssetManager* assets = TAssetManager::GetInstance();
    return assets ? assets->GetAssetAs<TTexture>(handle) : nullptr;
}

std::shared_ptr<TTexture> TTexture::Get(str name, unsigned flags)
{
    // kGetNoAlpha does not enter the handle, so a request with it and one with neither alpha flag
    // share a texture, made with the flags of whichever came first.
    str handle = TTextureData::TextureHandle(name, flags & kGetAlpha, flags & kGetMipmap, false);
    if (std::shared_ptr<TTexture> cached = InternalGet(handle))
        return cached;
    std::shared_ptr<TTexture> texture = InternalNew(handle);
    TTextureData* data = texture->mData.get();
    // The flags have to be set before LoadFile, which reads them and may change them by the
    // options in the name. kGetAlpha wins when both alpha flags are given.
    if (flags & kGetAlpha)
        data->SetFlag(TTextureData::kAlpha, true);
    else if (flags & kGetNoAlpha)
        data->SetFlag(TTextureData::kAlpha, false);
    else
        data->SetFlag(TTextureData::kAlphaFromImage, true);
    data->SetFlag(TTextureData::kMipmap, flags & kGetMipmap);
    if (!data->LoadFile(name.c_str(), nullptr))
        return nullptr;
    return texture;
}

std::shared_ptr<TTexture> TTexture::GetSimple(str name)
{
    str handle = TTextureData::TextureHandle(name, false, false, true);
    if (std::shared_ptr<TTexture> cached = InternalGet(handle))
        return cached;
    std::shared_ptr<TTexture> texture = InternalNew(handle);
    TTextureData* data = texture->mData.get();
    // With kAlphaFromImage a PNG sets or clears kAlpha while loading; a JPEG leaves it as it is.
    data->SetFlag(TTextureData::kSimple | TTextureData::kAlphaFromImage, true);
    if (!data->LoadFile(name.c_str(), nullptr))
        return nullptr;
    return texture;
}

std::shared_ptr<TTexture> TTexture::GetMerged(str image, str mask, unsigned flags)
{
    str handle = TTextureData::TextureHandle(image, mask, flags & kGetMipmap, false);
    if (std::shared_ptr<TTexture> cached = InternalGet(handle))
        return cached;
    std::shared_ptr<TTexture> texture = InternalNew(handle);
    TTextureData* data = texture->mData.get();
    // The mask supplies the alpha, so it is switched on without asking the image.
    data->SetFlag(TTextureData::kAlpha, true);
    data->SetFlag(TTextureData::kMipmap, flags & kGetMipmap);
    if (!data->LoadFile(image.c_str(), mask.c_str()))
        return nullptr;
    return texture;
}

std::shared_ptr<TTexture> TTexture::Create(unsigned width, unsigned height, bool alpha)
{
    // The empty handle registers the texture under its address. No file is loaded, so LoadFile
    // never names the surface, and by that missing name the destructor knows to remove the entry.
    std::shared_ptr<TTexture> texture = InternalNew(str());
    texture->mData->SetFlag(TTextureData::kAlpha, alpha);
    if (!texture->mData->CreateSurface(width, height))
        return nullptr;
    return texture;
}

void TTexture::Release()
{
    if (mData)
        mData->Release();
}

void TTexture::Restore()
{
    if (mData)
        mData->Restore();
}

void TTexture::DrawSprite(float x, float y, float alpha, float scale, float rotation, unsigned flags)
{
    if (!mData || !TRenderer::GetInstance()->In2d())
        return;
    TDrawSpec drawSpec(TVec2(x, y), alpha, scale, flags);
    drawSpec.mMatrix.Rotate(rotation);
    // This call is virtual, so a subclass that overrides the draw-record form changes this one
    // too.
    DrawSprite(drawSpec);
}

void TTexture::DrawSprite(const TDrawSpec& drawSpec)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!mData || !renderer->In2d() || IsSimple())
        return;

    TRect r = drawSpec.mFlags & TDrawSpec::kUseSource
                  ? drawSpec.mSource
                  : TRect(0, 0, int(mData->mWidth), int(mData->mHeight));
    float w = float(r.right - r.left), h = float(r.bottom - r.top);
    // The origin is the top left corner relative to the draw point. With kUseCenter the record's
    // centre lands on that point, otherwise the middle of the rectangle does: a 64 x 32 image
    // starts at (-32, -16).
    TVec2 origin = drawSpec.mFlags & TDrawSpec::kUseCenter
                       ? -drawSpec.mCenter
                       : TVec2((r.left - r.right) * 0.5f, (r.top - r.bottom) * 0.5f);
    // Top left, top right, bottom right, bottom left: going round the edge is what the triangle
    // fan below needs.
    TVec2 corners[4] = {origin, origin + TVec2(w, 0), origin + TVec2(w, h), origin + TVec2(0, h)};
    // A flip exchanges corner positions while the texture coordinates stay, so the quad covers the
    // same area with its image mirrored.
    if (drawSpec.mFlags & TDrawSpec::kFlipY) {
        std::swap(corners[0].y, corners[2].y);
        std::swap(corners[1].y, corners[3].y);
    }
    if (drawSpec.mFlags & TDrawSpec::kFlipX) {
        std::swap(corners[0].x, corners[1].x);
        std::swap(corners[2].x, corners[3].x);
    }
    // Texture coordinates are fractions of the allocation, not of the image: an image 100 wide in
    // a surface 128 wide ends at 100/128 = 0.78125.
    float allocW = float(mData->mAllocWidth), allocH = float(mData->mAllocHeight);
    TVec2 uv[2] = {TVec2(r.left / allocW, r.top / allocH), TVec2(r.right / allocW, r.bottom / allocH)};

    TTransformedLitVert vertices[4];
    CreateVertsFromRect(TVec2(0, 0), vertices, corners, uv, drawSpec.mMatrix, drawSpec.mAlpha, drawSpec.mColor);
    // shared_from_this needs a shared_ptr that already holds the texture, as InternalNew provides.
    renderer->SetTexture(std::static_pointer_cast<TTexture>(shared_from_this()));
    // -1 leaves the renderer's blend mode as it is.
    if (drawSpec.mBlend != -1)
        renderer->SetBlendMode(TRenderer::EBlendMode(drawSpec.mBlend));
    TVertexSet set(vertices, 4);
    renderer->DrawVertices(TRenderer::kDrawTriangleFan, set);
}

void TTexture::CopyPixels(int x, int y, const TRect* source, std::shared_ptr<TTexture> destination)
{
    if (!mData || TRenderer::GetInstance()->InDraw())
        return;
    TRect r = source ? *source : TRect(0, 0, int(GetWidth()), int(GetHeight()));
    // r is a copy, so clamping does not alter the caller's rectangle: 0 to 200 on an image 100
    // wide becomes 0 to 100.
    r.left = std::max(0, r.left);
    r.top = std::max(0, r.top);
    r.right = std::min(r.right, int(GetWidth()));
    r.bottom = std::min(r.bottom, int(GetHeight()));
    mData->CopyPixels(x, y, &r, destination);
}

unsigned TTexture::GetWidth()
{
    return mData ? mData->mWidth : 0;
}

unsigned TTexture::GetHeight()
{
    return mData ? mData->mHeight : 0;
}

// LoadFile halves the margin and may lose one pixel, which the rounding gives back: width 101 in
// 128 has offset 13, and 101 + 26 = 127 becomes 128.
TPoint TTexture::GetInternalSize() const
{
    if (!mData)
        return TPoint();
    return TPoint(int(RoundUpToEven(mData->mWidth + 2 * mData->mOffsetX)),
                  int(RoundUpToEven(mData->mHeight + 2 * mData->mOffsetY)));
}

// The pitch counts pixels, not bytes, as WritePixels uses it. Unlock belongs only after a true
// result.
bool TTexture::Lock(TColor32** pixels, unsigned* pitch)
{
    return mData && mData->Lock(pixels, pitch);
}

void TTexture::Unlock()
{
    if (mData)
        mData->Unlock();
}

// Without a surface the result is null and *pitch is left unwritten.
const TColor32* TTexture::PeekPixels(unsigned* pitch) const
{
    return mData ? mData->GetMemoryPixels(pitch) : nullptr;
}

bool TTexture::IsSimple() const
{
    return mData && mData->HasFlag(TTextureData::kSimple);
}

bool TTexture::HasAlpha() const
{
    return mData && mData->HasFlag(TTextureData::kAlpha);
}

bool TTextureData::CreateFilledSurface(unsigned w, unsigned h, TPixelBuffer pixels, unsigned)
{
    // The size is checked before anything is allocated, in size_t so that the product of two
    // unsigned values cannot wrap on 64-bit builds. A longer buffer is accepted: a 128 x 64
    // surface needs 8192 of the 16384 pixels of a 128 x 128 image.
    if (pixels.size() < size_t(w) * size_t(h) || !CreateSurface(w, h))
        return false;
    return FillSurface(w, h, pixels.data());
}

void TTextureData::WritePixels(int x, int y, int w, int h, const TColor32* pixels, int pitch)
{
    // The block is cut to the allocation, and the source start moves with it: with x = -3 and w =
    // 8, each row skips 3 source pixels and copies 5 to column 0.
    TRect block;
    block.Intersect(TRect(x, y, x + w, y + h), TRect(0, 0, int(mAllocWidth), int(mAllocHeight)));
    TColor32* surface = nullptr;
    unsigned surfacePitch = 0;
    // Lock comes last in the test, so an empty block returns without locking and the Unlock below
    // always has its Lock.
    if (block.right <= block.left || block.bottom <= block.top || !Lock(&surface, &surfacePitch))
        return;
    for (int row = block.top; row < block.bottom; ++row)
        std::copy_n(pixels + size_t(row - y) * pitch + (block.left - x), block.right - block.left,
                    surface + size_t(row) * surfacePitch + block.left);
    Unlock();
}
