#pragma once
// The millisecond time every task and clock runs on. The platform owns the
// real timer, but the task layer sits below it, so the platform hands its
// timer in here at construction (KxSetTimerSource) and everything in this
// layer reads the time through KxTimer. Tests install a source they step by
// hand instead of sleeping.
//
// Times are unsigned 32-bit milliseconds that stop at 4294967295 rather than
// wrap, so comparisons between two readings of one source stay meaningful.

// The current time of the installed source.
unsigned KxTimer();

// Installs the time source; null brings back the default one: milliseconds
// since its first reading, on the monotonic clock so that setting the
// system's clock never freezes or rushes the game.
void KxSetTimerSource(unsigned (*source)());
