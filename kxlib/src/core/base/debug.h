#pragma once
// The engine's debug log: formatted lines on standard error, flushed at once.
// No prefix and no time stamp; callers write "ERROR: " themselves where they
// mean an error.

void WriteDbg(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Called once at start-up with the per-user folder. The log goes to standard
// error only, so there is nothing to reset.
void ResetDbg(const char* folder);
