#pragma once
// TSoundManager: the sound singleton with master and per-type volumes, pause
// and focus handling. The platform creates it on the first InitSound and
// deletes it at shut-down.
//
// First cut: focus, pause and the notification hook the event loop calls;
// the streams come with the sound layer.

#include "core/task/clock.h"

class TSoundManager {
public:
    TSoundManager();
    virtual ~TSoundManager();

    // On the first call resets and starts the manager's clock. Always true.
    bool Init();
    // Focus changes: deactivation pauses every playing stream, activation
    // releases that pause and applies the volumes again.
    void AppActivate(bool active);
    // Pauses or resumes every stream (type -1) or the streams of one type.
    void PauseAllSounds(bool pause, int type);
    // Finished sounds loop, chain or report completion.
    void HandleNotifications();

    bool IsInitialised() const { return mInitialised; }
    bool HasFocus() const { return mFocus; }

private:
    TClock mClock;
    bool mInitialised = false;
    bool mFocus = true;
};
