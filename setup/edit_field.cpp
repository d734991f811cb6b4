// The field editor's keys: Backspace, Escape, Enter and the characters a field
// takes. The position of a character past column 80 is where the screen
// really put it, on the rows below, so Backspace on a long value erases the
// character it drops.
#include "setup/edit_field.h"

#include "setup/save_and_exit.h"

namespace {

struct CellPosition {
  int col;
  int row;
};

CellPosition FieldCell(const SetupField& field, std::size_t position) {
  const int offset = (field.row - 1) * kScreenCols + (field.col - 1) + static_cast<int>(position);
  return CellPosition{offset % kScreenCols + 1, offset / kScreenCols + 1};
}

bool FieldTakes(const SetupField& field, uint8_t key) {
  return !field.digitsOnly || (key >= '0' && key <= '9');
}

void EraseLast(FieldEdit& edit, TextScreen& screen, std::string& out) {
  if (edit.value.empty()) return;
  edit.value.pop_back();
  const CellPosition cell = FieldCell(edit.field, edit.value.size());
  out += ScreenGoto(screen, cell.col, cell.row);
  out += ScreenSetForeground(screen, kEmptyCellColor);
  out += ScreenWriteText(screen, std::string(1, static_cast<char>(kEmptyCellChar)));
  out += ScreenSetForeground(screen, kFieldColor);
  out += ScreenGoto(screen, cell.col, cell.row);
}

void Type(FieldEdit& edit, TextScreen& screen, uint8_t key, std::string& out) {
  const bool room = edit.value.size() < static_cast<std::size_t>(edit.field.width);
  if (!room || !FieldTakes(edit.field, key)) return;
  const std::string typed(1, static_cast<char>(key));
  out += ScreenWriteText(screen, typed);
  edit.value += typed;
}

}  // namespace

FieldEdit BeginFieldEdit(const SetupField& field, const ShortString& value, TextScreen& screen,
                         std::string& out) {
  out += ScreenGoto(screen, field.col, field.row);
  out += ScreenSetForeground(screen, kFieldColor);
  out += ScreenWriteText(screen, value.text);
  return FieldEdit{field, value.text};
}

EditStep FieldEditKey(FieldEdit& edit, TextScreen& screen, uint8_t key, std::string& out) {
  switch (key) {
    case kKeyEnter: return EditStep::kEnter;
    case kKeyEscape: return EditStep::kEscape;
    case kKeyBackspace: EraseLast(edit, screen, out); return EditStep::kTyping;
    default: Type(edit, screen, key, out); return EditStep::kTyping;
  }
}

ShortString EditField(SetupSession& session, const ShortString& value, const SetupField& field) {
  std::string out;
  FieldEdit edit = BeginFieldEdit(field, value, session.screen, out);
  ScreenSend(session.screen, out);
  for (;;) {
    out.clear();
    const EditStep step = FieldEditKey(edit, session.screen, ReadSetupKey(session), out);
    ScreenSend(session.screen, out);
    if (step == EditStep::kEnter) return MakeShortString(edit.value);
    if (step == EditStep::kEscape) SaveAndExit(session);
  }
}
