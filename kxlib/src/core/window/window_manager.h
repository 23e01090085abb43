#pragma once
// TWindowManager: the window types, the stack of modal windows, focus and
// mouse capture, the message queue and the redraw request. Owned by the
// platform data from its construction to the platform's destructor.
//
// First cut: the window script, the redraw request and the drawing pace.

class TWindowScript;

class TWindowManager {
public:
    TWindowManager() = default;
    virtual ~TWindowManager();

    static TWindowManager* GetInstance();

    // Keeps the script, and adopts it as a platform task so it runs on every
    // idle event. The manager does not own it afterwards: the task list does.
    void AttachWindowScript(TWindowScript* script);
    bool EnableStringTable(bool on);
    TWindowScript* GetScript() { return mScript; }

    void InvalidateScreen() { mRedrawRequested = true; }
    bool IsRedrawRequested() const { return mRedrawRequested; }

    // Draws one frame on an idle event, at most every 12 ms in the
    // foreground and every 200 ms in the background.
    void DrawStack();

private:
    TWindowScript* mScript = nullptr;
    bool mRedrawRequested = false;
    bool mDrawingSuspended = false;
    unsigned mLastDraw = 0;
};
