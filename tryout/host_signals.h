// The try-out host's signals, taken as data rather than in handlers: Ctrl-C,
// SIGTERM and SIGHUP (stop) and SIGCHLD (the door ended) are blocked and read
// from one descriptor, so a wait for a caller or for the door can never miss
// one that arrives just before it sleeps. SIGPIPE is ignored.
#pragma once

enum class HostSignal { None, Stop, DoorEnded };

// Blocks the signals above and returns the descriptor they arrive on (close-on
// -exec), or -1 when the system refuses one.
int OpenHostSignals();

// Reads one waiting signal; None when nothing was waiting.
HostSignal TakeHostSignal(int signalFd);

// In the door's process, between fork and exec: the signal mask and SIGPIPE
// as they were before OpenHostSignals, so the door handles its own signals.
void GiveBackSignals();
