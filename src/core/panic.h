#pragma once
// The game's answer to malformed data and impossible states: log the reason
// and stop. Nothing catches a panic in the shipped game; every reader of
// descriptions and configuration scripts relies on that, so a panic's
// caller never needs a recovery path.

#include <cstdarg>

namespace torvik_interactive {

// The longest message kept, terminator included; longer ones are cut.
constexpr unsigned PANIC_BUFFER_SIZE = 10000;

// Formats the message, writes it to the debug log as one line and aborts.
[[noreturn]] void panic(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void vpanic(const char* format, va_list arguments);
// Panics when the condition holds: callers write the failure, not the
// expectation. The arguments are not looked at otherwise.
void conditional_panic(bool condition, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Tests observe a panic instead of dying: the handler gets the logged text
// after the log line and may throw. Should it return, the process still
// aborts. Returns the previous handler; null restores plain aborting.
using PanicHandler = void (*)(const char* message);
PanicHandler set_panic_handler(PanicHandler handler);

} // namespace torvik_interactive
