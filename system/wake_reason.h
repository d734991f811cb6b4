// Why one of the layer's sleeps ended, as each system's body reports it, and
// what the layer's one wait makes of that (input_wait.h).
#pragma once

#include "system/input_wait.h"

enum class WakeReason { Ready, Timeout, Signal };

inline WaitEnd WaitEndOf(WakeReason reason) {
  switch (reason) {
    case WakeReason::Timeout: return WaitEnd::kDeadline;
    case WakeReason::Signal: return WaitEnd::kSignal;
    default: return WaitEnd::kInput;
  }
}
