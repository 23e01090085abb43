/*
 * Routes each time reading through one swappable function pointer, by default a monotonic
 * millisecond count.
 */
#include "core/task/timer.h"

#include <cstdint>
#include <ctime>

namespace {

uint64_t MonotonicMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u;
}

unsigned DefaultTimer()
{
    // Set before the reading below is taken, so the unsigned difference cannot underflow.
    static const uint64_t start = MonotonicMs();
    uint64_t elapsed = MonotonicMs() - start;
    // The cap is reached after about 49.7 days.
    return elapsed > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned>(elapsed);
}

unsigned (*gSource)() = DefaultTimer;

} // namespace

unsigned KxTimer()
{
    return gSource();
}

void KxSetTimerSource(unsigned (*source)())
{
    gSource = source ? source : DefaultTimer;
}
