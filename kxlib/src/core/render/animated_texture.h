#pragma once
// TAnimatedTexture: a texture whose picture is a sheet of frames, described
// by an animation file (binary ".anm" or XML, animated_texture_reader.h):
// one image with an optional mask, and frame rectangles with registration
// points, optional transforms, opacities and named anchors. Particle
// systems pick frames from it; drawing it as a sprite draws the current
// frame (frame 0; nothing here changes it).
//
// Cached like every texture, under "name:image:mask", where image and mask
// override the file's image names when not empty.

#include "core/render/animated_texture_reader.h"
#include "core/render/texture.h"

class TAnimatedTexture : public TTexture {
public:
    // The cached animation, or a new one read from "name", "name.xml" or
    // "name.anm" (the first that exists) with its image loaded; empty on
    // any failure. Nothing is logged.
    static std::shared_ptr<TAnimatedTexture> Get(str name, str image = str(), str mask = str());
    static str GetHandle(str name, str image, str mask);

    static TClassId ClassId();
    const char* GetTypeName() const override;
    bool IsKindOf(TClassId classId) const override;

    // Finds and reads the file under the lookup name, then applies the
    // image and mask overrides.
    bool ParseAnimation(str image, str mask);
    bool ParseFromANM(str path);
    bool ParseFromXML(str path);
    // Loads the image (and mask) from the animation's folder, else as named.
    bool LoadTextures();
    void SetDefaultScript() { mAnim.SetDefaultScript(); }

    // {x, y, x + width, y + height} of the frame; all zero outside the table.
    TRect GetFrameRect(int frame) const;
    int GetFrameCount() const { return int(mAnim.frames.size()); }
    const TAnimFrame* GetFrame(int frame) const;
    int GetCurrentFrame() const { return mCurrentFrame; }
    // -1 draws nothing.
    void SetCurrentFrame(int frame) { mCurrentFrame = frame; }
    const TAnimationRecord& GetAnimation() const { return mAnim; }
    str GetFolder() const { return mFolder; }
    str GetLookupName() const { return mLookupName; }

    // The current frame's size; 0 without one.
    unsigned GetWidth() override;
    unsigned GetHeight() override;

    using TTexture::DrawSprite;
    // Draws the current frame: its registration point as the centre (unless
    // the draw record gives one; mirrored by the flips), its transform applied
    // before the draw record's matrix, its rectangle as the source (its source
    // is taken within the frame), its alpha times the draw record's.
    void DrawSprite(const TDrawSpec& drawSpec) override;

private:
    TAnimatedTexture() = default;

    TAnimationRecord mAnim;
    str mLookupName;
    str mFolder;   // with its trailing separator; empty when none
    int mCurrentFrame = 0;
};
