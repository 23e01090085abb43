#pragma once
// TForeignAllocations: a scope whose heap allocations the leak checker of a
// sanitizer build does not report. SDL's video layer and the OpenGL driver
// allocate their own process-lifetime state (desktop-bus connections, driver
// tables) while the window and context are made, and some of it is never
// freed, not even by SDL_Quit; those blocks are not the engine's to track.
// Without a sanitizer the scope does nothing.

#if defined(__SANITIZE_ADDRESS__)
#define KX_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KX_LEAK_CHECKER 1
#endif
#endif

#ifdef KX_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

class TForeignAllocations {
public:
#ifdef KX_LEAK_CHECKER
    TForeignAllocations() { __lsan_disable(); }
    ~TForeignAllocations() { End(); }
    // Ends the scope early; later calls do nothing.
    void End()
    {
        if (mOpen)
            __lsan_enable();
        mOpen = false;
    }

private:
    bool mOpen = true;

public:
#else
    TForeignAllocations() {}
    void End() {}
#endif
    TForeignAllocations(const TForeignAllocations&) = delete;
    TForeignAllocations& operator=(const TForeignAllocations&) = delete;
};
