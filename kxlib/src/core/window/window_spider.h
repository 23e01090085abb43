#pragma once
// TWindowSpider: a visitor over a window's children (TWindow::ForEachChild),
// and the small visitors the window system itself walks trees with. A
// recursive visitor calls ForEachChild again from Process.

class TWindow;

class TWindowSpider {
public:
    virtual ~TWindowSpider() = default;
    // False stops the walk.
    virtual bool Process(TWindow* window) = 0;
};

// Detaches each child and hands it to the window manager for deletion.
class ChildrenDelete : public TWindowSpider {
public:
    bool Process(TWindow* window) override;
};

// The largest right and bottom edges of the children visited.
class GetLargest : public TWindowSpider {
public:
    bool Process(TWindow* window) override;
    int mRight = 0;
    int mBottom = 0;
};

// ANDs the flags of every window of the tree below with the mask.
class TWindowClearFlags : public TWindowSpider {
public:
    explicit TWindowClearFlags(unsigned mask) : mMask(mask) {}
    bool Process(TWindow* window) override;

private:
    unsigned mMask;
};

// OnParentModalPopped on every window of the tree below, children first.
class TModalPoppedSpider : public TWindowSpider {
public:
    bool Process(TWindow* window) override;
};

// OnFullscreenToggle on every window of the tree below, parents first.
class TFullscreenToggleSpider : public TWindowSpider {
public:
    bool Process(TWindow* window) override;
};

// The default button Enter goes to: the last enabled default button met in a
// front-first walk of a modal window's tree.
class FindDefault : public TWindowSpider {
public:
    bool Process(TWindow* window) override;
    TWindow* mFound = nullptr;
};
