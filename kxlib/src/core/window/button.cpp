// TButton: the style keys of a description, with their defaults:
//   "type" 0         push (0), toggle (1) or radio (2)
//   "graphics"       image names of the layers, 3 for a push button and 4
//                    for the others; an empty entry repeats the one before
//   "scale" 1        scale of those images
//   "hflip", "vflip", "rotate" false: the images mirrored or turned
//   "sound" ""       played when a click completes
//   "rolloversound"  played when the pointer comes over the button
//   "mask" ""        image whose nearly black pixels are not the button's
//   "sendToParent"   kButtonPress goes to the top modal window's parent
//   "beginGroup"     the button starts a radio group
//   "close"          a click closes the enclosing modal window
//   "default"        Enter in the modal window runs this button's command
//   "on" false       the initial on state
//   "command"        a Lua function a click runs
//   "tooltip"        read, no effect

#include "core/window/button.h"

#include "core/render/texture.h"
#include "core/script/lua_object_wrapper.h"
#include "core/sound/sound.h"
#include "core/window/image_window.h"
#include "core/window/message.h"
#include "core/window/modal_window.h"
#include "core/window/radio_button_spider.h"
#include "core/window/screen.h"
#include "core/window/widget_access.h"
#include "core/window/window_manager.h"
#include "core/window/window_script.h"
#include "core/window/window_style.h"

#include <cmath>
#include <memory>

namespace {

const unsigned kLayers = 4;
// A mask pixel whose red, green and blue are all below this is outside.
const int kMaskDark = 20;

// A style number as the button's 4-bit type.
unsigned TypeFrom(double value)
{
    if (!(value >= 0) || value >= 4294967296.0)
        return 0;
    return unsigned(value) & 0xFu;
}

} // namespace

TWindow* TButtonDynamicCreate()
{
    return new TButton();
}

TButton::LuaAction::LuaAction(TLuaFunction* function) : mFunction(function)
{
}

TButton::LuaAction::~LuaAction()
{
    delete mFunction;
}

void TButton::LuaAction::DoAction(TButton* button)
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager || !mFunction)
        return;
    // The script runs the function when it next takes its messages; it
    // gets a handle of its own, since the script deletes what it is given.
    mFunction->Push();
    TLuaFunction* command = new TLuaFunction(mFunction->GetState());
    manager->OnScriptMessage(CreateNamedMessage(TMessage::kLuaAction, str("LuaAction:") + button->GetName()),
                             command);
}

TButton::TButton() : TLayeredWindow(kLayers)
{
}

TButton::~TButton()
{
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->RemoveMouseListener(this);
    delete mCommand;
}

TClassId TButton::ClassId()
{
    static const TClassId id = RegisterFactory(&TButtonDynamicCreate);
    return id;
}

bool TButton::IsKindOf(TClassId id) const
{
    return id == ClassId() || TLayeredWindow::IsKindOf(id);
}

bool TButton::OnNewParent()
{
    SetState(kNormal);
    return true;
}

void TButton::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    const str sound = style.GetString("sound", str());
    const str rolloverSound = style.GetString("rolloversound", str());
    const str mask = style.GetString("mask", str());
    mType = TypeFrom(style.GetNumber("type", 0));
    if (TWindowManager* manager = TWindowManager::GetInstance())
        manager->InvalidateScreen();

    const float scale = float(style.GetNumber("scale", 1.0));
    mSendToParent = style.GetBool("sendToParent", false);
    if (style.GetBool("beginGroup", false))
        mFlags |= kFlagGroupStart;
    mClose = style.GetBool("close", false);
    mDefault = style.GetBool("default", false);
    if (style.GetBool("on", false))
        SetOn(true);

    if (sound.length())
        SetSound(kPressed, sound);
    if (rolloverSound.length())
        SetSound(kRollover, rolloverSound);
    if (mask.length())
        SetClickMask(TTexture::Get(mask, 0));
    style.GetString("tooltip", str());

    LoadGraphics(style, scale);
    if (TLuaFunction* command = style.GetFunction("command"))
        SetCommand(new LuaAction(command));
    // Children the description adds from here on (a label) show in every
    // layer.
    SetCurrentLayer(-1);
}

void TButton::LoadGraphics(TWindowStyle& style, float scale)
{
    std::unique_ptr<TLuaTable> graphics(style.GetTable("graphics"));
    if (!graphics)
        return;
    const int count = mType == kPush ? 3 : 4;
    const unsigned flags = (style.GetBool("hflip", false) ? unsigned(TImage::kMirrorX) : 0u) |
                           (style.GetBool("vflip", false) ? unsigned(TImage::kMirrorY) : 0u);
    const bool rotate = style.GetBool("rotate", false);
    TImage* latest = nullptr;
    for (int i = 0; i < count; ++i) {
        const str name = graphics->GetString(double(i + 1), str());
        if (name.length()) {
            latest = new TImage(true);
            latest->SetTexture(TTexture::Get(name, 0), scale);
            latest->SetName(str::getFormatted("image%d", i));
            latest->SetDrawFlags(flags);
            latest->SetRotate(rotate);
        }
        SetCurrentLayer(i);
        // An empty entry shows the image before it in this layer too.
        if (latest)
            AdoptChild(latest, true);
    }
    FitToChildren();
}

void TButton::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    SetState(kNormal);
}

// States and looks

void TButton::SetState(EMouseState state)
{
    const EMouseState old = mState;
    mState = state;
    StateUpdate(state, old);
}

void TButton::StateUpdate(EMouseState state, EMouseState old)
{
    if (state != old && state != kPressed && old != kClicked && state < kClicked && HasFlag(kFlagEnabled))
        PlaySound(state);
    if (state == kClicked)
        return;
    if (mType == kPush) {
        SetCurrentLayer(int(state));
        return;
    }
    if (mType != kToggle && mType != kRadio)
        return;
    switch (state) {
    case kNormal:
        SetCurrentLayer(mOn ? 1 : 0);
        break;
    case kPressed:
        // The look the click will give.
        SetCurrentLayer(mOn ? 0 : 1);
        break;
    default:
        SetCurrentLayer(mOn ? 3 : 2);
        break;
    }
}

void TButton::PlaySound(EMouseState slot)
{
    if (slot < 3 && mSounds[slot])
        mSounds[slot]->Play(false);
}

void TButton::SetSound(EMouseState state, str name)
{
    if (state < 3)
        mSounds[state] = TSound::Get(name, true, 0);
}

void TButton::SetOn(bool on)
{
    if (mType == kRadio && on && GetParent()) {
        TRadioButtonSpider group(this);
        group.Run();
    }
    mOn = on;
    SetState(mState);
}

void TButton::SetCommand(Action* command)
{
    if (command == mCommand)
        return;
    delete mCommand;
    mCommand = command;
}

void TButton::SetClickMask(std::shared_ptr<TTexture> texture)
{
    // Read from the copy the texture keeps in memory: reading a texture back
    // from the graphics card stalls it, and the mask is read only here.
    unsigned pitch = 0;
    const TColor32* pixels = texture ? texture->PeekPixels(&pitch) : nullptr;
    if (!pixels)
        return;
    mMaskWidth = int(texture->GetWidth());
    mMaskHeight = int(texture->GetHeight());
    mMask.clear();
    mMask.reserve(size_t(mMaskWidth) * size_t(mMaskHeight));
    for (int row = 0; row < mMaskHeight; ++row)
        mMask.insert(mMask.end(), pixels + size_t(row) * pitch, pixels + size_t(row) * pitch + size_t(mMaskWidth));
}

// Labels

str TButton::GetLabel()
{
    str text;
    if (TWindow* label = GetChildWindow("label", -1))
        kxwidget::GetTextLabel(label, &text);
    return text;
}

void TButton::SetLabel(str text)
{
    if (TWindow* label = GetChildWindow("label", -1))
        kxwidget::SetTextLabel(label, text);
}

// Hit test and mouse

bool TButton::IsOutside(const TPoint& point) const
{
    TRect client;
    GetClientRect(&client);
    if (!client.Contains(point))
        return true;
    if (mMask.empty() || mMaskWidth < 1 || mMaskHeight < 1)
        return false;
    const int mx = int(float((point.x - client.left) * mMaskWidth) / float(client.right - client.left));
    const int my = int(float((point.y - client.top) * mMaskHeight) / float(client.bottom - client.top));
    if (mx >= mMaskWidth || my >= mMaskHeight)
        return true;
    const TColor32 pixel = mMask[size_t(my) * size_t(mMaskWidth) + size_t(mx)];
    return pixel.Red() < kMaskDark && pixel.Green() < kMaskDark && pixel.Blue() < kMaskDark;
}

bool TButton::ReleaseCapture(const TPoint& point)
{
    if (!IsOutside(point))
        return false;
    OnMouseLeave();
    return true;
}

bool TButton::OnMouseDown(const TPoint& point)
{
    if (mState == kNormal)
        TWindowManager::GetInstance()->AddMouseListener(this);
    SetState(kPressed);
    ReleaseCapture(point);
    return true;
}

bool TButton::OnMouseMove(const TPoint& point)
{
    if (ReleaseCapture(point))
        return false;
    if (mState == kNormal) {
        SetState(kRollover);
        TWindowManager::GetInstance()->AddMouseListener(this);
    }
    return true;
}

bool TButton::OnMouseLeave()
{
    if (mState != kNormal)
        TWindowManager::GetInstance()->RemoveMouseListener(this);
    SetState(kNormal);
    return true;
}

bool TButton::OnMouseUp(const TPoint& point)
{
    if (mState == kNormal || ReleaseCapture(point))
        return true;
    bool modalOnTop = true;
    if (mState == kPressed) {
        StateUpdate(kClicked, kPressed);
        // The click's sound, unless the button or a window up to its modal
        // window is hidden.
        if (mSounds[kPressed] && IsVisible(this))
            PlaySound(kPressed);
        if (DoCommand()) {
            OnMouseLeave();
            return true;
        }
        TModalWindow* modal = FindParentModal();
        modalOnTop = modal && modal == TWindowManager::GetInstance()->GetTopModalWindow();
        if (mType == kRadio)
            SetOn(true);
        else if (mType == kToggle)
            mOn = !mOn;
    }
    if (!IsVisible(this) || !modalOnTop)
        OnMouseLeave();
    else
        SetState(kRollover);
    return true;
}

// Commands

bool TButton::DoCommand()
{
    TWindowManager* manager = TWindowManager::GetInstance();
    if (!manager)
        return false;
    if (mClose) {
        TModalWindow* modal = FindParentModal();
        manager->PostWindowMessage(CreateNamedMessage(TMessage::kCloseWindow, modal ? modal->GetIdText() : str()));
        if (TWindowScript* script = manager->GetScript())
            script->SetGlobalString("gReturnValue", GetName());
    }
    TMessage* press = CreateNamedMessage(TMessage::kButtonPress, GetName());
    if (mSendToParent) {
        TModalWindow* top = manager->GetTopModalWindow();
        press->mTarget = top ? top->GetParent() : nullptr;
    } else {
        press->mTarget = GetParent();
    }
    if (!mCommand) {
        manager->PostWindowMessage(press);
        return false;
    }
    mCommand->DoAction(this);
    bool inTree = false;
    for (const TWindow* window = this; window && !inTree; window = window->GetParent())
        inTree = window == manager->GetScreen();
    if (inTree || mSendToParent)
        manager->PostWindowMessage(press);
    else
        delete press;
    return !inTree;
}
