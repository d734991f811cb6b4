// The animator: one frame per clock tick, a key check after each frame's pause.
// A key or a hang-up ends the pause it comes in, so the rest of the pass is
// drawn at once and the answer (or the hang-up) is acted on without delay.
// On a line with a rate a frame goes out only when the line has room for it;
// a frame whose tick passes without room is skipped whole, so an answer's
// next screen never waits behind frames the line had no time for.
#include "door/wall/prompt_animation.h"

#include "door/console/ansi.h"
#include "door/console/door_key.h"
#include "door/console/input_pump.h"

namespace {

constexpr uint16_t kFramePause = 2;  // hundredths: in practice one clock tick

// One tick of the animation, the visit's limits acted on meanwhile; true when
// a key came in it.
bool TickEndsWithKey(DoorConsole& console) {
  return PauseForKey(console, kFramePause);
}

// The frames from `from` on, joined.
std::string JoinedFrom(const std::vector<std::string>& sends, std::size_t from) {
  std::string rest;
  for (std::size_t f = from; f < sends.size(); ++f) rest += sends[f];
  return rest;
}

// The rest of a pass a key cut short goes out in one write on each channel.
void SendRestOfPass(DoorConsole& console, const std::vector<std::string>& sends, std::size_t from) {
  std::string rest = JoinedFrom(sends, from);
  if (!rest.empty()) SendText(console, rest);
}

// Returns whether a key was waiting after any frame of the pass. A key
// already there (typed ahead) would end the frame's pause at once: the frame
// goes out with the rest of the pass, in one write.
bool PlayOnePass(DoorConsole& console, const std::vector<std::string>& sends) {
  for (std::size_t f = 0; f < sends.size(); ++f) {
    if (DoorKeyHeld(console)) {
      SendRestOfPass(console, sends, f);
      return true;
    }
    SendText(console, sends[f]);
    if (TickEndsWithKey(console)) {
      SendRestOfPass(console, sends, f + 1);
      return true;
    }
  }
  return false;
}

// Waits a tick at a time until the line has room; true when a key came first.
bool KeyBeforeRoom(DoorConsole& console) {
  while (!LineHasRoom(console)) {
    if (TickEndsWithKey(console)) return true;
  }
  return false;
}

// After an answer, the frames from `from` on go out at once when they are no
// more than a quarter of a second of the line (as on a fast line), else the
// last frame alone, so the next screen never waits behind frames the line has
// no time for. The choice goes by the rate alone, so a visit's bytes do not
// depend on how soon the caller's end has read them. Gives the first frame
// sent, of those from `from` on.
std::size_t FirstSentAfterAnswer(const DoorConsole& console, const std::vector<std::string>& sends,
                                 std::size_t from) {
  std::size_t size = 0;
  for (std::size_t f = from; f < sends.size(); ++f) size += sends[f].size();
  return from < sends.size() && !FitsRoom(console.pace, size) ? sends.size() - 1 : from;
}

// The pass on a line with a rate. The first frame (it turns bold on) and the
// last (it resets the colours) are never skipped: they wait for room, or go
// at once when an answer comes while they wait. Every other frame goes out in
// its tick when the line has room for it and is skipped whole when it has not.
// An answer typed ahead when a pinned frame is due is an answer that comes
// while it waits: that frame goes out with what follows an answer, in one write.
bool PlayOnePassPaced(DoorConsole& console, const std::vector<std::string>& sends) {
  const std::size_t last = sends.size() - 1;
  for (std::size_t f = 0; f <= last; ++f) {
    bool pinned = f == 0 || f == last;
    if (pinned && DoorKeyHeld(console)) {
      SendText(console, sends[f] + JoinedFrom(sends, FirstSentAfterAnswer(console, sends, f + 1)));
      return true;
    }
    bool answered = pinned && KeyBeforeRoom(console);
    if (pinned || LineHasRoom(console)) SendText(console, sends[f]);
    if (answered || TickEndsWithKey(console)) {
      SendRestOfPass(console, sends, FirstSentAfterAnswer(console, sends, f + 1));
      return true;
    }
  }
  return false;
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
  bool paced = IsPaced(console.pace) && !sends.empty();
  for (;;) {
    while (!(paced ? PlayOnePassPaced(console, sends) : PlayOnePass(console, sends))) {
    }
    if (auto key = TakeDoorKey(console)) return *key;
  }
}
