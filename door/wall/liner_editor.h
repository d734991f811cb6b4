// The one-line editor: the caller types a liner and changes its colour with
// the arrow keys at any point; colour changes are stored in the text as the
// codes 175 (next) and 174 (previous). Each key's reaction is a pure step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/liner_config.h"
#include "common/short_string.h"
#include "door/console/door_key.h"

inline constexpr std::string_view kColorLabelText = "CURRENT COLOR";

struct EditorState {
  uint8_t colour = 1;  // 1 to 15
  int length = 0;      // visible characters typed, including any dropped past 255 bytes
  ShortString text;    // visible bytes and colour codes
  bool done = false;   // Enter was pressed
};

// Bytes 0 to 31 and 127: never stored in the wall, wherever a text comes from.
bool IsControlByte(DoorKey key);

EditorState StartEditor(const LinerConfig& config, const ShortString& text);

// The indicator: its own text in `colour`.
std::string IndicatorSend(const LinerConfig& config, uint8_t colour);

// The indicator, the bar hidden, the brackets, the cursor on the first cell.
std::string EditorSetupFrame(const LinerConfig& config, const EditorState& editor);

// One key: updates the editor and returns the bytes to send for it (empty for
// a key that changes nothing). Control bytes (0 to 31 other than Enter and
// Backspace, and 127) are dropped like a key past the length limit, so no
// later caller's terminal receives them from the wall.
std::string EditorStep(EditorState& editor, const LinerConfig& config, DoorKey key);

// Hides the indicator, clears the field from its "[" and clears row 23.
std::string EditorTidyFrame(const LinerConfig& config);

// Runs the editor from set-up to tidy-up, starting from `text`, and returns
// the liner typed. What is to be sent goes out in one write before each wait
// for a key, and at the end with the tidy-up: the set-up and the echo of each
// key typed, or of all the keys that were typed ahead, together.
ShortString RunEditor(DoorConsole& console, const LinerConfig& config, const ShortString& text);
