// Linked, in sanitizer builds, into the test programs that open the game's
// window in some of their tests while keeping leak checking on. Mesa loads
// its software driver with each OpenGL context and unloads it with the last
// one; what the driver keeps for the life of the process is then reported
// at exit from a module that is gone, which no suppression can name. Loading
// the driver once for the whole run, never to be unloaded, lets
// tools/lsan.supp match it by its name. Nothing happens where the driver is
// elsewhere or missing.
#include <dlfcn.h>

namespace {

const char* const DRIVER_PATHS[] = {
    "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
    "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
};

const bool kept = [] {
    for (const char* path : DRIVER_PATHS) {
        if (dlopen(path, RTLD_LAZY | RTLD_NODELETE))
            return true;
    }
    return false;
}();

} // namespace
