#pragma once
// TRadioButtonSpider: switches off the other buttons of a radio button's
// group. Visited over the button's parent's children back first (creation
// order), it runs twice: the first pass finds the last group start up to
// the button (the button itself counts), the second switches off every
// other button from that start up to the next group start. Without a group
// start before the button nothing is switched off.

#include "core/window/window_spider.h"

class TButton;

class TRadioButtonSpider : public TWindowSpider {
public:
    explicit TRadioButtonSpider(TButton* button) : mButton(button) {}

    // Both passes over the button's parent.
    void Run();
    bool Process(TWindow* window) override;

private:
    bool FindStart(TWindow* window);
    bool SwitchOff(TWindow* window);

    TButton* mButton;
    TWindow* mStart = nullptr;
    bool mFinding = true;
    bool mInGroup = false;
};
