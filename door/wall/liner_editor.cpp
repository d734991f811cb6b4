// The liner editor's reactions to keys, its set-up and its tidy-up, and the
// loop that feeds it keys.
#include "door/wall/liner_editor.h"

#include "door/console/ansi.h"
#include "door/wall/menu_bar.h"
#include "door/wall/wall_render.h"

namespace {

constexpr DoorKey kBackspace = 8;
constexpr DoorKey kDelete = 127;
constexpr uint8_t kClearedRow = 23;
constexpr int kClearedRowCells = 81;

std::string CursorAt(const LinerConfig& config, int length) {
  return AnsiGoto(Cell(config.newLineCol + length), config.newLineRow);
}

void StepColour(EditorState& editor, const LinerConfig& config, bool forward, std::string& frame) {
  editor.colour = forward ? NextColor(editor.colour) : PreviousColor(editor.colour);
  frame += IndicatorSend(config, editor.colour);
  AppendShort(editor.text,
              std::string(1, static_cast<char>(forward ? kNextColorCode : kPreviousColorCode)));
  frame += CursorAt(config, editor.length);
}

// Trailing colour codes go first, each undoing its step, then one visible
// character. The text can run out before `length` does (bytes dropped at the
// 255-byte limit); the cell is still cleared.
void EraseBack(EditorState& editor, const LinerConfig& config, std::string& frame) {
  if (editor.length == 0) return;
  while (!editor.text.text.empty()) {
    uint8_t last = static_cast<uint8_t>(editor.text.text.back());
    if (last != kNextColorCode && last != kPreviousColorCode) break;
    editor.text.text.pop_back();
    editor.colour =
        last == kNextColorCode ? PreviousColor(editor.colour) : NextColor(editor.colour);
    frame += CursorAt(config, editor.length);
    frame += IndicatorSend(config, editor.colour);
  }
  --editor.length;
  frame += CursorAt(config, editor.length) + " ";
  frame += CursorAt(config, editor.length);
  if (!editor.text.text.empty()) editor.text.text.pop_back();
}

void TypeCharacter(EditorState& editor, const LinerConfig& config, DoorKey key,
                   std::string& frame) {
  if (IsControlByte(key) || editor.length >= config.maxLinerLength) return;
  std::string byte(1, static_cast<char>(key));
  AppendShort(editor.text, byte);
  frame += byte;
  ++editor.length;
}

}  // namespace

bool IsControlByte(DoorKey key) {
  return key < 32 || key == kDelete;
}

EditorState StartEditor(const LinerConfig& config, const ShortString& text) {
  EditorState editor;
  editor.colour = config.startColor;
  editor.text = text;
  return editor;
}

std::string IndicatorSend(const LinerConfig& config, uint8_t colour) {
  return AnsiGoto(config.colorLabelCol, config.colorLabelRow) + AnsiColor(colour, 0) +
         std::string(kColorLabelText);
}

std::string EditorSetupFrame(const LinerConfig& config, const EditorState& editor) {
  uint8_t x = config.newLineCol;
  uint8_t y = config.newLineRow;
  return IndicatorSend(config, editor.colour) + HiddenBarSend(config) + AnsiGoto(Cell(x - 1), y) +
         AnsiColor(7, 0) + "[" + AnsiGoto(Cell(x + config.maxLinerLength), y) + "]" +
         AnsiGoto(x, y) + AnsiColor(editor.colour, 0);
}

std::string EditorStep(EditorState& editor, const LinerConfig& config, DoorKey key) {
  std::string frame;
  switch (key) {
    case kEnter: editor.done = true; break;
    case KEY_LEFT_UP: StepColour(editor, config, true, frame); break;
    case KEY_RIGHT: StepColour(editor, config, false, frame); break;
    case kBackspace: EraseBack(editor, config, frame); break;
    default: TypeCharacter(editor, config, key, frame);
  }
  return frame;
}

std::string EditorTidyFrame(const LinerConfig& config) {
  std::string frame = AnsiGoto(config.colorLabelCol, config.colorLabelRow) + AnsiColor(0, 0) +
                      std::string(kColorLabelText);
  for (int i = 0; i <= config.maxLinerLength; ++i) {
    AppendAnsiGoto(frame, Cell(config.newLineCol - 1 + i), config.newLineRow);
    frame += ' ';
  }
  AppendAnsiGoto(frame, 1, kClearedRow);
  frame.append(kClearedRowCells, ' ');
  return frame;
}

// Keys typed ahead are taken from what is held, and their echoes go out
// together with the frames around them: everything not sent yet goes in one
// write before the editor waits for a key, and at the end with the tidy-up.
// A key that makes nothing (one the door does not use) sends what waits and
// the editor reads on as usual.
ShortString RunEditor(DoorConsole& console, const LinerConfig& config, const ShortString& text) {
  EditorState editor = StartEditor(config, text);
  std::string unsent = EditorSetupFrame(config, editor);
  while (!editor.done) {
    std::optional<DoorKey> key;
    if (DoorKeyHeld(console)) key = TakeDoorKey(console);
    if (!key) {
      if (!unsent.empty()) SendText(console, unsent);
      unsent.clear();
      key = ReadDoorKey(console);
    }
    unsent += EditorStep(editor, config, *key);
  }
  SendText(console, unsent + EditorTidyFrame(config));
  return editor.text;
}
