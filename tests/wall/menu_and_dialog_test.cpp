// The light bar's drawing and keys, and the answers the questions accept.
#include <gtest/gtest.h>

#include "door/console/ansi.h"
#include "door/wall/menu_bar.h"
#include "door/wall/save_dialog.h"

namespace {

TEST(MenuBar, DrawsTheBarThenTheSelectedItem) {
  LinerConfig config = ParseConfig(DefaultConfig());
  std::string bar = AnsiColor(15, 0) + AnsiGoto(25, 23) + "ADD A LiNER   BACK TO DA BOARD";
  EXPECT_EQ(MenuFrame(config, kAddLiner),
            bar + AnsiColor(15, 4) + AnsiGoto(25, 23) + "ADD A LiNER");
  EXPECT_EQ(MenuFrame(config, kBackToBoard),
            bar + AnsiColor(15, 4) + AnsiGoto(39, 23) + "BACK TO DA BOARD");
  EXPECT_EQ(HiddenBarSend(config),
            AnsiColor(0, 0) + AnsiGoto(25, 23) + "ADD A LiNER   BACK TO DA BOARD");
}

TEST(MenuBar, KeysMoveAndWrap) {
  struct Case {
    std::vector<DoorKey> keys;
    MenuSelection selection;
    bool chosen;
  };
  const Case cases[] = {
      {{13}, kAddLiner, true},
      {{' ', 13}, kBackToBoard, true},
      {{KEY_RIGHT, KEY_RIGHT}, kAddLiner, false},
      {{KEY_LEFT_UP}, kBackToBoard, false},
      {{KEY_LEFT_UP, KEY_LEFT_UP, KEY_LEFT_UP}, kBackToBoard, false},
      {{'x', 208, 255, 27, 'B'}, kAddLiner, false},  // box characters typed, Escape
  };
  for (const Case& c : cases) {
    MenuState menu;
    for (DoorKey key : c.keys) MenuStep(menu, key);
    EXPECT_EQ(menu.selection, c.selection) << c.keys.size();
    EXPECT_EQ(menu.chosen, c.chosen) << c.keys.size();
  }
}

TEST(SaveDialog, SignatureChoices) {
  CallInfo call;
  call.userName = MakeShortString("Robert Smith");
  call.userHandle = MakeShortString("Bob_7");
  EXPECT_EQ(AuthorForKey(call, UpperKey('h'))->text, "Bob_7");
  EXPECT_EQ(AuthorForKey(call, UpperKey('N'))->text, "Robert Smith");
  EXPECT_EQ(AuthorForKey(call, UpperKey('a'))->text, "!! Lamer !!");
  for (DoorKey other : {DoorKey('x'), DoorKey(13), DoorKey(0xE1), DoorKey(255)})
    EXPECT_FALSE(AuthorForKey(call, UpperKey(other)).has_value()) << int(other);
}

// A drop file's names may hold ESC, BEL, SO and the like; the wall gets them
// without, as a typed liner would, and CP437 letters stay.
TEST(SaveDialog, SignaturesLeaveOutTheDropFilesControlBytes) {
  CallInfo call;
  call.userName = MakeShortString("\x1b[2JRo\x07" "bert \x0e\x7f\x8eSmith\x1b");
  call.userHandle = MakeShortString("\x01" "Bob\x1f_7\xe1");
  EXPECT_EQ(AuthorForKey(call, 'N')->text, "[2JRobert \x8eSmith");
  EXPECT_EQ(AuthorForKey(call, 'H')->text, "Bob_7\xe1");
}

TEST(SaveDialog, HiddenPromptsAreBlackOnBlack) {
  LinerConfig config = ParseConfig(DefaultConfig());
  EXPECT_EQ(HiddenSavePromptSend(config),
            AnsiGoto(30, 24) + AnsiColor(0, 0) + "WANNA SAVE YER LiNER?");
  EXPECT_EQ(HiddenAuthorPromptSend(config),
            AnsiGoto(25, 24) + AnsiColor(0, 0) + "(H)ANDLE / (N)AME / (A)NONYMOUS");
}

}  // namespace
