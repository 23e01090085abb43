#include "src/core/panic.h"

#include "core/base/debug.h"

#include <cstdio>
#include <cstdlib>

namespace torvik_interactive {

namespace {

PanicHandler gHandler = nullptr;

} // namespace

void vpanic(const char* format, va_list arguments)
{
    // Messages carry names taken from data files, so they are bounded by the
    // buffer and logged as data: a "%" in a file name must not be read as a
    // conversion a second time.
    static char buffer[PANIC_BUFFER_SIZE];
    vsnprintf(buffer, sizeof buffer, format, arguments);
    WriteDbg("%s", buffer);
    if (gHandler)
        gHandler(buffer);
    abort();
}

void panic(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vpanic(format, arguments);
}

void conditional_panic(bool condition, const char* format, ...)
{
    if (!condition)
        return;
    va_list arguments;
    va_start(arguments, format);
    vpanic(format, arguments);
}

PanicHandler set_panic_handler(PanicHandler handler)
{
    PanicHandler previous = gHandler;
    gHandler = handler;
    return previous;
}

} // namespace torvik_interactive
