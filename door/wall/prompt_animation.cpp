// The animator: one frame per clock tick, a key check after each frame's pause.
// A key or a hang-up ends the pause it comes in, so the rest of the pass is
// drawn at once and the answer (or the hang-up) is acted on without delay.
#include "door/wall/prompt_animation.h"

#include "door/console/ansi.h"
#include "door/console/visit_watch.h"

namespace {

constexpr uint16_t kFramePause = 2;  // hundredths: in practice one clock tick

// Returns whether a key was waiting after any frame of the pass.
bool PlayOnePass(DoorConsole& console, const FrameSequence& frames, uint8_t col, uint8_t row) {
  bool keySeen = false;
  for (const std::string& frame : frames) {
    SendText(console, FrameSend(frame, col, row));
    Pause(console, kFramePause);
    WatchVisitLimits(console);
    if (KeyWaiting(console)) keySeen = true;
  }
  return keySeen;
}

}  // namespace

std::string FrameSend(const std::string& frame, uint8_t col, uint8_t row) {
  return AnsiGoto(col, row) + frame;
}

// A key the door drops (an F-key, say) is no answer: the animation plays on.
DoorKey AnimatePrompt(DoorConsole& console, const FrameSequence& frames, uint8_t col, uint8_t row) {
  for (;;) {
    while (!PlayOnePass(console, frames, col, row)) {
    }
    if (auto key = TakeDoorKey(console)) return *key;
  }
}
