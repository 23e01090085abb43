/*
 * Walks the siblings twice, first to find where the button's group starts, then to switch off the
 * others in it.
 */
#include "core/window/radio_button_spider.h"

#include "core/window/button.h"

void TRadioButtonSpider::Run()
{
    TWindow* parent = mButton->GetParent();
    if (!parent)
        return;
    mFinding = true;
    parent->ForEachChild(this, true);
    if (!mStart)
        return;
    mFinding = false;
    mInGroup = false;
    parent->ForEachChild(this, true);
}

bool TRadioButtonSpider::Process(TWindow* window)
{
    return mFinding ? FindStart(window) : SwitchOff(window);
}

bool TRadioButtonSpider::FindStart(TWindow* window)
{
    if (window->HasFlag(TWindow::kFlagGroupStart))
        mStart = window;
    // Stopping at the button keeps a later group's start from replacing mStart.
    return window != mButton;
}

bool TRadioButtonSpider::SwitchOff(TWindow* window)
{
    if (!mInGroup) {
        mInGroup = window == mStart;
        // The start itself falls through, as it may be a button to switch off.
        if (!mInGroup)
            return true;
    } else if (window->HasFlag(TWindow::kFlagGroupStart)) {
        return false;
    }
    TButton* button = TWindow::GetCast<TButton>(window);
    if (button && button != mButton)
        button->SetOn(false);
    return true;
}
