// One input field of the form: shows the stored value in light blue and takes
// keys until Enter. The key handling is a step function over FieldEdit that
// returns what to draw, so it can be tested without a terminal; EditField is
// the loop that feeds it the sysop's keys.
#pragma once

#include <cstdint>
#include <string>

#include "common/short_string.h"
#include "system/text_screen.h"
#include "setup/field_table.h"
#include "setup/setup_session.h"

inline constexpr uint8_t kFieldColor = 9;       // light blue: values
inline constexpr uint8_t kEmptyCellColor = 8;   // dark grey: the dot of an emptied cell
inline constexpr uint8_t kEmptyCellChar = 250;  // "·"

inline constexpr uint8_t kKeyBackspace = 8;
inline constexpr uint8_t kKeyEnter = 13;
inline constexpr uint8_t kKeyEscape = 27;

struct FieldEdit {
  SetupField field;
  std::string value;  // the insertion position is always its end
};

enum class EditStep { kTyping, kEnter, kEscape };

// Puts the cursor on the field and writes the value in colour 9, in full even
// when it is longer than the field.
FieldEdit BeginFieldEdit(const SetupField& field, const ShortString& value, TextScreen& screen,
                         std::string& out);

// Handles one key byte; the bytes that show its effect are appended to `out`.
EditStep FieldEditKey(FieldEdit& edit, TextScreen& screen, uint8_t key, std::string& out);

// Edits the field until Enter and returns the new value. Escape goes to the
// exit dialogue, leaving this field's new text unstored.
ShortString EditField(SetupSession& session, const ShortString& value, const SetupField& field);
