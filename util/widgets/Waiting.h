#pragma once
// Waiting with the events running.
#include <cstdint>

// Lets pending Qt events run, repeatedly, until at least ms milliseconds have
// passed since the call; the events run at least once, also when ms is 0 or
// negative. The time is taken from a monotonic clock (std::chrono::
// steady_clock) rather than the classic seconds-since-midnight clock, so the wait is
// right across midnight and clock changes. Between rounds the thread sleeps
// in the event loop (woken by events or by a timer at the end of the wait),
// so no core is kept busy.
void WaitMilliseconds(std::int32_t ms);
