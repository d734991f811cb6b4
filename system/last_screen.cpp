// The last screen's wait and the farewell an early end says, the same on
// every system: both go through the line's and the keyboard's own probes and
// the layer's one wait.
#include "system/last_screen.h"

#include "system/input_wait.h"
#include "system/program_exit.h"
#include "system/tick_clock.h"

namespace {

constexpr int kCtrlCCode = 255;

CallerLine* gFarewellLine = nullptr;
std::string gFarewellBytes;

bool KeyOrHangUp(CallerLine* line, SysopKeyboard* keyboard) {
  if (HangupSignalled()) return true;
  if (line != nullptr && (!LineCarrierPresent(*line) || LineByteWaiting(*line))) return true;
  return keyboard != nullptr && KeyboardByteWaiting(*keyboard);
}

}  // namespace

void LingerOnLastScreen(CallerLine* line, SysopKeyboard* keyboard) {
  if (line != nullptr) DropHeld(line->pending);
  if (keyboard != nullptr) DropHeld(keyboard->ready);
  long long until = MonotonicMs() + kLastScreenMs;
  for (;;) {
    if (KeyOrHangUp(line, keyboard)) return;
    long long left = until - MonotonicMs();
    if (left <= 0) return;
    if (WaitForInput(line, keyboard, static_cast<int>(left)) == WaitEnd::kSignal) return;
  }
}

void ArmCallerFarewell(CallerLine* line, std::string bytes) {
  gFarewellLine = line;
  gFarewellBytes = std::move(bytes);
}

// Disarmed first: an end that comes while the farewell is said (a signal, the
// sysop's Ctrl-C) does not say it again.
void SayCallerFarewell(int code) {
  CallerLine* line = gFarewellLine;
  gFarewellLine = nullptr;
  if (line == nullptr || code == 0 || code == kCtrlCCode) return;
  if (!LineCarrierPresent(*line)) return;
  LineWrite(*line, gFarewellBytes);
  LingerOnLastScreen(line, nullptr);
}
