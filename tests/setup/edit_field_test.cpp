// The field editor fed key by key, on a screen holding the form: the value it
// returns and what the sysop sees (characters, colours, the dots Backspace
// leaves, the bytes sent).
#include "setup/edit_field.h"

#include <gtest/gtest.h>

#include <string>

#include "setup/setup_screen.h"

namespace {

const SetupField& FirstPairField() {
  return kSetupFields[0];
}  // (65, 5), 2 digits
const SetupField& PathField() {
  return kSetupFields[24];
}  // (35, 21), 35 of any byte

struct Editor {
  TextScreen screen;
  FieldEdit edit;
  std::string out;
  EditStep last = EditStep::kTyping;
};

Editor StartEditing(const SetupField& field, const std::string& value) {
  Editor e;
  e.screen.toUnicode = false;
  ScreenCopyIn(e.screen, SetupScreen);
  e.edit = BeginFieldEdit(field, MakeShortString(value), e.screen, e.out);
  return e;
}

void Press(Editor& e, const std::string& keys) {
  e.out.clear();
  for (char key : keys) e.last = FieldEditKey(e.edit, e.screen, static_cast<uint8_t>(key), e.out);
}

struct KeyCase {
  const char* name;
  bool path;
  std::string start;
  std::string keys;
  std::string value;
};

TEST(SetupEditField, KeysGiveTheValue) {
  using namespace std::string_literals;
  const std::string full35(35, 'x');
  const KeyCase cases[] = {
      {"typing into an empty field", false, "", "42", "42"},
      {"digits stop at the width", false, "", "123", "12"},
      {"a full field takes nothing", false, "11", "5", "11"},
      {"backspace then retype", false, "11", "\b\b57", "57"},
      {"backspace in an empty field", false, "", "\b\b", ""},
      {"letters and signs are ignored", false, "", "a-+ 7", "7"},
      {"an arrow key is ignored", false, "", "\0H\0K"s, ""},
      {"Alt-B gives 0", false, "", "\0\x30"s, "0"},
      {"Alt-N gives 1", false, "", "\0\x31"s, "1"},
      {"Alt-M gives 2", false, "", "\0\x32"s, "2"},
      {"longer than the width takes nothing", false, "123", "4", "123"},
      {"longer one backspaced below the width", false, "123", "\b4\b7", "17"},
      {"the path takes any byte", true, "", "C:\\BBS ~!", "C:\\BBS ~!"},
      {"the path takes control bytes", true, "", "\a\n\x01"s, "\a\n\x01"},
      {"the path takes both bytes of an extended key", true, "", "\0H"s, "\0H"s},
      {"the path stops at 35", true, full35, "yz", full35},
      {"a closed 36-byte path is kept whole", true, full35 + "\\", "q", full35 + "\\"},
  };
  for (const KeyCase& c : cases) {
    Editor e = StartEditing(c.path ? PathField() : FirstPairField(), c.start);
    Press(e, c.keys);
    EXPECT_EQ(e.edit.value, c.value) << c.name;
    EXPECT_EQ(e.last, EditStep::kTyping) << c.name;
  }
}

TEST(SetupEditField, EnterAndEscapeEndTheField) {
  Editor e = StartEditing(FirstPairField(), "11");
  Press(e, "\b3\r");
  EXPECT_EQ(e.last, EditStep::kEnter);
  EXPECT_EQ(e.edit.value, "13");
  Editor f = StartEditing(FirstPairField(), "11");
  Press(f, "\b\x1b");
  EXPECT_EQ(f.last, EditStep::kEscape);
}

TEST(SetupEditField, ValueIsShownInLightBlueOverTheDots) {
  Editor e = StartEditing(FirstPairField(), "11");
  EXPECT_EQ(e.out, "\x1b[5;65H\x1b[0;94;40m11");
  EXPECT_EQ(CellAt(e.screen, 65, 5).ch, '1');
  EXPECT_EQ(CellAt(e.screen, 65, 5).attr, 0x09);
  EXPECT_EQ(CellAt(e.screen, 66, 5).attr, 0x09);
  EXPECT_EQ(CellAt(e.screen, 69, 5).ch, 250);  // the next field still shows its dots
  EXPECT_EQ(CellAt(e.screen, 69, 5).attr, 0x08);
}

TEST(SetupEditField, BackspaceLeavesADarkGreyDotAndRestoresLightBlue) {
  Editor e = StartEditing(FirstPairField(), "11");
  Press(e, "\b");
  EXPECT_EQ(e.out, "\x1b[5;66H\x1b[0;90;40m\xFA\x1b[0;94;40m\x1b[5;66H");
  EXPECT_EQ(CellAt(e.screen, 66, 5).ch, 250);
  EXPECT_EQ(CellAt(e.screen, 66, 5).attr, 0x08);
  EXPECT_EQ(e.screen.attr, 0x09);
  EXPECT_EQ(e.screen.col, 66);
  Press(e, "7");
  EXPECT_EQ(e.out, "7");
  EXPECT_EQ(CellAt(e.screen, 66, 5).ch, '7');
  EXPECT_EQ(CellAt(e.screen, 66, 5).attr, 0x09);
}

TEST(SetupEditField, KeysThatChangeNothingSendNothing) {
  Editor e = StartEditing(FirstPairField(), "");
  Press(e, "\bx");
  EXPECT_EQ(e.out, "");
  Editor f = StartEditing(FirstPairField(), "99");
  Press(f, "1");
  EXPECT_EQ(f.out, "");
}

TEST(SetupEditField, LongValueRunsPastTheFieldAndBackspaceErasesWhereItWrapped) {
  const std::string sixty(60, 'p');  // from column 35 of row 21 to column 14 of row 22
  Editor e = StartEditing(PathField(), sixty);
  EXPECT_EQ(CellAt(e.screen, 80, 21).ch, 'p');
  EXPECT_EQ(CellAt(e.screen, 14, 22).ch, 'p');
  Press(e, "\b");
  EXPECT_EQ(CellAt(e.screen, 14, 22).ch, 250);
  EXPECT_EQ(CellAt(e.screen, 14, 22).attr, 0x08);
  EXPECT_EQ(e.screen.col, 14);
  EXPECT_EQ(e.screen.row, 22);
  EXPECT_EQ(e.edit.value.size(), 59u);
}

TEST(SetupEditField, ControlBytesInThePathActOnTheScreen) {
  Editor e = StartEditing(PathField(), "");
  Press(e, "\a\nA");
  EXPECT_EQ(e.out, "\a\x1b[22;35HA");
  EXPECT_EQ(CellAt(e.screen, 35, 22).ch, 'A');
  EXPECT_EQ(CellAt(e.screen, 35, 22).attr, 0x09);
  EXPECT_EQ(CellAt(e.screen, 35, 21).ch, 250);  // the bell and line feed left no glyph
}

}  // namespace
