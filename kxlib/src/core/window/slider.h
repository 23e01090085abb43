#pragma once
// TSlider: a value from 0 to 1 set by dragging a thumb along a rail. The
// rail is three textures (the two end pieces at their own length and the
// middle piece stretched between them); the thumb is an image window with a
// normal and a rollover texture. The textures are drawn upright (top,
// middle, bottom); a horizontal slider lays them along its x axis.
//
// The engine registers no window type for it: the game does ("Slider").
// Style keys: "hslider" (absent: horizontal when "h" < "w"), "railtop",
// "railmid", "railbot", "sliderimage", "sliderrollimage", "scale" (of the
// thumb and of the rail's thickness), "yoffset" (the thumb's place across
// the rail).
//
// The slider tells its parent at once (SendWindowMessage): kSliderChanged
// whenever the value is set without the silent flag (every drag step),
// kSliderReleased when a drag ends, kSliderClickBefore and
// kSliderClickAfter for a press on the rail before or after the thumb. A
// press on the rail does not move the value: its owner decides.
//
// The thumb is an ordinary child, so a script can take it out (DestroyWindow
// finds it as a window without a name). The slider hears of it as a button
// hears of its layers' children leaving, forgets it and goes on as a bare
// rail: it draws, but has nothing to drag and sends no kSliderChanged.

#include "core/window/window.h"

#include <memory>

class TImage;
class TTexture;
struct TTransformedLitVert;

class TSlider;
TWindow* TSliderDynamicCreate();

class TSlider : public TWindow {
public:
    TSlider();
    ~TSlider() override;

    static TClassId ClassId();
    const char* GetTypeName() const override { return "TSlider"; }
    bool IsKindOf(TClassId id) const override;

    // Applies the style keys once; a later description only places, sizes
    // and names the slider.
    void Init(TWindowStyle& style) override;
    void Draw() override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;
    void OrphanChild(TWindow* child) override;

    float GetValue() const { return mValue; }
    // Clamped to 0..1; moves the thumb and, unless silent, tells the parent.
    void SetValue(float value, bool silent);
    void SetRailTexture(std::shared_ptr<TTexture> top, std::shared_ptr<TTexture> middle,
                        std::shared_ptr<TTexture> bottom);
    void SetSliderTexture(std::shared_ptr<TTexture> normal, std::shared_ptr<TTexture> rollover);
    bool IsHorizontal() const { return mHorizontal; }
    bool IsDragging() const { return mDragging; }
    // Null once the thumb was taken out of the slider.
    TImage* GetThumb() const { return mThumb; }

    // The thickness across the axis: the widest rail piece at the scale, or
    // the thumb and its offset when larger.
    void SetSliderSize();
    void UpdateSliderPos();

private:
    // The six vertices of one rail piece drawn w x h (texture pixels, h along
    // the axis) from the piece's start, its texture mapped over as many
    // texels: a middle piece longer than its image reads past the image
    // (clamped at the texture's edge), so middle pieces are made uniform
    // along the axis.
    void BuildTexture(TTransformedLitVert* vertices, const std::shared_ptr<TTexture>& texture, int along,
                      int across, unsigned w, unsigned h) const;
    // The thumb exists and is a child (it is not one until its textures are
    // set).
    bool HasThumb() const;
    bool OnThumb(const TPoint& point) const;
    void ShowThumb(const std::shared_ptr<TTexture>& texture);
    void Tell(int type);

    bool mDragging = false;
    bool mInitialized = false;
    // A child once it has been given its textures; owned here until then.
    // Null once it was orphaned: whoever took it out owns it.
    TImage* mThumb;
    std::shared_ptr<TTexture> mThumbTexture;
    std::shared_ptr<TTexture> mThumbRollover;
    std::shared_ptr<TTexture> mRail[3];
    float mValue = 0;
    float mScale = 1.0f;
    int mCrossOffset = 0;
    int mThickness = 0;
    bool mHorizontal = false;
};
