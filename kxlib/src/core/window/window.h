#pragma once
// TWindow: the base of every window, widget, dialog and game screen.
//
// A window is a node of a tree: one parent (not owning), an ordered list of
// children it owns (front = topmost: drawn last, hit-tested first), a
// rectangle in the parent's coordinates, a name, a flags word and an id. The
// windows on screen form one tree under the root screen, the bottom of the
// window manager's stack of modal windows; each pushed modal window is a
// child of the modal window below it.
//
// Events reach a window through the virtual handlers; one it does not handle
// falls through to the window behind it under the pointer, else up to its
// parent, until a modal window ends the walk. Mouse points are in the
// receiving window's own coordinates (its top-left is 0,0).
//
// Lifetime: a window in a tree is taken out with OrphanChild and handed to
// TWindowManager::SafeDestroyWindow, which deletes it at the start of the
// next event. Nothing is deleted while an event or message is being
// dispatched, so a handler may destroy its own window, its parent or a
// sibling: the walk that called it notices (IsPendingDestroy) and goes no
// further into them.

#include "core/base/classid.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/platform/platform.h"

#include <list>

struct TEvent;
class TMessage;
class TModalWindow;
class TWindowAnim;
class TWindowSpider;
class TWindowStyle;

class TWindow;
TWindow* TWindowDynamicCreate();

class TWindow {
public:
    // The low byte is the class's own (set by constructors); SetFlags
    // changes only bits 8 to 15.
    enum EFlags : unsigned {
        // A modal window: it ends every upward walk (bubbling, visibility,
        // the search for the enclosing modal window).
        kFlagModal = 0x1,
        // A mouse-down in this window or below makes it the keyboard focus.
        kFlagTakesFocus = 0x2,
        kFlagCacheable = 0x4,
        // The first button of a radio group.
        kFlagGroupStart = 0x8,
        // Shown and hit-testable.
        kFlagEnabled = 0x100,
        // Cleared on every window at each drawn frame.
        kFlagCached = 0x400,
        // Covers its modal window completely when it has the full size.
        kFlagOpaque = 0x800,
    };
    // SetWindowDepth; any other value places the window in front of a given
    // sibling (_SetWindowDepth).
    enum EDepth : int {
        kDepthBack = 0,
        kDepthFront = 1,
        kDepthUp = 2,
        kDepthDown = 3,
    };
    using ChildList = std::list<TWindow*>;
    using ChildIterator = ChildList::iterator;

    // A new window: no parent, no children, an empty rectangle and name,
    // kFlagEnabled only, and the next id (ids start at 1, one per window
    // constructed in the process).
    TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Class identity. A class created by name has a factory named after it
    // ("TWindowDynamicCreate"), and its id is that factory's registry entry;
    // CreateFromId makes a window of any class whose factory has an id, and
    // gives null for every other id.
    using TFactory = TWindow* (*)();
    static TClassId ClassId();
    static TWindow* CreateFromId(TClassId id);
    // The class id of a class with a factory, which CreateFromId calls from
    // then on. A class's ClassId registers its factory this way.
    static TClassId RegisterFactory(TFactory factory);
    // The window as T when it is one; null for null or another class.
    template <class T>
    static T* GetCast(TWindow* window)
    {
        return window && window->IsKindOf(T::ClassId()) ? static_cast<T*>(window) : nullptr;
    }

    // The virtual operations, in their fixed order.
    virtual const char* GetTypeName() const;
    virtual bool IsKindOf(TClassId id) const;
    virtual ~TWindow();
    // Called on adoption with OnNewParent; false refuses the new parent.
    virtual bool OnNewParent();
    // Creation from a Lua description: Init after adoption (the name, then
    // the size and position), PostChildrenInit once the children exist
    // (style "fit": grow to the children first; then the layout again, which
    // fills in what the first pass had to leave at 0).
    virtual void Init(TWindowStyle& style);
    virtual void PostChildrenInit(TWindowStyle& style);
    // In window-local drawing coordinates: Draw before the children,
    // PostDraw after them.
    virtual void Draw();
    virtual void PostDraw();
    // Inserts a new child at the front (a child already here keeps its
    // place). With callNewParent the child's OnNewParent decides: false
    // detaches it again and returns false.
    virtual bool AdoptChild(TWindow* child, bool callNewParent);
    // Takes the child out of the list and out of its modal window's opaque
    // set; the child is not deleted.
    virtual void OrphanChild(TWindow* child);
    // On every descendant of a popped modal window, children first.
    virtual void OnParentModalPopped();
    virtual void SetScroll(float x, float y);
    virtual bool OnMessage(TMessage* message);
    // Once per animation period; false ends the animation.
    virtual bool OnTaskAnimate();
    virtual bool OnMouseDown(const TPoint& point);
    virtual bool OnExtendedMouseEvent(const TPoint& point, TPlatform::ExtendedMouseEvents event);
    virtual bool OnMouseUp(const TPoint& point);
    virtual bool OnMouseMove(const TPoint& point);
    virtual bool OnMouseLeave();
    virtual bool CanAcceptFocus();
    virtual bool OnChar(char c);
    virtual bool OnKeyDown(char key, unsigned flags);
    virtual bool OnKeyUp(char key);
    virtual bool OnMouseHover(const TPoint& point);
    // The window became the keyboard focus; previous may be null.
    virtual void OnSetFocus(TWindow* previous);
    // Never called: a focus change tells only the new focus window.
    virtual void OnKillFocus(TWindow* next);
    virtual bool Init();
    // The display went to or from full screen (TPlatform::IsFullscreen
    // tells which): told to every window of the top modal window, so that
    // a control showing the mode follows a switch made elsewhere (Alt+Enter).
    virtual void OnFullscreenToggle();

    // Tree.
    TWindow* GetParent() const { return mParent; }
    const ChildList& GetChildren() const { return mChildren; }
    // OrphanChild then SafeDestroyWindow for every child, front first.
    void DestroyAllChildren();
    // This window when its name matches, else a depth-first search of the
    // children, front first, at most depth levels down (-1: no limit).
    TWindow* GetChildWindow(str name, int depth);
    // Process on each direct child, front first (backFirst: back first),
    // until one returns false. The children are taken before the walk: a
    // child detached meanwhile is skipped, one added is not visited.
    void ForEachChild(TWindowSpider* spider, bool backFirst = false);
    // The first modal window above this one, not counting this one.
    TModalWindow* FindParentModal() const;
    void SetWindowDepth(EDepth depth);
    void _SetWindowDepth(int depth, TWindow* other);

    // Geometry. Every move or resize asks for a redraw.
    const TRect& GetRect() const { return mRect; }
    void SetWindowPos(int x, int y);
    void SetWindowSize(unsigned width, unsigned height);
    unsigned GetWindowWidth() const { return unsigned(mRect.right - mRect.left); }
    unsigned GetWindowHeight() const { return unsigned(mRect.bottom - mRect.top); }
    void GetClientRect(TRect* rect) const;
    // In screen coordinates: offset by the top-left of every ancestor.
    void GetWindowRect(TRect* rect) const;
    void ClientToParent(TPoint* point) const;
    void ScreenToClient(TPoint* point) const;
    // Grows (never shrinks) to the right and bottom edges of the children.
    void FitToChildren();

    // Layout from a description (window_layout.cpp). Positions and sizes
    // may be given relative to the parent: kCenter (80000) + n is centred
    // and shifted by n, kMax (160000) - n lies n before the far edge, a
    // negative position counts from the far edge, a size above 80000 is the
    // parent's extent less (kMax - size); "align" bits 1 and 4 centre the
    // window on its position, 2 and 8 put its far edge there. Only what is
    // still 0 is set: a window already placed or sized keeps that, and a
    // relative value that needs a size nobody has yet is left for a later
    // pass.
    enum EAlign : unsigned {
        kHAlignCenter = 1,
        kHAlignRight = 2,
        kVAlignCenter = 4,
        kVAlignBottom = 8,
    };
    static constexpr int kCenter = 80000;
    static constexpr int kMax = 160000;
    void SizeAndPositionFromStyle(TWindowStyle& style);
    // Moves the window to a position in that encoding, decoded against the
    // parent with the window's own size and no alignment; the size stays.
    void MoveToEncodedPosition(int x, int y);
    // Decodes one axis in place. parentExtent is null without a parent:
    // then only the alignment applies. Results are clamped to
    // +-kLayoutLimit, so that sums of edges never overflow.
    static constexpr int kLayoutLimit = 1 << 24;
    static void FixSize(int* position, int* size, const int* parentExtent, bool centre, bool far,
                        bool alignGiven);

    // Identity and flags.
    str GetName() const { return mName; }
    void SetName(str name) { mName = name; }
    unsigned GetWindowId() const { return mId; }
    // The id as "%8x": eight characters, blank-padded lowercase hex.
    str GetIdText() const;
    // The id the newest window took. Ids count on from it; a program that
    // runs many sessions in one process (the scene driver serving scripts)
    // takes it back to where its start left it once every window made
    // since has gone, so that each session names its windows alike.
    static unsigned GetLastWindowId();
    static void SetLastWindowId(unsigned id);
    unsigned GetFlags() const { return mFlags; }
    bool HasFlag(unsigned flag) const { return (mFlags & flag) != 0; }
    // Bits 8 to 15 from the argument, the low byte kept, the rest cleared;
    // then the opaque state is re-evaluated.
    void SetFlags(unsigned flags);
    // ANDs the flags with the mask and nothing else (the per-frame clearing
    // of kFlagCached over the whole tree).
    void MaskFlags(unsigned mask) { mFlags &= mask; }

    // Hit testing. A window is visible when it, its ancestors up to the
    // first modal window and that modal window are all enabled; a chain that
    // ends without a modal window is never visible.
    static bool IsVisible(const TWindow* window);
    // The first visible child from `from` toward the back whose rectangle
    // holds the point (in this window's coordinates); this window when none.
    TWindow* NextChildWindowFromPoint(const TPoint& point, ChildIterator from);
    // The deepest visible window under the point, depth levels down at most
    // (negative: no limit); this window when no child is under it, null for
    // a depth of 0.
    TWindow* ChildWindowFromPoint(const TPoint& point, int depth);

    // Routes one event into this window (its point in this window's
    // coordinates): handler, mouse-down focus, then bubbling. True when a
    // handler took it.
    bool HandleEvent(const TEvent* event, bool focusDone);

    // Draws the window and its children (not modal children, which the
    // window manager draws) clipped to its area; false when disabled.
    bool DoDraw();

    // Animation on the enclosing modal window's clock: OnTaskAnimate runs
    // once per period while that modal window is on top.
    void StartWindowAnimation(unsigned periodMs, bool repeat, bool fromNow, bool catchUp);
    // Created on first use and adopted by the modal window's task list; null
    // for a window outside any modal window.
    TWindowAnim* GetWindowAnim();
    void StopWindowAnimation();

    // Offers the message to this window and up its tree at once.
    void SendWindowMessage(TMessage* message);

    // Queued for destruction, or inside a window that is.
    bool IsPendingDestroy() const;
    // This window is the given one or lies inside it.
    bool IsInside(const TWindow* ancestor) const;

protected:
    unsigned mFlags;

private:
    friend class TWindowAnim;
    friend class TWindowManager;

    // Registers or unregisters this window as a full-size opaque child of
    // its modal window; the size compared with is the root screen's
    // (SetWindowSize) or the modal window's own (SetFlags).
    void UpdateOpaqueState(bool againstRootScreen);
    TWindow* BubbleTarget(const TEvent& event, TEvent* copy);
    bool CallHandler(const TEvent& event);
    bool TakeFocusFromClick();
    void PostPressAnyKey(const TEvent& event);

    TWindow* mParent = nullptr;
    ChildList mChildren;
    TRect mRect;
    str mName;
    unsigned mId;
    TWindowAnim* mAnim = nullptr;
    bool mDestroyPending = false;
};
