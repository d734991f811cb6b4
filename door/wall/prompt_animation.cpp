// The animator: one frame per clock tick, a key check after each frame's pause.
// A key or a hang-up ends the pause it comes in, so the rest of the pass is
// drawn at once and the answer (or the hang-up) is acted on without delay.
#include "door/wall/prompt_animation.h"

#include "door/console/ansi.h"
#include "door/console/visit_watch.h"

namespace {

constexpr uint16_t kFramePause = 2;  // hundredths: in practice one clock tick

// Returns whether a key was waiting after any frame of the pass.
bool PlayOnePass(DoorConsole& console, const std::vector<std::string>& sends) {
  bool keySeen = false;
  for (const std::string& send : sends) {
    SendText(console, send);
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
// Each frame's send is built once for the prompt, not once a frame.
DoorKey AnimatePrompt(DoorConsole& console, const FrameSequence& frames, uint8_t col, uint8_t row) {
  std::vector<std::string> sends;
  sends.reserve(frames.size());
  for (const std::string& frame : frames) sends.push_back(FrameSend(frame, col, row));
  for (;;) {
    while (!PlayOnePass(console, sends)) {
    }
    if (auto key = TakeDoorKey(console)) return *key;
  }
}
