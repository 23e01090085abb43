#pragma once
// TButton: the engine's clickable widget ("Button" in descriptions). Its
// look is a stack of image layers, one shown at a time by the mouse state
// and, for toggle and radio buttons, the on state:
//
//   type           layer 0   layer 1   layer 2         layer 3
//   push (0)       normal    pressed   rollover        -
//   toggle (1),    off       on        off, rollover   on, rollover
//   radio (2)
//
// A click (press and release inside the button) posts kButtonPress with
// the button's name to its parent, runs the button's command, and with
// "close" closes the enclosing modal window with the button's name as the
// script's gReturnValue. The modal window's Enter key runs the command of
// its "default" button without the click's sound and looks.
//
// While its state is not normal the button is a mouse listener of the
// window manager, so it sees the release and the pointer leaving even
// outside its rectangle. A click mask (a private copy of an image's pixels)
// makes the nearly black parts of the rectangle not belong to the button.
//
// Radio buttons switch the others of their group off: the group is the run
// of sibling windows, in creation order, from a window flagged as a group
// start ("beginGroup") to the next one.

#include "core/base/color.h"
#include "core/window/layered_window.h"

#include <memory>
#include <vector>

class TLuaFunction;
class TSound;
class TTexture;

class TButton;
TWindow* TButtonDynamicCreate();

class TButton : public TLayeredWindow {
public:
    enum EType : unsigned {
        kPush = 0,
        kToggle = 1,
        kRadio = 2,
    };
    enum EMouseState : unsigned {
        kNormal = 0,
        kPressed = 1,
        kRollover = 2,
        kClicked = 3,
    };

    // What a click runs.
    class Action {
    public:
        virtual ~Action() = default;
        virtual void DoAction(TButton* button) = 0;
    };
    // A Lua function, run by the window script as the command of a
    // kLuaAction message named "LuaAction:" and the button's name.
    class LuaAction : public Action {
    public:
        // Takes the function.
        explicit LuaAction(TLuaFunction* function);
        ~LuaAction() override;
        void DoAction(TButton* button) override;

    private:
        TLuaFunction* mFunction;
    };

    TButton();
    ~TButton() override;

    static TClassId ClassId();
    const char* GetTypeName() const override { return "TButton"; }
    bool IsKindOf(TClassId id) const override;

    bool OnNewParent() override;
    // See the style keys in button.cpp.
    void Init(TWindowStyle& style) override;
    void PostChildrenInit(TWindowStyle& style) override;
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    bool OnMouseLeave() override;

    // Plays the new state's sound and shows its layer.
    virtual void StateUpdate(EMouseState state, EMouseState old);
    virtual void SetState(EMouseState state);
    EMouseState GetState() const { return mState; }

    // A click's effects without its looks: the close, the kButtonPress
    // message and the command. True when the command took the button out
    // of the window tree.
    bool DoCommand();
    // The button owns the command; the old one is deleted.
    void SetCommand(Action* command);
    void SetSound(EMouseState state, str name);
    // Copies the pixels the texture keeps in memory; a texture without such
    // a copy leaves the mask as it was.
    void SetClickMask(std::shared_ptr<TTexture> texture);

    // Radio buttons switch the rest of their group off first.
    void SetOn(bool on);
    bool IsOn() const { return mOn; }
    unsigned GetType() const { return mType; }
    bool IsDefault() const { return mDefault; }

    // The text of the window named "label" inside the button, when it is a
    // text window.
    str GetLabel();
    void SetLabel(str text);

    // True when the point (button coordinates) is outside the button, which
    // then lets go of the pointer (OnMouseLeave).
    bool ReleaseCapture(const TPoint& point);

private:
    void LoadGraphics(TWindowStyle& style, float scale);
    bool IsOutside(const TPoint& point) const;
    void PlaySound(EMouseState slot);

    unsigned mType = kPush;
    EMouseState mState = kNormal;
    bool mSendToParent = false;
    bool mOn = false;
    bool mClose = false;
    bool mDefault = false;
    Action* mCommand = nullptr;
    std::shared_ptr<TSound> mSounds[3];
    std::vector<TColor32> mMask;
    int mMaskWidth = 0;
    int mMaskHeight = 0;
};
