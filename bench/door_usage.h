// What the kernel counts for a door process: CPU time to the nanosecond and
// peak resident memory while it runs, and at its end the CPU time that wait4
// hands back.
#pragma once

#include <sys/types.h>

#include "tests/support/door_process.h"

struct EndUsage {
  int exitCode = -1;  // 128 + signal when killed
  double cpuMs = 0;   // user + system
  long minorFaults = 0;  // the child's, its time between fork and exec included
};

// The scheduler's CPU total for a running process; -1 once it is gone.
long long CpuNanoseconds(pid_t pid);

// The peak resident memory of a running process (VmHWM in /proc/PID/status),
// in KiB; 0 once it is gone. Read from the door itself, after its exec: the
// resource usage wait4 hands back also counts the pages the harness's fork
// had before the exec.
long PeakResidentKb(pid_t pid);

// Milliseconds on the monotonic clock.
double NowMs();

// Kills the door where it stands, collects its usage and closes its
// descriptors.
EndUsage KillAndReap(DoorProcess& door);

// Reads the door's output until it has closed every channel (it ended), then
// collects its usage; after timeoutMs it is killed instead.
EndUsage ReapAtExit(DoorProcess& door, int timeoutMs);

// The first child of `parent`, or -1: the door under a tracer.
pid_t FirstChildOf(pid_t parent);

// Reads the door's output for `ms` milliseconds, so that it never blocks on a
// full channel.
void PumpFor(DoorProcess& door, int ms);
