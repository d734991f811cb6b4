// The animator: one frame per clock tick, a key check after each frame's pause.
#include "door/wall/prompt_animation.h"

#include "door/console/ansi.h"

namespace {

constexpr uint16_t kFramePause = 2;  // hundredths: in practice one clock tick

// Returns whether a key was waiting after any frame of the pass.
bool PlayOnePass(DoorConsole& console, const FrameSequence& frames, uint8_t col, uint8_t row) {
  bool keySeen = false;
  for (const std::string& frame : frames) {
    SendText(console, FrameSend(frame, col, row));
    Pause(kFramePause);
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
