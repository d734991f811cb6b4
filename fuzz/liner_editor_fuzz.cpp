// The liner editor fed any key sequence under any settings the configuration
// can give: the liner never outgrows its limits, its colour stays on the
// ring, and no control byte gets into the wall.
#include <string>

#include "door/wall/liner_editor.h"
#include "door/wall/wall_render.h"
#include "fuzz/fuzz_config.h"
#include "fuzz/fuzz_input.h"

namespace {

bool IsColourCode(uint8_t byte) {
  return byte == kNextColorCode || byte == kPreviousColorCode;
}

bool HasControlByte(std::string_view text) {
  for (char c : text) {
    auto byte = static_cast<uint8_t>(c);
    if (byte < 32 || byte == 127) return true;
  }
  return false;
}

// The colour the editor shows must be the one the stored codes lead to, or
// the wall would draw the liner in other colours than the caller chose. Two
// ways out of that are by design: a typed byte 174 or 175 is stored as it is
// and so draws as a colour step, and a colour step on a full liner (255
// bytes) changes the indicator but has no room for its code.
uint8_t ColourOfText(const LinerConfig& config, std::string_view text) {
  uint8_t colour = config.startColor;
  for (char c : text) {
    auto byte = static_cast<uint8_t>(c);
    if (byte == kNextColorCode) colour = NextColor(colour);
    if (byte == kPreviousColorCode) colour = PreviousColor(colour);
  }
  return colour;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  LinerConfig config = TakeConfig(in);
  std::string keys = TakeRest(in);
  EditorState editor = StartEditor(config, ShortString{});
  EditorSetupFrame(config, editor);
  bool codesTellColour = true;
  for (char key : keys) {
    if (IsColourCode(static_cast<uint8_t>(key))) codesTellColour = false;
    if (editor.text.text.size() == kShortStringMax) codesTellColour = false;
    EditorStep(editor, config, static_cast<DoorKey>(key));
    Require(editor.colour >= 1 && editor.colour <= 15, "colour on the ring");
    Require(editor.length >= 0 && editor.length <= config.maxLinerLength, "length within limit");
    Require(editor.text.text.size() <= kShortStringMax, "liner fits a short string");
    if (editor.done) break;
  }
  Require(!HasControlByte(editor.text.text), "no control byte in the liner");
  if (codesTellColour)
    Require(editor.colour == ColourOfText(config, editor.text.text), "colour follows the codes");
  EditorTidyFrame(config);
  return 0;
}
