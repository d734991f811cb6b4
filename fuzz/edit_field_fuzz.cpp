// vltsetup's field editor fed any key bytes on any field of the form, from
// any stored value: the value stays within what the field may hold and the
// cursor on the screen. Enter and Escape end the edit as they end EditField's
// loop (Escape through the exit question, which ends the program).
#include <algorithm>
#include <string>

#include "fuzz/fuzz_input.h"
#include "setup/edit_field.h"
#include "setup/setup_screen.h"

namespace {

bool AllDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzInput in{data, size};
  const SetupField& field = kSetupFields[TakeByte(in) % kSetupFieldCount];
  ShortString stored = MakeShortString(TakeBytes(in, TakeByte(in)));
  TextScreen screen;
  screen.toUnicode = TakeByte(in) & 1;
  std::string keys = TakeRest(in);

  ScreenCopyIn(screen, SetupScreen);
  std::string out;
  FieldEdit edit = BeginFieldEdit(field, stored, screen, out);
  std::size_t longest = std::max<std::size_t>(stored.text.size(), field.width);
  for (char key : keys) {
    out.clear();
    EditStep step = FieldEditKey(edit, screen, static_cast<uint8_t>(key), out);
    Require(edit.value.size() <= longest, "value within the field or the stored length");
    Require(screen.col >= 1 && screen.col <= kScreenCols && screen.row >= 1 &&
                screen.row <= kScreenRows,
            "cursor on the screen");
    if (step != EditStep::kTyping) break;
  }
  if (field.digitsOnly && AllDigits(stored.text))
    Require(AllDigits(edit.value), "a number field takes digits only");
  Require(MakeShortString(edit.value).text == edit.value, "value fits a short string");
  return 0;
}
