/*
 * Builds a texture from an animation description and draws one frame of its sheet at a time. Get
 * drives the loading: ParseAnimation fills mAnim and mFolder, and LoadTextures then uses both to
 * find the image, so the two must run in that order. Drawing and the size queries all go through
 * GetFrame with mCurrentFrame, which may hold any number because GetFrame answers null outside the
 * table.
 */
#include "core/render/animated_texture.h"

#include "core/asset/asset_manager.h"
#include "core/file/file.h"
#include "core/render/texture_surface.h"
#include "core/render/vertex.h"

#include <cstring>

str TAnimatedTexture::GetHandle(str name, str image, str mask)
{
    // Empty overrides still leave their colons, so "hero" alone gives "hero::" and cannot share an
    // entry with an overridden one.
    return name + ":" + image + ":" + mask;
}

std::shared_ptr<TAnimatedTexture> TAnimatedTexture::Get(str name, str image, str mask)
{
    str handle = GetHandle(name, image, mask);
    if (TAssetManager* assets = TAssetManager::GetInstance())
        if (auto cached = assets->GetAssetAs<TAnimatedTexture>(handle))
            return cached;
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<TAnimatedTexture> texture(new TAnimatedTexture());
    Register(texture, handle);
    // Must be set before ParseAnimation, which builds every candidate path from it.
    texture->mLookupName = name;
    if (!texture->ParseAnimation(image, mask) || !texture->LoadTextures())
        return nullptr;
    return texture;
}

TClassId TAnimatedTexture::ClassId()
{
    return KxClassIdOf(&TAnimatedTexture::ClassId);
}

const char* TAnimatedTexture::GetTypeName() const
{
    return "TAnimatedTexture";
}

bool TAnimatedTexture::IsKindOf(TClassId classId) const
{
    return classId == ClassId() || TTexture::IsKindOf(classId);
}

bool TAnimatedTexture::ParseAnimation(str image, str mask)
{
    str path = mLookupName;
    if (!TFile::Exists(path)) {
        path = mLookupName + ".xml";
        if (!TFile::Exists(path)) {
            path = mLookupName + ".anm";
            if (!TFile::Exists(path))
                return false;
        }
    }
    bool read;
    if (path.find(".xml", kStrNoCase) != str::npos)
        read = ParseFromXML(path);
    else if (path.find(".anm") != str::npos)
        read = ParseFromANM(path);
    else
        return false;
    if (!read)
        return false;

    const char* text = path.c_str();
    const char* slash = strrchr(text, '/');
    const char* backslash = strrchr(text, '\\');
    // The later separator wins and is kept: "anims/hero.xml" gives 5 + 1 = 6 characters, "anims/",
    // so image names can be appended directly.
    const char* last = slash > backslash ? slash : backslash;
    mFolder = last ? str(text, static_cast<unsigned long>(last - text + 1)) : str();

    // Applied after the read, since the readers replace the whole record.
    if (image.length())
        mAnim.image = image;
    if (mask.length())
        mAnim.mask = mask;
    return true;
}

bool TAnimatedTexture::ParseFromANM(str path)
{
    // Starts from defaults so that nothing from an earlier parse survives in fields the reader
    // does not set.
    mAnim = TAnimationRecord();
    return kxReadAnimationANM(path.c_str(), &mAnim);
}

bool TAnimatedTexture::ParseFromXML(str path)
{
    mAnim = TAnimationRecord();
    return kxReadAnimationXML(path.c_str(), &mAnim);
}

bool TAnimatedTexture::LoadTextures()
{
    TTextureData* data = GetData();
    if (!data)
        return false;
    data->SetFlag(TTextureData::kAlpha, true);
    data->SetFlag(TTextureData::kAlphaFromImage, false);
    // Image and mask are tried as a pair, both from the folder or both as named, never one from
    // each place.
    if (mAnim.mask.length())
        return data->LoadFile((mFolder + mAnim.image).c_str(), (mFolder + mAnim.mask).c_str()) ||
               data->LoadFile(mAnim.image.c_str(), mAnim.mask.c_str());
    return data->LoadFile((mFolder + mAnim.image).c_str(), nullptr) ||
           data->LoadFile(mAnim.image.c_str(), nullptr);
}

const TAnimFrame* TAnimatedTexture::GetFrame(int frame) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index. The pointer
    // returned leads into mAnim and is good only until the next parse.
    if (frame < 0 || size_t(frame) >= mAnim.frames.size())
        return nullptr;
    return &mAnim.frames[size_t(frame)];
}

TRect TAnimatedTexture::GetFrameRect(int frame) const
{
    const TAnimFrame* f = GetFrame(frame);
    return f ? f->Rect() : TRect();
}

unsigned TAnimatedTexture::GetWidth()
{
    const TAnimFrame* f = GetFrame(mCurrentFrame);
    return f ? unsigned(f->width) : 0;
}

unsigned TAnimatedTexture::GetHeight()
{
    const TAnimFrame* f = GetFrame(mCurrentFrame);
    return f ? unsigned(f->height) : 0;
}

void TAnimatedTexture::DrawSprite(const TDrawSpec& drawSpec)
{
    const TAnimFrame* frame = GetFrame(mCurrentFrame);
    if (!frame || frame->width == 0)
        return;
    TDrawSpec s = drawSpec;
    if (!(s.mFlags & TDrawSpec::kUseCenter)) {
        s.mCenter = TVec2(float(frame->regX), float(frame->regY));
        // A flip mirrors the centre within the frame: width 64 with regX 10 gives 54. A centre
        // given by the caller is not mirrored.
        if (s.mFlags & TDrawSpec::kFlipX)
            s.mCenter.x = float(frame->width - frame->regX);
        if (s.mFlags & TDrawSpec::kFlipY)
            s.mCenter.y = float(frame->height - frame->regY);
        s.mFlags |= TDrawSpec::kUseCenter;
    }
    if (frame->HasTransform()) {
        const float* m = frame->transform;
        s.mMatrix = TMat3(m[0], m[1], 0, m[2], m[3], 0, m[4], m[5], 1) * s.mMatrix;
    }
    TRect frameRect = frame->Rect();
    if (s.mFlags & TDrawSpec::kUseSource) {
        // The caller's source is relative to the frame: for a frame at x 100, width 50, a source
        // of 10..80 becomes 110..180 and is cut to 110..150, so neighbouring frames do not show.
        TRect moved(s.mSource.left + frame->x, s.mSource.top + frame->y,
                    s.mSource.right + frame->x, s.mSource.bottom + frame->y);
        s.mSource.Intersect(moved, frameRect);
    } else {
        s.mSource = frameRect;
        s.mFlags |= TDrawSpec::kUseSource;
    }
    s.mAlpha = drawSpec.mAlpha * frame->alpha;
    TTexture::DrawSprite(s);
}
