// The one way the layer sleeps: poll that also wakes on SIGHUP, SIGTERM and
// SIGINT, including one that came just before the sleep began. A SIGINT is
// acted on (the program ends) before this returns.
#pragma once

#include <poll.h>
#include <time.h>

#include "system/wake_reason.h"

// `timeout` null: no limit. With no descriptors it is a plain signal-aware sleep.
WakeReason SleepPoll(pollfd* fds, nfds_t count, const timespec* timeout);

// The same with a timeout in milliseconds (-1: no limit).
WakeReason SleepPollMs(pollfd* fds, nfds_t count, int timeoutMs);
