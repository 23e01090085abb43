#pragma once
// TWindowManager: the state of the window system. It keeps the stack of
// modal windows with the root screen at its bottom, the keyboard focus, the
// mouse listeners (mouse capture), the queue of window messages, the windows
// waiting to be deleted, the redraw request and the link to the window
// script. It routes every event the game's main loop hands it, runs the top
// modal window's tasks on idle events and draws the modal stack at most once
// every 12 ms in the foreground (200 ms in the background).
//
// The platform data builds one at start-up and deletes it first at shutdown;
// GetInstance finds the live one. Tests build their own on a fake platform
// and a recording renderer (window_services.h).
//
// Deletion is deferred: SafeDestroyWindow queues a window, which is deleted
// at the start of the next event that is not nested in another dispatch.
// From the moment it is queued, the window and everything inside it stop
// being the focus, a mouse listener, a modal window's default focus or a
// message target, so no later dispatch reaches it.
//
// The class is split over four sources: window_manager.cpp (life cycle,
// modal stack, focus and destruction), window_manager_input.cpp (event
// routing), window_manager_draw.cpp (frames) and message_delivery.cpp (the
// message queue).

#include "core/base/classid.h"
#include "core/base/str.h"
#include "core/script/lua_binding.h"

#include <deque>
#include <vector>

struct TEvent;
class TLuaFunction;
class TMessage;
class TModalWindow;
class TScreen;
class TWindow;
class TWindowPlatform;
class TWindowRenderer;
class TWindowScript;

class TWindowManager : public TLuaBindTarget {
public:
    // Null services stand for the engine's platform and renderer.
    explicit TWindowManager(TWindowPlatform* platform = nullptr, TWindowRenderer* renderer = nullptr);
    ~TWindowManager() override;

    // The live window manager: the one built last and not yet deleted (the
    // platform's, unless a test or benchmark built another meanwhile).
    static TWindowManager* GetInstance();

    TWindowPlatform* GetPlatform() const { return mPlatform; }
    TWindowRenderer* GetRenderer() const { return mRenderer; }

    // The window script: kept, given the "SetTopModalOnly" function and the
    // engine's window types, and adopted as a platform task so its coroutine
    // runs every frame. The manager does not own it: the task list does.
    void AttachWindowScript(TWindowScript* script);
    TWindowScript* GetScript() const { return mScript; }
    void AddWindowType(str name, TClassId classId);
    // Returns the previous setting.
    bool EnableStringTable(bool on);
    // Only the top modal window is drawn while set.
    void SetTopModalOnly(bool on) { mTopModalOnly = on; }

    // The modal stack.
    TModalWindow* GetTopModalWindow() const;
    TScreen* GetScreen() const { return mScreen; }
    // The root screen: pushed, sized to the current viewport, told of its
    // new parent. Once; a second screen is refused.
    void SetScreen(TScreen* screen);
    // Releases the mouse capture, makes the modal window a child of the
    // previous top (whose clock pauses), gives it the focus and starts it.
    void PushModal(TModalWindow* modal);
    // Pops the modal window whose name or id text matches, with every modal
    // window above it; nothing when none matches. The new top's clock runs
    // again either way.
    void PopModal(str nameOrId);
    // Pops the top modal window.
    void _PopModal();
    // A dialog from its script, body and title, named and pushed; null,
    // with a logged line, when it cannot be made.
    TModalWindow* DisplayDialog(str script, str body, str title, str name);

    // Focus.
    TWindow* GetFocus() const { return mFocus; }
    // The window becomes the focus and is told the previous one. A window
    // queued for destruction never becomes the focus.
    void SetFocus(TWindow* window);

    // Mouse capture: while there are listeners, only they see mouse events.
    void AddMouseListener(TWindow* window);
    void RemoveMouseListener(TWindow* window);
    bool IsMouseListener(const TWindow* window) const;

    // Destruction.
    // Queues the window for deletion and detaches it from its parent when
    // the caller has not; see the class comment.
    void SafeDestroyWindow(TWindow* window);
    // Deletes the queued windows, unless an event or message is being
    // dispatched: then they wait for the next event.
    void ClearDestroyedWindows();
    // Every window's destructor reports here; a modal window's first reports
    // with OnDestroyModal.
    void OnDestroyWindow(TWindow* window);
    void OnDestroyModal(TModalWindow* modal);

    // Messages. The manager owns every posted message.
    void PostWindowMessage(TMessage* message);
    // Delivers the queue in posting order, messages posted meanwhile
    // included.
    void DispatchMessages();
    void DispatchWindowMessage(TMessage* message);
    // Hands a message (and an optional script command) to the window
    // script; without a script both are deleted.
    void OnScriptMessage(TMessage* message, TLuaFunction* command);

    // Events from the main loop.
    void HandleEvent(TEvent* event);

    // Frames.
    void InvalidateScreen() { mRedrawRequested = true; }
    // Asks the live manager, when there is one, for a frame: what a window
    // calls when its look changed.
    static void RequestRedraw()
    {
        if (TWindowManager* manager = GetInstance())
            manager->InvalidateScreen();
    }
    // What windows draw with: the live manager's renderer, else the
    // engine's.
    static TWindowRenderer* CurrentRenderer();
    bool IsRedrawRequested() const { return mRedrawRequested; }
    // Set while a movie plays: no frame is drawn.
    void SetDrawingSuspended(bool on) { mDrawingSuspended = on; }
    bool IsDrawingSuspended() const { return mDrawingSuspended; }
    // The event loop's frame: drawn when a redraw was asked for, not
    // suspended, and the pace allows.
    void DrawStack();
    // A frame now, whatever the pace and the suspension: for a program that
    // steps the game by hand on a clock of its own (the scene driver), with
    // the engine's paced frames suspended.
    void DrawFrame();
    void DrawLayer();

    // Delivers a message without target: to the focus window, else the top
    // modal window; deleted when neither can take it.
    void DeliverUntargeted(TMessage* message);

private:
    void AddEngineWindowTypes();
    // Marks a dispatch in progress; windows queued meanwhile wait for the
    // next event to be deleted.
    struct TDispatchScope {
        explicit TDispatchScope(TWindowManager& manager) : mManager(manager) { ++mManager.mDispatchDepth; }
        ~TDispatchScope() { --mManager.mDispatchDepth; }
        TDispatchScope(const TDispatchScope&) = delete;
        TDispatchScope& operator=(const TDispatchScope&) = delete;
        TWindowManager& mManager;
    };
    friend class TWindow;

    // Routing (window_manager_input.cpp). RouteMouse is false for a move
    // it drops.
    bool RouteMouse(TEvent* event);
    void RouteToListeners(TEvent* event);
    void TellListenersMouseLeft();
    // Forgets every reference to the window and everything inside it: focus,
    // listeners, default focus, message targets, and the modal windows
    // inside it, which leave the stack as if popped.
    void ForgetWindowTree(TWindow* window);
    // A modal window leaves the stack; the next one down takes over.
    void DropModal(TModalWindow* modal);
    // The new top (or none) gets the script's current window and the focus.
    void ActivateTop();
    bool IsDispatching() const { return mDispatchDepth > 0; }

    TWindowPlatform* mPlatform;
    TWindowRenderer* mRenderer;
    TScreen* mScreen = nullptr;
    bool mStackChanged = false;
    unsigned mLastDraw = 0;
    // Back = the top modal window. Not owning: the windows belong to the
    // window tree.
    std::vector<TModalWindow*> mModals;
    // Owning, in the order queued.
    std::deque<TWindow*> mDestroyed;
    bool mDrawingSuspended = false;
    bool mTopModalOnly = false;
    bool mRedrawRequested = true;
    // Newest first.
    std::vector<TWindow*> mListeners;
    TWindow* mFocus = nullptr;
    TWindowScript* mScript = nullptr;
    // Owning, in posting order.
    std::deque<TMessage*> mMessages;
    int mDispatchDepth = 0;
    // The instance before this one, live again once this one goes.
    TWindowManager* mPrevious;
};
