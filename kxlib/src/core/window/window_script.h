#pragma once
// TWindowScript: the script that runs the built-in window-script library and
// the screen flow, in its own script state, as a platform task.
//
// First cut: a task with no script state yet; the script runtime gives it
// its state and library.

#include "core/task/task.h"

class TWindowScript : public TTask {
public:
    TWindowScript() = default;
    ~TWindowScript() override = default;

    bool DoTask() override { return true; }

    // While a movie plays: stop it and resume the script. Otherwise nothing.
    void CloseRequested() {}
    bool EnableStringTable(bool on);

private:
    bool mStringTable = false;
};
