/*
 * Holds the one observer pointer; setting another replaces it without deleting the old.
 */
#include "src/core/play_observer.h"

namespace torvik_interactive {

namespace {

PlayObserver* observer = nullptr;

} // namespace

PlayObserver* get_play_observer()
{
    return observer;
}

void set_play_observer(PlayObserver* value)
{
    observer = value;
}

} // namespace torvik_interactive
